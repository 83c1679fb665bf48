// CommandLine: the grammar of the program's arguments and the checks made after the scan. Each
// argv element is one token; a token that does not begin with "-" is a file name, one that does
// is an option chosen by its second character, or a long option ("--output", see LongOptions.h).
// "--" ends the options: every token after it is a file name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLineOptions.h"
#include "engine/ComparisonOptions.h"

namespace tolvane {

// Whether an option token takes the next token as its argument, whatever that looks like: "-s",
// "-o" with nothing, "a", "i", "u" or "m" as its third character, and a long option that takes
// an argument written without "=".
bool TakesArgument(const std::string& token);

// What the line asks for wherever it says so, even when another token is wrong: "-n" or
// "--batch" (no window), and the usage ("-h", "--help") or the version ("--version"), whichever
// comes first. An argument of an option is no option: "-o -n" names an output file; nor is a
// token after "--".
struct StandingRequests {
    enum class Info { None, Usage, Version };
    bool batch = false;
    Info info = Info::None;
};
StandingRequests FindStandingRequests(const std::vector<std::string>& tokens);

// Scans the tokens. The three switches start from the stored defaults, so the command line can
// only switch them on. Returns the first scan error's message, or an empty string.
std::string ParseCommandLine(const std::vector<std::string>& tokens, const KeySwitches& defaults,
                             CommandLineOptions& options);

// The first check's message: exactly one file name.
inline constexpr const char kTooFewFileNames[] =
    "Too few file names on command line, at least 2 required";

// The checks after the scan, in order: not exactly one file name (unless that file holds
// conflict markers, as options.markedFile says; wrong ones are an error), every file name exists, a
// conditional output file has a symbol, a unified diff has two files, not three, and a marked
// output has a merge to mark. Returns the first failure's message, or "".
std::string CheckCommandLine(const CommandLineOptions& options,
                             const std::function<bool(const std::string&)>& exists);

}  // namespace tolvane
