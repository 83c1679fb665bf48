// ActionTable: every command of the main window, declared once with its text, status-bar
// prompt, tool tip, shortcuts and icon, and the menus and toolbars that show them.
#pragma once

#include <QKeySequence>
#include <vector>

namespace tolvane {

struct ActionSpec {
    int id;
    const char* text;     // the menu item's text
    const char* prompt;   // shown in the status bar while the pointer rests on it
    const char* toolTip;  // null for commands without a toolbar button
    const char* icon;     // resource name of the toolbar image, or null
    std::vector<QKeySequence> shortcuts;
    bool checkable = false;
};

// One menu: its title and command ids; 0 stands for a separator.
struct MenuSpec {
    const char* title;
    std::vector<int> items;
};

const std::vector<ActionSpec>& AllActions();
const std::vector<MenuSpec>& MainMenu();
const std::vector<MenuSpec>& EditModeMenu();
const std::vector<int>& MainToolbar();  // 0 stands for a separator
const std::vector<int>& EditModeToolbar();

}  // namespace tolvane
