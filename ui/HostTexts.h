// HostTexts: the window's wording of the texts that the document, the engine and the command
// line hand to the host. Those layers know no Qt and speak English, and the batch program
// prints their texts as they are, for scripts; the window looks each one up here by its fixed
// parts and puts its variable parts (file names, counts, the system's reasons) into the
// translation unchanged. A text that is not listed, or not translated, is shown as it came.
#pragma once

#include <QString>
#include <string>

namespace tolvane {

QString HostText(const std::string& text);

}  // namespace tolvane
