// Usage: the texts that "--help" and "--version" print on standard output.
#pragma once

#include <string>

namespace tolvane {

// The synopsis and a short table of the options.
const std::string& UsageText();

// "tolvane " and the version the build was made with, then the copyright and the licence.
std::string VersionText();

}  // namespace tolvane
