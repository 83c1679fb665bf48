// FolderStatusBar: the folder pane's bar of counts, a button for each group of the comparison
// ("Changed: 12"); a click shows that group alone, a second click everything again. Beside it,
// the scan's progress with its Cancel button.
#pragma once

#include <QWidget>
#include <map>
#include <optional>

#include "ui/FolderRowGroup.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tolvane {

class FolderTreeModel;

class FolderStatusBar : public QWidget {
    Q_OBJECT

public:
    explicit FolderStatusBar(QWidget* parent = nullptr);

    // The buttons of a comparison of so many sides, none chosen.
    void SetSides(unsigned sides);
    // The counts and the chosen group as the model has them.
    void ShowCounts(const FolderTreeModel& model);
    // The scan's state: busy with the text, or done with it.
    void ShowProgress(bool busy, const QString& text);

    QToolButton* GroupButton(FolderRowGroup group) const;
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* ProgressLabel() const { return progress_; }

signals:
    // A button was clicked: the group to show alone, or none for everything.
    void GroupChosen(std::optional<tolvane::FolderRowGroup> group);
    void CancelClicked();

private:
    std::map<FolderRowGroup, QToolButton*> buttons_;
    QLabel* progress_;
    QProgressBar* busy_;
    QPushButton* cancel_;
};

}  // namespace tolvane
