// The command-line parser and the checks after it. Input: a flags byte (bits 0-2 the stored
// switch defaults, bits 3-4 which names exist), then the tokens separated by NUL bytes, as argv
// elements are. The parse must match a plain reading of the grammar in CommandLine.h, leave no
// trace of an earlier parse, and the checks must fail exactly when and as their order says.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

namespace tolvane::fuzz {
namespace {

constexpr std::size_t kMaxTokens = 64;

struct Expected {
    CommandLineOptions options;
    std::string error;
};

// The long names and the short tokens they stand for.
const std::vector<std::pair<std::string, std::string>> kLongNames = {
    {"batch", "-n"},
    {"ignore-case", "-c"},
    {"ignore-outer-space", "-w"},
    {"ignore-inner-space", "-e"},
    {"output", "-o"},
    {"annotated", "-oa"},
    {"ifdef", "-oi"},
    {"symbol", "-s"},
    {"patch", "-ou"},
    {"markers", "-om"},
};

// "--unified=N", a long name only: a count of lines, as large as it likes.
bool ReadContext(const std::string& argument, std::size_t& context) {
    if (argument.empty()) return false;
    context = 0;
    for (const char c : argument) {
        if (c < '0' || c > '9') return false;
        context = std::min<std::size_t>(std::size_t{1} << 40, context * 10 + (c - '0'));
    }
    return true;
}

// The long names of the settings of a form, read straight: folders' exclusions, kept in
// order; labels in order, at most three; a style by its name; a size of digits from 1 to 1000.
bool StoreFormSetting(const std::string& name, const std::string& value, Expected& e) {
    CommandLineOptions& o = e.options;
    if (name == "exclude") {
        o.excludes.push_back(value);
    } else if (name == "exclude-from") {
        o.excludeFiles.push_back(value);
    } else if (name == "label") {
        if (o.labels.size() == 3) e.error = "Too many labels on command line";
        o.labels.push_back(value);
    } else if (name == "conflict") {
        if (value == "merge")
            o.conflictStyle = ConflictStyle::Merge;
        else if (value == "diff3")
            o.conflictStyle = ConflictStyle::Diff3;
        else if (value == "zdiff3")
            o.conflictStyle = ConflictStyle::ZDiff3;
        else
            e.error = "Illegal conflict style: " + value;
    } else {
        const bool digits =
            !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        const std::string significant =
            value.substr(std::min(value.find_first_not_of('0'), value.size()));
        const int size = digits && significant.size() <= 4
                             ? (significant.empty() ? 0 : std::stoi(significant))
                             : 0;
        if (size < 1 || size > 1000) e.error = "Illegal marker size: " + value;
        o.markerSize = size;
    }
    return e.error.empty();
}

bool IsFormSetting(const std::string& name) {
    return name == "label" || name == "conflict" || name == "marker-size" || name == "exclude" ||
           name == "exclude-from";
}

// A long option rewritten as its short token and, for one with an argument, that argument as
// the next token; false when the token names none or is written wrongly.
bool RewriteLong(std::vector<std::string>& tokens, std::size_t t) {
    const std::string token = tokens[t];
    const std::size_t equals = token.find('=');
    const std::string name =
        token.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    for (const auto& [longName, shortToken] : kLongNames) {
        if (name != longName) continue;
        const bool takesArgument = shortToken[1] == 'o' || shortToken[1] == 's';
        if (!takesArgument && equals != std::string::npos) return false;
        tokens[t] = shortToken;
        if (equals != std::string::npos)
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(t) + 1,
                          token.substr(equals + 1));
        return true;
    }
    return false;
}

// The grammar read straight: a file name unless it begins with "-" (or follows "--"); a long
// option stands for its short token; a short one is chosen by its second character, -o's third
// picking the form, -o and -s taking the next token whatever it is.
Expected ReferenceParse(std::vector<std::string> tokens, const KeySwitches& defaults) {
    Expected e;
    e.options.switches = defaults;
    bool namesOnly = false;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const std::string original = tokens[t];
        const auto illegal = [&] { e.error = "Illegal command line option: " + original; };
        if (!namesOnly && original == "--") {
            namesOnly = true;
            continue;
        }
        if (!namesOnly && (original == "--unified" || original.rfind("--unified=", 0) == 0)) {
            const bool inToken = original.size() > 9;
            if (!inToken && t + 1 >= tokens.size()) {
                illegal();
                return e;
            }
            const std::string argument = inToken ? original.substr(10) : tokens[++t];
            if (!ReadContext(argument, e.options.unifiedContext)) {
                e.error = "Illegal command line option: --unified=" + argument;
                return e;
            }
            continue;
        }
        if (!namesOnly && original.size() > 2 && original.rfind("--", 0) == 0) {
            const bool hasArgument = original.find('=') != std::string::npos;
            const std::string name = original.substr(2, original.find('=') - 2);
            if (IsFormSetting(name)) {
                if (!hasArgument && t + 1 >= tokens.size()) {
                    illegal();
                    return e;
                }
                const std::string value =
                    hasArgument ? original.substr(original.find('=') + 1) : tokens[++t];
                if (!StoreFormSetting(name, value, e)) return e;
                continue;
            }
            if (!RewriteLong(tokens, t)) {
                illegal();
                return e;
            }
            const bool takesArgument = tokens[t][1] == 'o' || tokens[t][1] == 's';
            if (takesArgument && !hasArgument && t + 1 >= tokens.size()) {
                illegal();
                return e;
            }
        }
        const std::string& token = tokens[t];
        const bool hasNext = t + 1 < tokens.size();
        if (namesOnly || token.rfind('-', 0) != 0) {
            if (e.options.fileNames.size() >= 3) {
                e.error = "Too many file names on command line";
                return e;
            }
            e.options.fileNames.push_back(token);
        } else if (token.size() < 2) {
            illegal();
            return e;
        } else if (token[1] == 'c') {
            e.options.switches.ignoreCase = true;
        } else if (token[1] == 'e') {
            e.options.switches.ignoreEmbeddedWhiteSpace = true;
        } else if (token[1] == 'w') {
            e.options.switches.ignoreOuterWhiteSpace = true;
        } else if (token[1] == 'n') {
            e.options.batch = true;
        } else if (token[1] == 'o') {
            const bool plain = token.size() == 2;
            const bool annotated = token.size() > 2 && token[2] == 'a';
            const bool conditional = token.size() > 2 && token[2] == 'i';
            const bool unified = token.size() > 2 && token[2] == 'u';
            const bool marked = token.size() > 2 && token[2] == 'm';
            if (!(plain || annotated || conditional || unified || marked) || !hasNext) {
                illegal();
                return e;
            }
            e.options.outputFile = tokens[++t];
            if (annotated) e.options.outputMode = OutputMode::Annotated;
            if (conditional) e.options.outputMode = OutputMode::Conditional;
            if (unified) e.options.outputMode = OutputMode::Unified;
            if (marked) e.options.outputMode = OutputMode::Markers;
        } else if (token[1] == 's') {
            if (!hasNext) {
                illegal();
                return e;
            }
            e.options.symbol = tokens[++t];
        } else {
            illegal();
            return e;
        }
    }
    return e;
}

