// LongOptions: the GNU-style names of the command line's options. Every short option has one
// ("--output" beside "-o"); a setting of an output form may have a long name only. A long option
// is written "--name", and one that takes an argument "--name=ARG" or "--name ARG".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLineOptions.h"

namespace tolvane {

struct LongOption {
    std::string_view name;        // without the leading "--"
    std::string_view shortToken;  // the short option it stands for; empty for a long name only
    std::string_view argument;    // the argument's name in the usage; empty when it takes none
    std::string_view help;        // the usage's line of text
    // For a long name only: takes the argument into the options; returns an error or "".
    std::string (*store)(CommandLineOptions& options, const std::string& argument) = nullptr;

    bool TakesArgument() const { return !argument.empty(); }
};

// Every long option, in the order the usage lists them.
const std::vector<LongOption>& LongOptions();

// The option a token names ("--output" or "--output=FILE"), or null when it names none.
const LongOption* FindLongOption(std::string_view token);

}  // namespace tolvane
