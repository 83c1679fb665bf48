/*
 * Holds the table that ties each long option's name to either a short option or a function that
 * stores its argument, and looks up command line tokens in it. FindLongOption only names the
 * entry; reading the argument, calling the store function and acting on the error text it returns
 * are left to the caller. Each store function checks its argument before it touches the options,
 * so an error leaves them as they were.
 */
#include "app/LongOptions.h"

#include <algorithm>

namespace tolvane {
namespace {

// "--unified=N": any count of lines from 0; one beyond any file's length means all of them.
std::string StoreUnifiedContext(CommandLineOptions& options, const std::string& argument) {
    if (argument.empty() || argument.find_first_not_of("0123456789") != std::string::npos)
        return "Illegal command line option: --unified=" + argument;
    // The cap is applied after every digit, so the product stays near 10 * 2^40 and cannot wrap in
    // 64 bits, however many digits are given. Once reached, the cap holds: further digits only
    // give kAll again.
    constexpr std::size_t kAll = std::size_t{1} << 40;
    std::size_t context = 0;
    for (const char digit : argument)
        context = std::min(kAll, context * 10 + static_cast<std::size_t>(digit - '0'));
    options.unifiedContext = context;
    return "";
}

std::string StoreLabel(CommandLineOptions& options, const std::string& label) {
    // Labels are kept in the order given, duplicates included; the fourth is refused.
    if (options.labels.size() == 3) return "Too many labels on command line";
    options.labels.push_back(label);
    return "";
}

std::string StoreConflictStyle(CommandLineOptions& options, const std::string& name) {
    const std::optional<ConflictStyle> style = ConflictStyleNamed(name);
    if (!style) return "Illegal conflict style: " + name;
    options.conflictStyle = *style;
    return "";
}

std::string StoreMarkerSize(CommandLineOptions& options, const std::string& text) {
    int size = 0;
    for (const char c : text) {
        // Testing size before it is multiplied keeps it from overflowing on a long run of digits.
        // A limit passed by the last digit is caught after the loop, as are "0" and an empty text,
        // which both leave size at 0.
        if (c < '0' || c > '9' || size > kMaxMarkerSize) return "Illegal marker size: " + text;
        size = size * 10 + (c - '0');
    }
    if (size < 1 || size > kMaxMarkerSize) return "Illegal marker size: " + text;
    options.markerSize = size;
    return "";
}

}  // namespace

const std::vector<LongOption>& LongOptions() {
    // Built once, on the first call, and never changed, so pointers into it stay good. An entry
    // has either a short token or a store function, never both.
    static const std::vector<LongOption> kOptions = {
        {"batch", "-n", "", "batch run: no window; the exit code is the count"},
        {"ignore-case", "-c", "", "ignore character case"},
        {"ignore-outer-space", "-w", "", "ignore white space at the start and end of lines"},
        {"ignore-inner-space", "-e", "", "ignore differences in embedded white space"},
        {"output", "-o", "FILE", "write the result: the included lines"},
        {"annotated", "-oa", "FILE",
         "write every line behind its origin symbol, kind symbol and |"},
        {"ifdef", "-oi", "FILE", "write #ifndef/#else/#ifdef form on the symbol given with -s"},
        {"symbol", "-s", "SYMBOL", "the symbol for -oi"},
        {"markers", "-om", "FILE",
         "write the included lines, unresolved conflicts between git's markers"},
        {"label", "", "NAME", "name a file in the markers (given once per file, in order)",
         StoreLabel},
        {"conflict", "", "STYLE", "merge, diff3 (the predecessor's lines too) or zdiff3",
         StoreConflictStyle},
        {"marker-size", "", "N", "the length of the markers (7 unless given)", StoreMarkerSize},
        {"exclude", "", "GLOB", "folders: leave out the names that match GLOB",
         [](CommandLineOptions& options, const std::string& glob) {
             options.excludes.push_back(glob);
             return std::string();
         }},
        {"exclude-from", "", "FILE", "folders: leave out the names that match a line of FILE",
         [](CommandLineOptions& options, const std::string& file) {
             options.excludeFiles.push_back(file);
             return std::string();
         }},
        {"patch", "-ou", "FILE", "write a unified diff: the patch that turns FIRST into SECOND"},
        {"unified", "", "N", "lines of context in a unified diff (default 3)", StoreUnifiedContext},
    };
    return kOptions;
}

const LongOption* FindLongOption(std::string_view token) {
    if (token.substr(0, 2) != "--") return nullptr;
    std::string_view name = token.substr(2);
    // "--output=FILE" is cut to "output"; without a '=' find gives npos and the whole name stays.
    // The match is exact, so abbreviations and a bare "--" find nothing.
    name = name.substr(0, name.find('='));
    for (const LongOption& option : LongOptions()) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

}  // namespace tolvane
