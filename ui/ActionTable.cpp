/*
 * Holds the main window's commands and their arrangement as constant tables. AllActions describes
 * each command once, and the menu and toolbar functions refer to those rows by id alone, so a
 * text, icon or shortcut is changed in one place and the order of items in another. There is one
 * set of menus and toolbar for normal work and a smaller one for editing a selection. Each table
 * is built on the first call of its function and then shared by later callers, so the functions
 * can be called in any order.
 */
#include "ui/ActionTable.h"

#include "ui/CommandIds.h"

namespace tolvane {

using namespace cmd;

// Rows are filled by position: id, text, prompt, tool tip, icon, shortcuts, checkable. A row that
// stops after the shortcuts is not checkable, so kDiff is a plain command while kToolbar, ending
// in true, can show a check mark. An id used in a menu or toolbar below needs a row here, and 0
// cannot be a command's id because those lists use it as a separator.
const std::vector<ActionSpec>& AllActions() {
    // A key sequence should stay with one row: Qt treats a shortcut shared by two active actions
    // as ambiguous and triggers neither. An & in a text marks the next letter as the mnemonic, so
    // "Cu&t" answers to T. The leading spaces of the four drawing modes indent them under the
    // "Drawing Mode:" row in the menu; their tool tips leave the spaces out.
    static const std::vector<ActionSpec> actions = {
        {kSave, "Save", "Save the active document", nullptr, nullptr, {QKeySequence("Ctrl+S")}},
        {kSaveAs, "Save &As...", "Save the active document with a new name", "Save As", ":/icons/saveas.svg", {}},
        {kPrint, "Print...", "Print the active document", "Print", ":/icons/print.svg", {QKeySequence("Ctrl+P")}},
        {kPrintPreview, "Print Preview...", "Display full pages", nullptr, nullptr, {}},
        {kPageSetup, "Page Setup...", "Change the printing options", nullptr, nullptr, {}},
        {kExit, "E&xit", "Quit the application; prompts to save documents", nullptr, nullptr, {}},
        {kToolbar, "&Toolbar", "Show or hide the toolbar", nullptr, nullptr, {}, true},
        {kStatusBar, "&Status Bar", "Show or hide the status bar", nullptr, nullptr, {}, true},
        {kResultsBar, "Results Bar", "Show or hide the results bar", nullptr, nullptr, {}, true},
        {kDrawingModeLabel, "Drawing Mode:", "", nullptr, nullptr, {}},
        {kColorByType, "   Color By Type", "Color merge text by type of change", "Color By Type", ":/icons/bytype.svg", {}, true},
        {kColorByOrigin, "   Color By Origin", "Color according to file of origin", "Color By Origin", ":/icons/byorigin.svg", {}, true},
        {kChangeBars, "   Change Bars", "Show diffs using change bars", "Change Bars", ":/icons/changebars.svg", {}, true},
        {kPreviewOutput, "   Preview Output", "Show text as preview of default output", "Preview Output", ":/icons/preview.svg", {}, true},
        {kShowExclusions, "Show Exclusions", "Show lines which are excluded from merge result", "Show Exclusions", ":/icons/exclusions.svg", {}, true},
        {kDiff, "Diff...", "Display the differences between two files", "Diff", ":/icons/diff.svg", {}},
        {kMerge, "Merge...", "Merge two versions of a file", "Merge", ":/icons/merge.svg", {}},
        {kNextDiff, "Next Diff", "Advance to the next difference", "Next Diff", ":/icons/nextdiff.svg", {}},
        {kNextConflict, "Next Conflict", "Advance to the next conflict", "Next Conflict", ":/icons/nextconflict.svg", {}},
        {kIncludeExclude, "Include/Exclude", "Toggle inclusion/exclusion of selected text", "Include/Exclude", ":/icons/include.svg", {}},
        {kEditSelection, "Edit Selection", "Edit the currently selected text", "Edit Selection", ":/icons/edit.svg", {}},
        {kProperties, "Properties...", "Display the property sheets", "Properties", ":/icons/properties.svg", {}},
        {kHelpIndex, "&Index", "List Help topics", nullptr, nullptr, {}},
        {kAbout, "&About tolvane...", "Display program information, version number and copyright", nullptr, nullptr, {}},
        {kSaveEdits, "Save Edits", "Replace selection with edited text", "Save Edits", ":/icons/saveedits.svg", {}},
        {kDiscardEdits, "Discard Edits", "Discard any edits to selected text", "Discard Edits", ":/icons/discardedits.svg", {}},
        {kEditMenuItem, "Edit", "", nullptr, nullptr, {}},
        // Accelerators without menu items.
        {kCopy, "&Copy", "Copy the selection and put it on the Clipboard", nullptr, nullptr,
         {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}},
        {kCut, "Cu&t", "Cut the selection and put it on the Clipboard", nullptr, nullptr,
         {QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")}},
        {kPaste, "&Paste", "Insert Clipboard contents", nullptr, nullptr,
         {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")}},
        {kUndo, "&Undo", "Undo the last action", nullptr, nullptr,
         {QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}},
        {kNew, "&New", "Create a new document", nullptr, nullptr, {QKeySequence("Ctrl+N")}},
        {kOpen, "&Open...", "Open an existing document", nullptr, nullptr, {QKeySequence("Ctrl+O")}},
        {kNextPane, "Next Pane", "Switch to the next window pane", nullptr, nullptr, {QKeySequence("F6")}},
        {kPreviousPane, "Previous Pane", "Switch back to the previous window pane", nullptr, nullptr,
         {QKeySequence("Shift+F6")}},
    };
    // The vector is const and lives until the program exits, so references and pointers to its
    // rows stay valid after the call.
    return actions;
}

// The order here is the order on screen, for the menus and for the items in each. For example, the
// File list gives two save commands, a separator, three printing commands, another separator and
// Exit.
const std::vector<MenuSpec>& MainMenu() {
    static const std::vector<MenuSpec> menu = {
        {"&File", {kSave, kSaveAs, 0, kPrint, kPrintPreview, kPageSetup, 0, kExit}},
        {"&View", {kToolbar, kStatusBar, kResultsBar, 0, kDrawingModeLabel, kColorByType, kColorByOrigin,
                   kChangeBars, kPreviewOutput, 0, kShowExclusions}},
        {"Operations", {kDiff, kMerge}},
        {"Special", {kNextDiff, kNextConflict, kIncludeExclude, kEditSelection, 0, kProperties}},
        {"&Help", {kHelpIndex, 0, kAbout}},
    };
    return menu;
}

// Code that walks this list has to test the title for null before using it as text. The entry
// without a title takes its wording from the kEditMenuItem row of AllActions.
const std::vector<MenuSpec>& EditModeMenu() {
    // The "Edit" entry is a top-level item without a popup: an empty title marks it.
    static const std::vector<MenuSpec> menu = {
        {"File", {kSaveEdits, kDiscardEdits}},
        {nullptr, {kEditMenuItem}},
    };
    return menu;
}

// Each command listed here has both a tool tip and an icon in AllActions; one added from a row
// with nullptr in those places would have neither for its button.
const std::vector<int>& MainToolbar() {
    static const std::vector<int> toolbar = {kDiff, kMerge, kSaveAs, kPrint, 0, kProperties, kShowExclusions, 0,
                                             kColorByType, kColorByOrigin, kChangeBars, kPreviewOutput, 0,
                                             kNextDiff, kNextConflict, kIncludeExclude, kEditSelection};
    return toolbar;
}

// Offers the same two commands as the File menu of EditModeMenu, so a command added for editing
// may belong in both lists.
const std::vector<int>& EditModeToolbar() {
    static const std::vector<int> toolbar = {kSaveEdits, kDiscardEdits};
    return toolbar;
}

}  // namespace tolvane
