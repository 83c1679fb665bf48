/*
 * Builds a search strip from plain Qt widgets and drives the searches of the view it is given. The
 * widgets themselves hold the search: Query reads them afresh at each call, FindAgain hands the
 * result to the view and turns the outcome into a message. Closing only hides the strip, so a
 * later FindAgain still works with the old text.
 */
#include "ui/FindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "view/CTolvaneView.h"
#include "view/QtStrings.h"

namespace tolvane {
namespace {

// The parent passed among the arguments owns the widget; the object name lets findChild locate it.
template <typename Widget, typename... Args>
Widget* Named(const char* name, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(name);
    return widget;
}

}  // namespace

FindBar::FindBar(CTolvaneView& view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName("FindBar");
    text_ = Named<QLineEdit>("findText", this);
    matchCase_ = Named<QCheckBox>("matchCase", tr("Match case"), this);
    wholeWords_ = Named<QCheckBox>("wholeWords", tr("Whole words"), this);
    auto* next = Named<QPushButton>("findNext", tr("Next"), this);
    auto* previous = Named<QPushButton>("findPrevious", tr("Previous"), this);
    auto* close = Named<QPushButton>("findClose", tr("Close"), this);
    message_ = Named<QLabel>("findMessage", this);
    // Without auto-default a button does not claim Enter as a dialog's button would; keyPressEvent
    // wants that key for the search.
    for (QPushButton* button : {next, previous, close})
        button->setAutoDefault(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(tr("Find:"), this));
    row->addWidget(text_, 1);
    // The list's type is spelled out because check boxes and push buttons give no common pointer
    // type to deduce.
    for (QWidget* part : std::initializer_list<QWidget*>{matchCase_, wholeWords_, next, previous})
        row->addWidget(part);
    row->addWidget(message_);
    row->addStretch(0);
    row->addWidget(close);
    connect(next, &QPushButton::clicked, this, [this] { FindAgain(true); });
    connect(previous, &QPushButton::clicked, this, [this] { FindAgain(false); });
    connect(close, &QPushButton::clicked, this, &FindBar::Close);
    // textEdited fires for the user's typing, not for setText; a message about the former text
    // goes with the first edit.
    connect(text_, &QLineEdit::textEdited, message_, &QLabel::clear);
    hide();
}

SearchQuery FindBar::Query() const {
    return {S(text_->text()), matchCase_->isChecked(), wholeWords_->isChecked()};
}

// Showing comes first because a hidden field cannot take the keyboard; with the old text selected,
// typing replaces it.
void FindBar::Open() {
    show();
    text_->selectAll();
    text_->setFocus();
}

void FindBar::Close() {
    hide();
    view_.setFocus();
}

void FindBar::FindAgain(bool forward) {
    if (text_->text().isEmpty()) return Open();
    switch (view_.Find(Query(), forward)) {
        case SearchOutcome::Found:
            message_->clear();
            break;
        case SearchOutcome::Wrapped:
            message_->setText(forward ? tr("Went on from the top") : tr("Went on from the bottom"));
            break;
        case SearchOutcome::NotFound:
            message_->setText(tr("Not found"));
            break;
    }
}

// Gets the keys the focused child leaves unhandled; those not used here go on to QWidget, which
// lets the parent have them.
void FindBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            FindAgain(!(event->modifiers() & Qt::ShiftModifier));
            return;
        case Qt::Key_Escape:
            Close();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace tolvane
