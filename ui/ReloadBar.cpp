/*
 * Builds a hidden one-row strip and shows it with a message when ShowChange() is called. The strip
 * does no reloading itself: its button triggers the action it was given, and Close only hides it.
 */
#include "ui/ReloadBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tolvane {

ReloadBar::ReloadBar(QAction& reload, QWidget* parent) : QWidget(parent) {
    setObjectName("ReloadBar");
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    message_ = new QLabel(this);
    message_->setObjectName("reloadMessage");
    message_->setForegroundRole(QPalette::ToolTipText);
    reloadButton_ = new QPushButton(tr("Reload"), this);
    reloadButton_->setObjectName("reloadButton");
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName("reloadClose");
    for (QPushButton* button : {reloadButton_, close}) {
        // Neither button takes the keyboard focus, so a click here leaves it where it was.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 4, 2);
    row->addWidget(message_, 1);
    row->addWidget(reloadButton_);
    row->addWidget(close);
    // Going through the action means a click does nothing while the action is disabled.
    connect(reloadButton_, &QPushButton::clicked, &reload, &QAction::trigger);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

// Each call replaces the former message, and a change after a deletion brings the Reload button
// back.
void ReloadBar::ShowChange(const QString& name, bool deleted) {
    message_->setText(
        (deleted ? tr("%1 was deleted from disk.") : tr("%1 changed on disk. Reload?")).arg(name));
    // Reloading a file that is gone can only fail.
    reloadButton_->setVisible(!deleted);
    show();
}

QString ReloadBar::Text() const {
    return message_->text();
}

}  // namespace tolvane
