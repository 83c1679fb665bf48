/*
 * Builds the texts that answer requests for help and for the version. The usage is a fixed
 * synopsis, a line for each entry of LongOptions(), two more lines for help and version, and
 * closing notes; OptionLine gives the option lines their common columns. The usage is built on the
 * first call and kept, while the version text is put together on each call.
 */
#include "app/Usage.h"

#include "app/LongOptions.h"
#include "app/Version.h"

namespace tolvane {
namespace {

// "  -o, --output=FILE" padded to the column where the text starts.
std::string OptionLine(std::string_view shortToken, std::string_view longName,
                       std::string_view argument, std::string_view help) {
    constexpr std::size_t kTextColumn = 30;
    std::string line = "  ";
    if (!shortToken.empty()) {
        line += shortToken;
        line += ',';
    }
    // Fills the line to 7 characters, so long names line up with or without a short token; a token
    // of more than four characters would be cut here.
    line.resize(7, ' ');
    line += "--";
    line += longName;
    if (!argument.empty()) {
        line += '=';
        line += argument;
    }
    // With "-o", "output" and "FILE" the line has 20 characters here and gets 10 blanks. From 30
    // characters on, one blank keeps the help apart; past 30 the unsigned subtraction would wrap
    // round to a huge count.
    line += line.size() < kTextColumn ? std::string(kTextColumn - line.size(), ' ') : " ";
    line += help;
    return line + "\n";
}

}  // namespace

const std::string& UsageText() {
    static const std::string kText = [] {
        std::string text =
            "Usage: tolvane [OPTION]... [PREDECESSOR] FIRST SECOND\n"
            "       tolvane -n [OPTION]... [PREDECESSOR] FIRST SECOND\n"
            "Compare FIRST with SECOND, or merge them against PREDECESSOR, in a window or, with "
            "-n,\n"
            "as a batch run whose exit code is the number of differences or conflicts. They are\n"
            "all files or all folders.\n"
            "\n";
        for (const LongOption& option : LongOptions())
            text += OptionLine(option.shortToken, option.name, option.argument, option.help);
        text += OptionLine("-h", "help", "", "print this help and exit");
        text += OptionLine("", "version", "", "print the version and exit");
        text +=
            "\n"
            "A short option is chosen by its second letter, so -cwe means -c; the token after\n"
            "an option that takes an argument is that argument, whatever it looks like. A long\n"
            "option's argument follows \"=\" or is the next token. \"--\" ends the options: every\n"
            "token after it is a file name. Exit codes: 0 no differences or conflicts, 1 to 126\n"
            "their number (126 for more), 127 an error.\n";
        return text;
    }();
    return kText;
}

std::string VersionText() {
    return std::string("tolvane ") + kProgramVersion + "\n" + kCopyrightLine + "\n" +
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace tolvane
