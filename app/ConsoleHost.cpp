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

std::unique_ptr<RunProgress> ConsoleHost::MakeProgress(int) {
    return std::make_unique<RunProgress>();
}

// No display to draw with; the name and size are all a batch document keeps of a font.
std::unique_ptr<DisplayFont> ConsoleHost::CreateDisplayFont(const std::string&, int) {
    return std::make_unique<DisplayFont>();
}

}  // namespace tolvane
