// ConsoleHost: the document's host in a batch run. Messages go to standard error as
// "tolvane: <text>"; there is no window, no view and no progress.
#pragma once

#include <cstdio>

#include "document/NullHost.h"

namespace tolvane {

class ConsoleHost : public NullHost {
public:
    explicit ConsoleHost(std::FILE* errors = stderr) : errors_(errors) {}

    void ShowMessage(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;

private:
    std::FILE* errors_;
};

}  // namespace tolvane