void CheckSame(const CommandLineOptions& a, const CommandLineOptions& b) {
    FUZZ_CHECK(a.fileNames == b.fileNames);
    FUZZ_CHECK(a.switches == b.switches);
    FUZZ_CHECK(a.batch == b.batch);
    FUZZ_CHECK(a.outputFile == b.outputFile);
    FUZZ_CHECK(a.outputMode == b.outputMode);
    FUZZ_CHECK(a.symbol == b.symbol);
    FUZZ_CHECK(a.unifiedContext == b.unifiedContext);
    FUZZ_CHECK(a.conflictStyle == b.conflictStyle);
    FUZZ_CHECK(a.markerSize == b.markerSize);
    FUZZ_CHECK(a.labels == b.labels);
    FUZZ_CHECK(a.excludes == b.excludes);
    FUZZ_CHECK(a.excludeFiles == b.excludeFiles);
}

std::string ReferenceCheck(const CommandLineOptions& o, bool (*exists)(const std::string&)) {
    if (o.fileNames.size() == 1) return "Too few file names on command line, at least 2 required";
    for (const std::string& name : o.fileNames) {
        if (!exists(name)) return "File name (" + name + ") does not exist";
    }
    if (o.outputFile && o.outputMode == OutputMode::Conditional && !o.symbol)
        return "Must specify a symbol for ifdef output";
    if (o.outputFile && o.outputMode == OutputMode::Unified && o.fileNames.size() == 3)
        return "Unified diff output needs two files or two folders, not three";
    if (o.outputFile && o.outputMode == OutputMode::Markers && o.fileNames.size() == 2)
        return "Must specify three files for marker output";
    return "";
}

bool AllExist(const std::string&) {
    return true;
}
bool NoneExist(const std::string&) {
    return false;
}
bool EvenLengthExists(const std::string& name) {
    return name.size() % 2 == 0;
}
bool DottedExists(const std::string& name) {
    return name.find('.') != std::string::npos;
}

}  // namespace

void FuzzOneInput(InputReader& input) {
    const std::uint8_t flags = input.Byte();
    const KeySwitches defaults{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
    bool (*const existsChoices[])(const std::string&) = {AllExist, NoneExist, EvenLengthExists,
                                                         DottedExists};
    bool (*const exists)(const std::string&) = existsChoices[(flags >> 3) & 3];
    std::vector<std::string> tokens;
    while (!input.Empty() && tokens.size() < kMaxTokens)
        tokens.emplace_back(input.TakeUntil('\0'));

    const Expected expected = ReferenceParse(tokens, defaults);
    CommandLineOptions options;
    // Left over from an earlier parse; none of it may survive the next one.
    options.fileNames = {"stale"};
    options.batch = true;
    options.outputFile = "stale";
    options.outputMode = OutputMode::Annotated;
    options.symbol = "stale";
    options.unifiedContext = 77;
    options.labels = {"stale"};
    options.excludes = {"stale"};
    options.excludeFiles = {"stale"};
    options.conflictStyle = ConflictStyle::ZDiff3;
    options.markerSize = 3;
    const std::string error = ParseCommandLine(tokens, defaults, options);
    FUZZ_CHECK(error == expected.error);
    if (!error.empty()) return;  // options are not looked at after a scan error
    CheckSame(options, expected.options);
    FUZZ_CHECK(options.fileNames.size() <= 3);
    FUZZ_CHECK(CheckCommandLine(options, exists) == ReferenceCheck(options, exists));
}

}  // namespace tolvane::fuzz
