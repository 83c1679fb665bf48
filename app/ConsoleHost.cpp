#include "app/ConsoleHost.h"

namespace tolvane {

void ConsoleHost::ShowMessage(const std::string& text) {
    std::fprintf(errors_, "tolvane: %s\n", text.c_str());
    std::fflush(errors_);
}

Answer ConsoleHost::AskYesNoCancel(const std::string& text) {
    // Nobody can answer: keep the document open, as Cancel would.
    ShowMessage(text);
    return Answer::Cancel;
}

}  // namespace tolvane
