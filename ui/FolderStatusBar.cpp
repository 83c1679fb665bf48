/*
 * Makes a checkable button for each listed row group up front; later calls only show, hide,
 * relabel or check them. A click sends GroupChosen and leaves the filtering to whoever listens.
 * ShowCounts then takes both numbers and checks from the model, which is also what unchecks the
 * button chosen before, as the buttons do not exclude one another. ShowProgress switches the busy
 * bar and Cancel together, so that a scan can be cancelled just while it is shown as running.
 */
#include "ui/FolderStatusBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "ui/FolderTreeModel.h"

namespace tolvane {
namespace {

// The busy bar is short: it shows that the scan goes on, not how far.
constexpr int kBusyWidth = 80;

}  // namespace

FolderStatusBar::FolderStatusBar(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // The groups of either kind of comparison, in the order of the two-way bar, then the
    // three-way one's, the entries that cannot be read and the same ones last.
    using G = FolderRowGroup;
    for (const G group :
         {G::Changed, G::OnlyFirst, G::OnlySecond, G::KindDiffers, G::ChangedInFirst,
          G::ChangedInSecond, G::ChangedInBoth, G::Conflict, G::Unreadable, G::Same}) {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setToolTip(tr("Show only these entries; click again to show all"));
        // clicked comes from the user alone, not from setChecked, so SetSides and ShowCounts can
        // set checks without sending GroupChosen. checked is the state after the click: a second
        // click gives false, hence no group.
        connect(button, &QToolButton::clicked, this, [this, group](bool checked) {
            emit GroupChosen(checked ? std::optional(group) : std::nullopt);
        });
        buttons_[group] = button;
        layout->addWidget(button);
    }
    layout->addStretch(1);
    progress_ = new QLabel(this);
    layout->addWidget(progress_);
    busy_ = new QProgressBar(this);
    // Equal limits make Qt show a moving indicator instead of a share done.
    busy_->setRange(0, 0);
    busy_->setTextVisible(false);
    busy_->setFixedWidth(kBusyWidth);
    layout->addWidget(busy_);
    cancel_ = new QPushButton(tr("Cancel"), this);
    connect(cancel_, &QPushButton::clicked, this, &FolderStatusBar::CancelClicked);
    layout->addWidget(cancel_);
    SetSides(2);
    ShowProgress(false, {});
}

void FolderStatusBar::SetSides(unsigned sides) {
    const std::vector<FolderRowGroup>& groups = GroupsOfSides(sides);
    for (auto& [group, button] : buttons_) {
        button->setVisible(std::find(groups.begin(), groups.end(), group) != groups.end());
        // This clears the button only; a group the model filters by stays chosen there.
        button->setChecked(false);
    }
}

void FolderStatusBar::ShowCounts(const FolderTreeModel& model) {
    const QLocale locale;
    for (auto& [group, button] : buttons_) {
        button->setText(
            tr("%1: %2").arg(GroupName(group), locale.toString(qulonglong(model.Count(group)))));
        button->setChecked(model.OnlyGroup() == group);
    }
}

void FolderStatusBar::ShowProgress(bool busy, const QString& text) {
    progress_->setText(text);
    busy_->setVisible(busy);
    cancel_->setVisible(busy);
}

// Null for a group without a button, such as Pending, which the constructor's list leaves out.
QToolButton* FolderStatusBar::GroupButton(FolderRowGroup group) const {
    const auto found = buttons_.find(group);
    return found == buttons_.end() ? nullptr : found->second;
}

}  // namespace tolvane
