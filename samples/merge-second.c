#include <stdio.h>
#include <stdlib.h>

/* Counts the lines of standard input. */
int main(void)
{
    int c;
    long lines = 0;

    while ((c = getchar()) != EOF)
        if (c == '\n')
            lines++;
    printf("%ld line(s)\n", lines);
    return EXIT_SUCCESS;
}
