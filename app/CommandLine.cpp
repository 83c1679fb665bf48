/*
 * Turns argument tokens into CommandLineOptions and judges the result. ParseCommandLine walks the
 * tokens once and hands each option to the long or the short reader; a long option without a store
 * function of its own is passed on to the short one. FindStandingRequests is a separate, tolerant
 * walk that reports no errors and depends on TakesArgument to step over the same arguments as the
 * scan. CheckCommandLine works on a finished scan and changes nothing.
 */
#include "app/CommandLine.h"

#include "app/LongOptions.h"
#include "document/UnifiedDiff.h"

namespace tolvane {
namespace {

constexpr std::size_t kMaxFileNames = 3;

std::string IllegalOption(const std::string& token) {
    return "Illegal command line option: " + token;
}

// The length test keeps a bare "--" out, as that token ends the options.
bool IsLongOption(const std::string& token) {
    return token.size() > 2 && token[0] == '-' && token[1] == '-';
}

// A short option, chosen by its second letter. argument() hands out the option's argument, or
// null when there is none to take.
std::string ApplyShortOption(const std::string& token,
                             const std::function<const std::string*()>& argument,
                             CommandLineOptions& options) {
    // A lone "-" has no second character, gets the null letter and ends as an illegal option.
    const char letter = token.size() > 1 ? token[1] : '\0';
    // Switches cannot be bundled: "-ce" sets ignoreCase alone, because the characters after the
    // second are looked at only for "-o".
    switch (letter) {
        case 'c':
            options.switches.ignoreCase = true;
            return "";
        case 'e':
            options.switches.ignoreEmbeddedWhiteSpace = true;
            return "";
        case 'w':
            options.switches.ignoreOuterWhiteSpace = true;
            return "";
        case 'n':
            options.batch = true;
            return "";
        case 'o': {
            // TakesArgument is asked first, so "-ox" is refused without the scan moving on to the
            // next token.
            const std::string* file = TakesArgument(token) ? argument() : nullptr;
            if (!file) return IllegalOption(token);
            options.outputFile = *file;
            const char mode = token.size() > 2 ? token[2] : '\0';
            // A plain -o leaves the mode as an earlier -oa, -oi or -om set it.
            if (mode == 'a') options.outputMode = OutputMode::Annotated;
            if (mode == 'i') options.outputMode = OutputMode::Conditional;
            if (mode == 'u') options.outputMode = OutputMode::Unified;
            if (mode == 'm') options.outputMode = OutputMode::Markers;
            return "";
        }
        case 's': {
            const std::string* symbol = argument();
            if (!symbol) return IllegalOption(token);
            options.symbol = *symbol;
            return "";
        }
        default:
            return IllegalOption(token);
    }
}

// A long option: "--name", or "--name=ARG" / "--name ARG" for one that takes an argument. One
// with a short form acts as that short option does.
std::string ApplyLongOption(const std::vector<std::string>& tokens, std::size_t& t,
                            CommandLineOptions& options) {
    const std::string& token = tokens[t];
    const LongOption* option = FindLongOption(token);
    if (!option) return IllegalOption(token);
    // Only the first "=" splits: "--name=a=b" gives the argument "a=b", and "--name=" passes on an
    // empty one. Giving "=" to an option that takes no argument is an error.
    const std::size_t equals = token.find('=');
    std::string argument;
    if (equals != std::string::npos) {
        if (!option->TakesArgument()) return IllegalOption(token);
        argument = token.substr(equals + 1);
    } else if (option->TakesArgument()) {
        if (t + 1 >= tokens.size()) return IllegalOption(token);
        // Moving t here makes the caller's loop step over the argument, which would otherwise be
        // scanned as a token of its own.
        argument = tokens[++t];
    }
    // A store function takes precedence over the short form. Without one, the argument is already
    // in hand, so the lambda returns it and t is not moved a second time.
    if (option->store) return option->store(options, argument);
    return ApplyShortOption(
        std::string(option->shortToken), [&argument]() -> const std::string* { return &argument; },
        options);
}

}  // namespace

bool TakesArgument(const std::string& token) {
    // This has to agree with what the two Apply functions consume. If it did not,
    // FindStandingRequests would take the "-n" in "-s -n" for the batch option, though it is the
    // symbol.
    if (token.size() < 2 || token[0] != '-') return false;
    if (IsLongOption(token)) {
        const LongOption* option = FindLongOption(token);
        return option && option->TakesArgument() && token.find('=') == std::string::npos;
    }
    if (token[1] == 's') return true;
    return token[1] == 'o' && (token.size() == 2 || token[2] == 'a' || token[2] == 'i' ||
                               token[2] == 'u' || token[2] == 'm');
}

StandingRequests FindStandingRequests(const std::vector<std::string>& tokens) {
    StandingRequests requests;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const std::string& token = tokens[t];
        if (token == "--") break;
        // File names and unknown options are passed over, so "-x -n" still asks for a batch run
        // although the scan will refuse "-x".
        if (token.size() < 2 || token[0] != '-') continue;
        StandingRequests::Info info = StandingRequests::Info::None;
        if (IsLongOption(token)) {
            const LongOption* option = FindLongOption(token);
            if (option && option->shortToken == "-n") requests.batch = true;
        } else if (token[1] == 'n') {
            requests.batch = true;
        }
        // A short option is known by its second letter alone, and "--help" has a dash there, so it
        // needs a test of its own.
        if (token[1] == 'h' || token == "--help") info = StandingRequests::Info::Usage;
        if (token == "--version") info = StandingRequests::Info::Version;
        // The first request stays: "--version -h" gives Version. The batch flag has no such order
        // and is picked up wherever it stands.
        if (requests.info == StandingRequests::Info::None) requests.info = info;
        if (TakesArgument(token)) ++t;
    }
    return requests;
}

