// ActionTable: every command of the main window, declared once with its text, status-bar
// prompt, tool tip, shortcuts and icon, and the menus and toolbars that show them. The texts are
// English; the window shows them in its language (TableText).
#pragma once

#include <QKeySequence>
#include <QString>
#include <vector>

class QAction;
class QObject;

namespace tolvane {

struct ActionEntry {
    int id;
    const char* text;     // the menu item's text
    const char* prompt;   // shown in the status bar while the pointer rests on it
    const char* toolTip;  // null for commands without a toolbar button
    const char* icon;     // resource name of the toolbar image, or null
    std::vector<QKeySequence> shortcuts;
    bool checkable = false;
};

// One menu: its title and command ids; 0 stands for a separator.
struct MenuEntry {
    const char* title;
    std::vector<int> items;
};

const std::vector<ActionEntry>& AllActions();
const std::vector<MenuEntry>& MainMenu();
const std::vector<MenuEntry>& EditModeMenu();
const std::vector<int>& MainToolbar();  // 0 stands for a separator
const std::vector<int>& EditModeToolbar();
// What the result view's context menu offers; 0 stands for a separator.
const std::vector<int>& ContextMenu();

// A text of the table (a menu's title, an item's text, prompt or tool tip) as the window shows it.
QString TableText(const char* text);
// The command's action, its texts in the window's language, its id as its data.
QAction* MakeAction(const ActionEntry& entry, QObject* parent);

}  // namespace tolvane
