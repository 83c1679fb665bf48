/*
 * Lays out a small modal box with the program icon on the left, a column of text lines in the
 * middle and an OK button on the right that accepts the dialog.
 */
#include "ui/CAboutBox.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Version.h"
#include "ui/Resources.h"

namespace tolvane {

CAboutBox::CAboutBox(QWidget* parent) : QDialog(parent) {
    // The icon below is loaded from a ":/" resource path, so the resources must be registered
    // first.
    InitResources();
    setObjectName("AboutBox");
    setWindowTitle(tr("About Tolvane"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(":/icons/tolvane.svg").pixmap(32, 32));
    auto* lines = new QVBoxLayout;
    for (const QString& line :
         {QString("Tolvane"), tr("Version %1").arg(kProgramVersion),
          tr("Text comparison and three-way merge for Linux desktops"), QString(kCopyrightLine)})
        lines->addWidget(new QLabel(line, this));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addLayout(lines, 0, 1);
    grid->addWidget(ok, 0, 2, Qt::AlignTop);
}

}  // namespace tolvane