std::string ParseCommandLine(const std::vector<std::string>& tokens, const KeySwitches& defaults,
                             CommandLineOptions& options) {
    // Nothing of an earlier scan survives. After an error, options holds what was read before the
    // bad token and should not be run.
    options = CommandLineOptions{};
    options.switches = defaults;
    bool namesOnly = false;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const std::string& token = tokens[t];
        // An empty token has no first character to test and is taken as a file name. The limit
        // holds after "--" too, so a fourth name fails wherever it stands.
        if (namesOnly || token.empty() || token[0] != '-') {
            if (options.fileNames.size() == kMaxFileNames)
                return "Too many file names on command line";
            options.fileNames.push_back(token);
            continue;
        }
        if (token == "--") {
            namesOnly = true;
            continue;
        }
        // The options that take the next token as their argument, whatever it looks like.
        const std::string error =
            IsLongOption(token) ? ApplyLongOption(tokens, t, options)
                                : ApplyShortOption(
                                      token,
                                      [&]() -> const std::string* {
                                          // This moves the loop's own index, so in "-o -n" the
                                          // second token becomes the output file. At the last
                                          // token the null result turns into an illegal option
                                          // error.
                                          return t + 1 < tokens.size() ? &tokens[++t] : nullptr;
                                      },
                                      options);
        if (!error.empty()) return error;
    }
    return "";
}

std::string CheckCommandLine(const CommandLineOptions& options,
                             const std::function<bool(const std::string&)>& exists) {
    // No names at all pass this test, and the loop over the names then has nothing to check.
    if (options.fileNames.size() == 1) {
        // One file stands for a merge only when it holds conflict markers.
        const MarkedText* marked = options.markedFile.get();
        // Broken markers are reported by their own problem, since the count message would hide why
        // the file was refused.
        if (marked && marked->found == MarkedText::Found::Malformed) return marked->problem;
        if (!marked || marked->found != MarkedText::Found::Markers) return kTooFewFileNames;
    }
    for (const std::string& name : options.fileNames) {
        if (!exists(name)) return "File name (" + name + ") does not exist";
    }
    // An empty symbol is one: the markers are then "#ifdef " and "#ifndef " alone.
    if (options.outputFile && options.outputMode == OutputMode::Conditional && !options.symbol)
        return "Must specify a symbol for ifdef output";
    // The output checks ask for an output file first; a mode with no file to write is not judged.
    if (options.outputFile && options.outputMode == OutputMode::Unified &&
        options.fileNames.size() == 3)
        return kMergePatchMessage;
    // A comparison has no conflicts to mark.
    if (options.outputFile && options.outputMode == OutputMode::Markers &&
        options.fileNames.size() == 2) {
        // Only two names are refused: a single marked file stands for a merge just as three files
        // do.
        return "Must specify three files for marker output";
    }
    return "";
}

}  // namespace tolvane
