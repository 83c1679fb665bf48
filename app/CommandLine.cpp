#include "app/CommandLine.h"

namespace tolvane {
namespace {

constexpr std::size_t kMaxFileNames = 3;

std::string IllegalOption(const std::string& token) {
    return "Illegal command line option: " + token;
}

}  // namespace

bool TakesArgument(const std::string& token) {
    if (token.size() < 2 || token[0] != '-') return false;
    if (token[1] == 's') return true;
    return token[1] == 'o' && (token.size() == 2 || token[2] == 'a' || token[2] == 'i');
}

StandingRequests FindStandingRequests(const std::vector<std::string>& tokens) {
    StandingRequests requests;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const std::string& token = tokens[t];
        if (token.size() < 2 || token[0] != '-') continue;
        StandingRequests::Info info = StandingRequests::Info::None;
        if (token[1] == 'n') requests.batch = true;
        if (token[1] == 'h' || token == "--help") info = StandingRequests::Info::Usage;
        if (token == "--version") info = StandingRequests::Info::Version;
        if (requests.info == StandingRequests::Info::None) requests.info = info;
        if (TakesArgument(token)) ++t;
    }
    return requests;
}

std::string ParseCommandLine(const std::vector<std::string>& tokens, const KeySwitches& defaults,
                             CommandLineOptions& options) {
    options = CommandLineOptions{};
    options.switches = defaults;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const std::string& token = tokens[t];
        if (token.empty() || token[0] != '-') {
            if (options.fileNames.size() == kMaxFileNames)
                return "Too many file names on command line";
            options.fileNames.push_back(token);
            continue;
        }
        const char letter = token.size() > 1 ? token[1] : '\0';
        // The options that take the next token as their argument, whatever it looks like.
        auto argument = [&](std::optional<std::string>& into) {
            if (t + 1 >= tokens.size()) return false;
            into = tokens[++t];
            return true;
        };
        switch (letter) {
            case 'c':
                options.switches.ignoreCase = true;
                break;
            case 'e':
                options.switches.ignoreEmbeddedWhiteSpace = true;
                break;
            case 'w':
                options.switches.ignoreOuterWhiteSpace = true;
                break;
            case 'n':
                options.batch = true;
                break;
            case 'o': {
                if (!TakesArgument(token) || !argument(options.outputFile))
                    return IllegalOption(token);
                const char mode = token.size() > 2 ? token[2] : '\0';
                // A plain -o leaves the mode as an earlier -oa or -oi set it.
                if (mode == 'a') options.outputMode = OutputMode::Annotated;
                if (mode == 'i') options.outputMode = OutputMode::Conditional;
                break;
            }
            case 's':
                if (!argument(options.symbol)) return IllegalOption(token);
                break;
            default:
                return IllegalOption(token);
        }
    }
    return "";
}

std::string CheckCommandLine(const CommandLineOptions& options,
                             const std::function<bool(const std::string&)>& exists) {
    if (options.fileNames.size() == 1)
        return "Too few file names on command line, at least 2 required";
    for (const std::string& name : options.fileNames) {
        if (!exists(name)) return "File name (" + name + ") does not exist";
    }
    // An empty symbol is one: the markers are then "#ifdef " and "#ifndef " alone.
    if (options.outputFile && options.outputMode == OutputMode::Conditional && !options.symbol)
        return "Must specify a symbol for ifdef output";
    return "";
}

}  // namespace tolvane
