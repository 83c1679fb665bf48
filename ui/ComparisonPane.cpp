#include "ui/ComparisonPane.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/SettingsStore.h"
#include "ui/ActionTable.h"
#include "ui/CommandIds.h"
#include "ui/EditMode.h"
#include "ui/FindBar.h"
#include "ui/InputWatcher.h"
#include "ui/MergeSettings.h"
#include "ui/PrintCommands.h"
#include "ui/ProgressDialog.h"
#include "ui/ReloadBar.h"
#include "ui/ViewSettings.h"
#include "ui/WindowTitle.h"
#include "view/CTolvaneView.h"
#include "view/QtStrings.h"

namespace tolvane {

// A run's progress window over the pane; the pane counts as busy while it exists.
class ComparisonPane::Progress : public QtRunProgress {
public:
    Progress(int captionId, ComparisonPane& pane)
        : QtRunProgress(captionId, pane.content_, &pane), pane_(&pane) {
        ++pane.runs_;
        emit pane.CommandsChanged();
    }
    ~Progress() override {
        if (!pane_) return;
        --pane_->runs_;
        if (pane_->isVisible()) pane_->view_->setFocus();
        emit pane_->CommandsChanged();
    }

private:
    QPointer<ComparisonPane> pane_;
};

ComparisonPane::ComparisonPane(const Window& window, const DocumentSettings& start, QWidget* parent)
    : TabPage(parent),
      settings_(window.settings),
      host_(*this, window.host),
      doc_(std::make_unique<CTolvaneDoc>(host_, start)) {
    setObjectName("ComparisonPane");
    content_ = new QWidget(this);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(content_);
    view_ = new CTolvaneView(*doc_, [this, dark = window.darkDesktop](bool palette256) {
        return LoadColors(settings_, palette256, dark());
    });
    view_->SetInlineHighlight(ReadInlineHighlight(settings_));
    view_->SetLineNumbers(ReadLineNumbers(settings_));
    doc_->saveDialog.conflictStyle = ReadConflictStyle(settings_);
    // The view (or the editor in its place), over it the strip that says a file changed on disk,
    // under it the find bar, which serves the result view only.
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    stack_ = new QStackedWidget(content_);
    stack_->addWidget(view_);
    findBar_ = new FindBar(*view_, content_);
    editMode_ = new EditMode(*doc_, *stack_);
    printing_ = new PrintCommands(*view_, *doc_, settings_, this);
    inputs_ = new InputWatcher(this);
    reloadBar_ = new ReloadBar(*window.action(cmd::kReload), content_);
    column->addWidget(reloadBar_);
    column->addWidget(stack_, 1);
    column->addWidget(findBar_);
    connect(inputs_, &InputWatcher::Changed, reloadBar_, &ReloadBar::ShowChange);
    std::vector<QAction*> context;
    for (int id : ContextMenu())
        context.push_back(id == 0 ? nullptr : window.action(id));
    view_->SetContextActions(std::move(context));
    connect(view_, &CTolvaneView::StateChanged, this, &TabPage::CommandsChanged);
    connect(view_, &CTolvaneView::SelectionChanged, this, &TabPage::CommandsChanged);
    connect(view_, &CTolvaneView::PositionChanged, this, &ComparisonPane::PositionChanged);
    ConnectHandlers();
}

ComparisonPane::~ComparisonPane() {
    // The view and the editor go before the document they show.
    delete content_;
}

void ComparisonPane::ConnectHandlers() {
    using namespace cmd;
    CTolvaneView& view = *view_;
    handlers_ = {
        {kSave, [this] { Saving([this] { doc_->OnFileSave(); }); }},
        {kSaveAs, [this] { Saving([this] { doc_->OnFileSaveAs(); }); }},
        {kReload, [this] { OnReload(); }},
        {kColorByType, [&view] { view.SetDrawingMode(DrawingMode::ColorByType); }},
        {kColorByOrigin, [&view] { view.SetDrawingMode(DrawingMode::ColorByOrigin); }},
        {kChangeBars, [&view] { view.SetDrawingMode(DrawingMode::ChangeBars); }},
        {kPreviewOutput, [&view] { view.SetDrawingMode(DrawingMode::PreviewOutput); }},
        {kSideBySide, [&view] { view.SetDrawingMode(DrawingMode::SideBySide); }},
        {kScrollColumnsTogether,
         [&view] { view.SetColumnsScrollTogether(!view.ColumnsScrollTogether()); }},
        {kShowExclusions, [&view] { view.ToggleShowExclusions(); }},
        {kNextDiff, [&view] { view.OnNextDiff(); }},
        {kPreviousDiff, [&view] { view.OnPreviousDiff(); }},
        {kNextConflict, [&view] { view.OnNextConflict(); }},
        {kPreviousConflict, [&view] { view.OnPreviousConflict(); }},
        {kNextUnresolvedConflict, [&view] { view.OnNextUnresolvedConflict(); }},
        {kPreviousUnresolvedConflict, [&view] { view.OnPreviousUnresolvedConflict(); }},
        {kIncludeExclude, [&view] { view.OnIncludeExclude(); }},
        {kEditSelection, [&view] { view.OnEditSelection(); }},
        {kUseFirst, [&view] { view.OnChoose(SideChoice::First); }},
        {kUseSecond, [&view] { view.OnChoose(SideChoice::Second); }},
        {kUseBoth, [&view] { view.OnChoose(SideChoice::Both); }},
        {kUseNeither, [&view] { view.OnChoose(SideChoice::Neither); }},
        {kPageSetup, [this] { printing_->OnPageSetup(); }},
        {kPrint, [this] { printing_->OnPrint(); }},
        {kPrintPreview, [this] { printing_->OnPrintPreview(); }},
        {kSaveEdits, [this] { OnSaveEdits(); }},
        {kDiscardEdits, [this] { OnDiscardEdits(); }},
        {kCopy, [this] { InEditMode() ? EditView()->copy() : view_->OnCopy(false); }},
        {kCopyAnnotated, [&view] { view.OnCopy(true); }},
        {kCopyPatch, [&view] { view.OnCopyPatch(); }},
        {kFind, [this] { findBar_->Open(); }},
        {kFindNext, [this] { findBar_->FindAgain(true); }},
        {kFindPrevious, [this] { findBar_->FindAgain(false); }},
        {kCut, [this] { EditView()->cut(); }},
        {kPaste, [this] { EditView()->paste(); }},
        {kUndo, [this] { InEditMode() ? EditView()->undo() : view_->OnUndo(); }},
        {kRedo, [this] { InEditMode() ? EditView()->redo() : view_->OnRedo(); }},
        {kNew, [this] { OnNew(); }},
    };
}

bool ComparisonPane::Takes(int commandId) const {
    return handlers_.contains(commandId);
}

void ComparisonPane::Run(int commandId) {
    const auto handler = handlers_.find(commandId);
    if (handler == handlers_.end() || Busy()) return;
    handler->second();
}

void ComparisonPane::UpdateCommands(const std::function<QAction*(int)>& action) {
    using namespace cmd;
    const DrawingMode mode = view_->GetDrawingMode();
    action(kColorByType)->setChecked(mode == DrawingMode::ColorByType);
    action(kColorByOrigin)->setChecked(mode == DrawingMode::ColorByOrigin);
    action(kChangeBars)->setChecked(mode == DrawingMode::ChangeBars);
    action(kPreviewOutput)->setChecked(mode == DrawingMode::PreviewOutput);
    action(kShowExclusions)->setChecked(view_->ShowsExclusions());
    action(kSideBySide)->setChecked(mode == DrawingMode::SideBySide);
    action(kScrollColumnsTogether)->setChecked(view_->ColumnsScrollTogether());
    // While a run builds the next result nothing may act on the pane.
    if (Busy()) {
        for (const auto& [id, handler] : handlers_)
            action(id)->setEnabled(false);
        return;
    }
    for (int id : {kColorByType, kColorByOrigin, kChangeBars, kPreviewOutput, kSideBySide,
                   kShowExclusions, kPageSetup, kNew, kSaveEdits, kDiscardEdits})
        action(id)->setEnabled(true);
    action(kScrollColumnsTogether)->setEnabled(mode == DrawingMode::SideBySide);
    // Cut, Paste and Undo act on the edit buffer, Copy on it or on the selected lines; finding
    // and the annotated copy serve the result view.
    const bool editing = InEditMode();
    for (int id : {kCut, kPaste})
        action(id)->setEnabled(editing);
    // Undo and Redo act on the edit buffer in edit mode, on the result otherwise.
    action(kUndo)->setEnabled(editing || doc_->CanUndo());
    action(kRedo)->setEnabled(editing || doc_->CanRedo());
    // Before the first result there is nothing to save, print, reload or act on.
    const bool result = doc_->HasResult();
    for (int id : {kSave, kSaveAs, kPrint, kPrintPreview})
        action(id)->setEnabled(result);
    action(kReload)->setEnabled(!doc_->LastRun().Empty());
    // In edit mode the selection names the lines the edited text will replace: nothing may
    // move it or act on it until edit mode ends.
    for (int id : {kNextDiff, kPreviousDiff, kNextConflict, kPreviousConflict,
                   kNextUnresolvedConflict, kPreviousUnresolvedConflict, kIncludeExclude,
                   kEditSelection, kUseFirst, kUseSecond, kUseBoth, kUseNeither})
        action(id)->setEnabled(result && !editing);
    action(kCopy)->setEnabled(editing || view_->HasSelection());
    action(kCopyAnnotated)->setEnabled(!editing && view_->HasSelection());
    action(kCopyPatch)->setEnabled(!editing && view_->HasSelection() && !doc_->IsMerge());
    for (int id : {kFind, kFindNext, kFindPrevious})
        action(id)->setEnabled(!editing);
}

QString ComparisonPane::Title() const {
    const QString shown = ResultTitle(*doc_);
    return shown.isEmpty() ? tr("New Tab") : shown;
}

QString ComparisonPane::WindowTitle() const {
    return tolvane::WindowTitle(*doc_);
}

bool ComparisonPane::IsModified() const {
    return doc_->IsModified();
}

bool ComparisonPane::MayClose() {
    bool mayClose = false;
    Saving([&] { mayClose = doc_->SaveModified(); });
    return mayClose;
}

void ComparisonPane::UpdateResultsBar(const ResultTexts& texts) {
    results_ = texts;
    reported_ = true;
    emit ResultsChanged();
}

void ComparisonPane::UpdateAllViews(ViewHint hint) {
    view_->OnUpdate(hint);
    if (hint == HINT_NEW_RESULT) OnNewResult();
}

void ComparisonPane::OnNewResult() {
    // The block being edited is gone with the result it was taken from (typed text was settled
    // before the run): Save Edits could only drop what is typed from now on.
    if (InEditMode()) LeaveEditMode();
    reloadBar_->hide();
    inputs_->Watch(doc_->LastRun().names);
    emit TitleChanged();
    emit NewResult();
}

void ComparisonPane::OnReload() {
    if (doc_->LastRun().Empty()) {
        QApplication::beep();
        return;
    }
    Saving([this] { doc_->Reload(); });
}

void ComparisonPane::Saving(const std::function<void()>& save) {
    const ConflictStyle style = doc_->saveDialog.conflictStyle;
    save();
    inputs_->Restamp();
    // The style chosen in the save dialog is the one the next tab and session start with.
    if (doc_->saveDialog.conflictStyle != style)
        WriteConflictStyle(settings_, doc_->saveDialog.conflictStyle);
}

void ComparisonPane::OnNew() {
    // One document serves for the pane: a new one keeps the result, asks to save first.
    if (!doc_->SaveModified()) return;
    doc_->SetModifiedFlag(false);
    doc_->SetPathName("");
}

std::unique_ptr<RunProgress> ComparisonPane::MakeProgress(int captionId) {
    return std::make_unique<Progress>(captionId, *this);
}

bool ComparisonPane::InEditMode() const {
    return editMode_->Active();
}

QPlainTextEdit* ComparisonPane::EditView() const {
    return editMode_->Editor();
}

void ComparisonPane::BeginBlockEdit(const std::string& text) {
    findBar_->hide();
    editMode_->Begin(text);
    emit ModeChanged();
}

// The replaced lines are a change of the result: it stays modified until it is saved.
void ComparisonPane::OnSaveEdits() {
    const std::string text = editMode_->EditedText();
    view_->ReplaceSelection(text);
    LeaveEditMode();
}

void ComparisonPane::OnDiscardEdits() {
    editMode_->Discard();
    LeaveEditMode();
}

bool ComparisonPane::SettleEdits() {
    if (!editMode_->Typed()) return true;
    switch (host_.AskYesNoCancel(S(tr("Keep the edits to the selected lines?")))) {
        case Answer::Yes:
            OnSaveEdits();
            return true;
        case Answer::No:
            OnDiscardEdits();
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

void ComparisonPane::LeaveEditMode() {
    editMode_->End();
    stack_->setCurrentWidget(view_);
    view_->setFocus();
    emit ModeChanged();
}

void ComparisonPane::FollowDesktop(bool dark) {
    doc_->colors = LoadColors(settings_, false, dark);
    view_->OnUpdate(HINT_RELAYOUT);
}

}  // namespace tolvane
