#include "app/Usage.h"

namespace tolvane {

const std::string& UsageText() {
    static const std::string kText =
        "Usage: tolvane [OPTION]... [PREDECESSOR] FIRST SECOND\n"
        "       tolvane -n [OPTION]... [PREDECESSOR] FIRST SECOND\n"
        "Compare FIRST with SECOND, or merge them against PREDECESSOR, in a window or, with -n,\n"
        "as a batch run whose exit code is the number of differences or conflicts.\n"
        "\n"
        "  -n          batch run: no window; the exit code is the count\n"
        "  -c          ignore character case\n"
        "  -w          ignore white space at the start and end of lines\n"
        "  -e          ignore differences in embedded white space\n"
        "  -o FILE     write the result: the included lines\n"
        "  -oa FILE    write every line behind its origin symbol, kind symbol and |\n"
        "  -oi FILE    write #ifndef/#else/#ifdef form on the symbol given with -s\n"
        "  -s SYMBOL   the symbol for -oi\n"
        "  -h, --help  print this help and exit\n"
        "  --version   print the version and exit\n"
        "\n"
        "An option is chosen by its second letter, so -cwe means -c. Exit codes: 0 no\n"
        "differences or conflicts, 1 to 126 their number (126 for more), 127 an error.\n";
    return kText;
}

std::string VersionText() {
    return std::string("tolvane ") + TOLVANE_VERSION + "\n";
}

}  // namespace tolvane
