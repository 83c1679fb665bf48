// Checks of the window's mnemonics, in whatever language it speaks: every menu and item shown
// has one, and no two that stand together share one.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "ui/ActionTable.h"
#include "ui/CMainFrame.h"

namespace tolvane::testing {

inline void ExpectOwnMnemonics(const QString& where, const QList<QAction*>& items) {
    QStringList seen;
    for (QAction* item : items) {
        if (item->isSeparator() || !item->isVisible()) continue;
        const QString key = QKeySequence::mnemonic(item->text()).toString();
        EXPECT_FALSE(key.isEmpty()) << where.toStdString() << ": " << item->text().toStdString();
        if (key.isEmpty()) continue;
        EXPECT_FALSE(seen.contains(key))
            << where.toStdString() << ": " << item->text().toStdString() << " repeats "
            << key.toStdString();
        seen << key;
    }
}

// The menu bar the window shows now, and each of its menus.
inline void ExpectMenuBarMnemonics(CMainFrame& frame, const QString& mode) {
    const QList<QAction*> titles = frame.menuBar()->actions();
    ExpectOwnMnemonics(mode + " menu bar", titles);
    for (QAction* title : titles) {
        if (title->menu()) ExpectOwnMnemonics(mode + " " + title->text(), title->menu()->actions());
    }
}

inline void ExpectContextMenuMnemonics(CMainFrame& frame) {
    QList<QAction*> context;
    for (int id : ContextMenu()) {
        if (id != 0) context << frame.Action(id);
    }
    ExpectOwnMnemonics("context menu", context);
}

}  // namespace tolvane::testing
