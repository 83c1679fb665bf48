// EditMode: the plain text editor that edit mode shows in place of the result view, holding one
// selected block of result lines. It is made on the first entry and serves every later one. While
// its text differs from the block it was given the document counts as modified; dropping the
// text gives the document back the modified flag it had before the typing.
#pragma once

#include <QObject>
#include <string>

#include "document/CTolvaneDoc.h"

class QPlainTextEdit;
class QStackedWidget;

namespace tolvane {

class EditMode : public QObject {
    Q_OBJECT

public:
    // The editor goes into panes, beside the result view.
    EditMode(CTolvaneDoc& doc, QStackedWidget& panes);

    // Shows the block's text, with tab stops from the document's tab spacing, and gives the
    // editor the focus.
    void Begin(const std::string& text);
    // The edited text, in the encoding of the block that was begun with.
    std::string EditedText() const;
    // Leaves edit mode; dropping the typed text leaves the document as modified as it was.
    void End() { active_ = false; }
    void Discard();
    bool Active() const { return active_; }
    // The user has typed: the text is no longer the block's.
    bool Typed() const;
    // Null until the first entry.
    QPlainTextEdit* Editor() const { return editor_; }

private:
    void CreateEditor();

    CTolvaneDoc& doc_;
    QStackedWidget& panes_;
    QPlainTextEdit* editor_ = nullptr;
    bool active_ = false;
    bool loading_ = false;
    bool latin1_ = false;          // the block being edited is not UTF-8
    bool modifiedBefore_ = false;  // the document's flag before the typing began
};

}  // namespace tolvane
