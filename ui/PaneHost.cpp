/*
 * Passes a document's calls about its own comparison on to the pane; the bodies stand here because
 * the header only forward-declares ComparisonPane.
 */
#include "ui/PaneHost.h"

#include "ui/ComparisonPane.h"

namespace tolvane {

void PaneHost::UpdateResultsBar(const std::string& predecessor, const std::string& first,
                                const std::string& second, const std::string& differences,
                                const std::string& conflicts, const std::string& lines) {
    // The braces make one argument of the six strings, matched by position, so their order
    // matters.
    pane_.UpdateResultsBar({predecessor, first, second, differences, conflicts, lines});
}

void PaneHost::UpdateAllViews(ViewHint hint) {
    pane_.UpdateAllViews(hint);
}

void PaneHost::BeginBlockEdit(const std::string& text) {
    pane_.BeginBlockEdit(text);
}

bool PaneHost::EndBlockEdit() {
    return pane_.SettleEdits();
}

std::unique_ptr<RunProgress> PaneHost::MakeProgress(int captionId) {
    return pane_.MakeProgress(captionId);
}

// The name is not passed on: the pane hears only that its title may differ, as with
// ModifiedChanged.
void PaneHost::PathNameChanged(const std::string&) {
    pane_.TitleMayHaveChanged();
}

void PaneHost::ModifiedChanged(bool) {
    pane_.TitleMayHaveChanged();
}

}  // namespace tolvane
