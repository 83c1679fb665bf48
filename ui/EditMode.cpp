#include "ui/EditMode.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextDocument>

#include <algorithm>

#include "document/SettingsLimits.h"

namespace tolvane {

EditMode::EditMode(CTolvaneDoc& doc, QStackedWidget& panes)
    : QObject(&panes), doc_(doc), panes_(panes) {}

void EditMode::CreateEditor() {
    editor_ = new QPlainTextEdit(&panes_);
    editor_->setObjectName("EditView");
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    panes_.addWidget(editor_);
    // Typed text is work a close must not lose, so the document counts as modified while the
    // text differs from the block (typing undone to the block's text is no change).
    connect(editor_->document(), &QTextDocument::modificationChanged, this, [this](bool typed) {
        if (loading_) return;
        if (typed) modifiedBefore_ = doc_.IsModified();
        doc_.SetModifiedFlag(typed || modifiedBefore_);
    });
}

bool EditMode::Typed() const {
    return active_ && editor_->document()->isModified();
}

void EditMode::Discard() {
    if (Typed()) doc_.SetModifiedFlag(modifiedBefore_);
    End();
}

void EditMode::Begin(const std::string& text) {
    if (!editor_) CreateEditor();
    const QFontMetrics metrics(editor_->font());
    editor_->setTabStopDistance(static_cast<qreal>(std::max(kMinTabSpacing, doc_.tabSpacing)) *
                                metrics.averageCharWidth());
    loading_ = true;
    // Text that is not UTF-8 is edited byte for byte (as Latin-1), so that saving the edit
    // gives back every byte it was not asked to change.
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    const QString decoded = QString::fromUtf8(bytes);
    latin1_ = decoded.toUtf8() != bytes;
    editor_->setPlainText(latin1_ ? QString::fromLatin1(bytes) : decoded);
    editor_->document()->setModified(false);
    loading_ = false;
    active_ = true;
    panes_.setCurrentWidget(editor_);
    editor_->setFocus();
}

std::string EditMode::EditedText() const {
    const QString edited = editor_->toPlainText();
    const QByteArray text = latin1_ ? edited.toLatin1() : edited.toUtf8();
    return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

}  // namespace tolvane
