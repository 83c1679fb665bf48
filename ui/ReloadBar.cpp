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
    auto* reloadButton = new QPushButton("Reload", this);
    reloadButton->setObjectName("reloadButton");
    auto* close = new QPushButton("Close", this);
    close->setObjectName("reloadClose");
    for (QPushButton* button : {reloadButton, close}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 4, 2);
    row->addWidget(message_, 1);
    row->addWidget(reloadButton);
    row->addWidget(close);
    connect(reloadButton, &QPushButton::clicked, &reload, &QAction::trigger);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void ReloadBar::ShowChange(const QString& name, bool deleted) {
    message_->setText(name +
                      (deleted ? " was deleted from disk. Reload?" : " changed on disk. Reload?"));
    show();
}

QString ReloadBar::Text() const {
    return message_->text();
}

}  // namespace tolvane
