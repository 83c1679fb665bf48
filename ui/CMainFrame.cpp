#include "ui/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "app/SettingsStore.h"
#include "ui/ActionTable.h"
#include "ui/CAboutBox.h"
#include "ui/CMyPropertySheet.h"
#include "ui/CSplashWindow.h"
#include "ui/CommandIds.h"
#include "ui/EditMode.h"
#include "ui/FindBar.h"
#include "ui/InputWatcher.h"
#include "ui/PrintCommands.h"
#include "ui/RecentMenu.h"
#include "ui/ReloadBar.h"
#include "ui/Resources.h"
#include "ui/ResultsBar.h"
#include "ui/StatusPanes.h"
#include "ui/ViewSettings.h"
#include "ui/WindowTitle.h"
#include "view/QtStrings.h"

namespace tolvane {

CMainFrame* g_pMainFrame = nullptr;

namespace {

// The pane keeps room for this many rows however small the window is made.
constexpr int kLeastPaneRows = 4;

}  // namespace

CMainFrame::CMainFrame(CTolvaneDoc& doc, const SettingsFile& settings, QWidget* parent)
    : QMainWindow(parent), doc_(doc), settings_(settings) {
    g_pMainFrame = this;
    darkDesktop_ = DarkDesktop();
    InitResources();
    setObjectName("MainFrame");
    setWindowIcon(QIcon(":/icons/tolvane.svg"));
    view_ = new CTolvaneView(
        doc_, [this](bool palette256) { return LoadColors(settings_, palette256, DarkDesktop()); });
    view_->SetInlineHighlight(ReadInlineHighlight(settings_));
    view_->SetLineNumbers(ReadLineNumbers(settings_));
    // The panes, and under them the find bar, which serves the result view only.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    panes_ = new QStackedWidget(central);
    panes_->addWidget(view_);
    findBar_ = new FindBar(*view_, central);
    editMode_ = new EditMode(doc_, *panes_);
    printing_ = new PrintCommands(*view_, doc_, settings_, this);
    inputs_ = new InputWatcher(this);
    CreateActions();
    ConnectHandlers();
    CreateMenus();
    CreateBars();
    // Over the panes the strip that says a file changed on disk.
    reloadBar_ = new ReloadBar(*Action(cmd::kReload), central);
    column->addWidget(reloadBar_);
    column->addWidget(panes_, 1);
    column->addWidget(findBar_);
    setCentralWidget(central);
    connect(inputs_, &InputWatcher::Changed, reloadBar_, &ReloadBar::ShowChange);
    std::vector<QAction*> context;
    for (int id : ContextMenu())
        context.push_back(id == 0 ? nullptr : Action(id));
    view_->SetContextActions(std::move(context));
    connect(view_, &CTolvaneView::StateChanged, this, &CMainFrame::UpdateCommandStates);
    connect(view_, &CTolvaneView::SelectionChanged, this, &CMainFrame::UpdateCommandStates);
    connect(view_, &CTolvaneView::PositionChanged, this, &CMainFrame::UpdatePosition);
    UpdateCommandStates();
    UpdateTitle();
    SetLeastSize();
    CSplashWindow::ShowSplash(this);
}

CMainFrame::~CMainFrame() {
    if (g_pMainFrame == this) g_pMainFrame = nullptr;
}

QAction* CMainFrame::Action(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CMainFrame::CreateActions() {
    for (const ActionEntry& entry : AllActions()) {
        QAction* action = MakeAction(entry, this);
        addAction(action);  // accelerators work whether or not a menu shows the command
        actions_[entry.id] = action;
    }
}

void CMainFrame::ConnectHandlers() {
    using namespace cmd;
    CTolvaneView& view = *view_;
    handlers_ = {
        {kSave, [this] { Saving([this] { doc_.OnFileSave(); }); }},
        {kSaveAs, [this] { Saving([this] { doc_.OnFileSaveAs(); }); }},
        {kReload, [this] { OnReload(); }},
        {kExit, [this] { close(); }},
        {kToolbar, [this] { toolBar_->setVisible(!toolBar_->isVisible()); }},
        {kStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); }},
        {kResultsBar, [this] { resultsToolBar_->setVisible(!resultsToolBar_->isVisible()); }},
        {kColorByType, [&view] { view.SetDrawingMode(DrawingMode::ColorByType); }},
        {kColorByOrigin, [&view] { view.SetDrawingMode(DrawingMode::ColorByOrigin); }},
        {kChangeBars, [&view] { view.SetDrawingMode(DrawingMode::ChangeBars); }},
        {kPreviewOutput, [&view] { view.SetDrawingMode(DrawingMode::PreviewOutput); }},
        {kSideBySide, [&view] { view.SetDrawingMode(DrawingMode::SideBySide); }},
        {kScrollColumnsTogether,
         [&view] { view.SetColumnsScrollTogether(!view.ColumnsScrollTogether()); }},
        {kShowExclusions, [&view] { view.ToggleShowExclusions(); }},
        {kLineNumbers,
         [this, &view] {
             view.SetLineNumbers(!view.LineNumbers());
             WriteLineNumbers(settings_, view.LineNumbers());
         }},
        {kDiff, [this] { doc_.OnDiff(); }},
        {kMerge, [this] { doc_.OnMerge(); }},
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
        {kHelpIndex, [this] { OnHelpIndex(); }},
        {kProperties, [this] { OnProperties(); }},
        {kPageSetup, [this] { printing_->OnPageSetup(); }},
        {kPrint, [this] { printing_->OnPrint(); }},
        {kPrintPreview, [this] { printing_->OnPrintPreview(); }},
        {kAbout, [this] { CAboutBox(this).exec(); }},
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
        {kOpen, [this] { doc_.OnDiff(); }},
    };
    for (auto& [id, action] : actions_) {
        const auto handler = handlers_.find(id);
        if (handler == handlers_.end()) {
            action->setEnabled(false);
            continue;
        }
        connect(action, &QAction::triggered, this, [this, run = handler->second] {
            run();
            UpdateCommandStates();
        });
    }
}

void CMainFrame::CreateMenus() {
    auto build = [this](const std::vector<MenuEntry>& entries, std::vector<QMenu*>& into) {
        for (const MenuEntry& entry : entries) {
            if (!entry.title) {
                // A top-level item of its own, without a popup.
                auto* item = new QMenu(this);
                item->menuAction()->setText(Action(entry.items.front())->text());
                item->menuAction()->setEnabled(false);
                into.push_back(item);
                continue;
            }
            auto* menu = new QMenu(TableText(entry.title), this);
            for (int id : entry.items) {
                if (id == 0)
                    menu->addSeparator();
                else
                    menu->addAction(Action(id));
            }
            connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
            into.push_back(menu);
        }
    };
    build(MainMenu(), mainMenus_);
    build(EditModeMenu(), editMenus_);
    // The recent comparisons stand between the File menu's last two separators.
    QMenu* file = mainMenus_.front();
    const QList<QAction*> items = file->actions();
    recent_ = new RecentMenu(doc_, settings_, *file, items[items.size() - 2]);
    ShowMenus(mainMenus_);
}

void CMainFrame::ShowMenus(const std::vector<QMenu*>& menus) {
    menuBar()->clear();
    for (QMenu* menu : menus) {
        if (menu->title().isEmpty())
            menuBar()->addAction(menu->menuAction());
        else
            menuBar()->addMenu(menu);
    }
}

void CMainFrame::ShowToolbar(const std::vector<int>& ids) {
    toolBar_->clear();
    for (int id : ids) {
        if (id == 0)
            toolBar_->addSeparator();
        else
            toolBar_->addAction(Action(id));
    }
    toolBar_->repaint();
}

void CMainFrame::CreateBars() {
    toolBar_ = new QToolBar(tr("Toolbar"), this);
    toolBar_->setObjectName("Toolbar");
    toolBar_->setIconSize(QSize(16, 15));
    addToolBar(Qt::TopToolBarArea, toolBar_);
    ShowToolbar(MainToolbar());

    status_ = std::make_unique<StatusPanes>(*statusBar());

    resultsBar_ = new ResultsBar(this);
    resultsToolBar_ = new QToolBar(tr("Results Bar"), this);
    resultsToolBar_->setObjectName("Results Bar");
    resultsToolBar_->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    resultsToolBar_->addWidget(resultsBar_);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, resultsToolBar_);
    for (QToolBar* bar : {toolBar_, resultsToolBar_})
        connect(bar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandStates);
}

// The least size at which the bars keep their parts apart (the results bar in its narrow rows)
// and the pane still shows a few rows.
void CMainFrame::SetLeastSize() {
    const QSize results = resultsBar_->NarrowSize();
    const QSize resultsChrome = resultsToolBar_->sizeHint() - resultsBar_->sizeHint();
    const int paneRows = kLeastPaneRows * QFontMetrics(view_->Font()).height() +
                         view_->horizontalScrollBar()->sizeHint().height();
    const int width = std::max({results.width() + resultsChrome.width(),
                                findBar_->minimumSizeHint().width(), minimumSizeHint().width()});
    const int height = menuBar()->sizeHint().height() + toolBar_->sizeHint().height() +
                       results.height() + resultsChrome.height() +
                       statusBar()->sizeHint().height() + paneRows;
    setMinimumSize(width, height);
}

void CMainFrame::UpdateCommandStates() {
    using namespace cmd;
    Action(kToolbar)->setChecked(toolBar_->isVisible());
    Action(kStatusBar)->setChecked(statusBar()->isVisible());
    Action(kResultsBar)->setChecked(resultsToolBar_->isVisible());
    const DrawingMode mode = view_->GetDrawingMode();
    Action(kColorByType)->setChecked(mode == DrawingMode::ColorByType);
    Action(kColorByOrigin)->setChecked(mode == DrawingMode::ColorByOrigin);
    Action(kChangeBars)->setChecked(mode == DrawingMode::ChangeBars);
    Action(kPreviewOutput)->setChecked(mode == DrawingMode::PreviewOutput);
    Action(kShowExclusions)->setChecked(view_->ShowsExclusions());
    Action(kLineNumbers)->setChecked(view_->LineNumbers());
    // Cut, Paste and Undo act on the edit buffer, Copy on it or on the selected lines; finding
    // and the annotated copy serve the result view.
    Action(kSideBySide)->setChecked(mode == DrawingMode::SideBySide);
    Action(kScrollColumnsTogether)->setChecked(view_->ColumnsScrollTogether());
    Action(kScrollColumnsTogether)->setEnabled(mode == DrawingMode::SideBySide);
    const bool editing = InEditMode();
    for (int id : {kCut, kPaste})
        Action(id)->setEnabled(editing);
    // Undo and Redo act on the edit buffer in edit mode, on the result otherwise.
    Action(kUndo)->setEnabled(editing || doc_.CanUndo());
    Action(kRedo)->setEnabled(editing || doc_.CanRedo());
    // Before the first result there is nothing to save, print, reload or act on.
    const bool result = doc_.HasResult();
    for (int id : {kSave, kSaveAs, kPrint, kPrintPreview})
        Action(id)->setEnabled(result);
    Action(kReload)->setEnabled(!doc_.LastRun().Empty());
    // In edit mode the selection names the lines the edited text will replace: nothing may
    // move it or act on it until edit mode ends.
    for (int id : {kNextDiff, kPreviousDiff, kNextConflict, kPreviousConflict,
                   kNextUnresolvedConflict, kPreviousUnresolvedConflict, kIncludeExclude,
                   kEditSelection, kUseFirst, kUseSecond, kUseBoth, kUseNeither})
        Action(id)->setEnabled(result && !editing);
    UpdateUnresolved();
    Action(kCopy)->setEnabled(editing || view_->HasSelection());
    Action(kCopyAnnotated)->setEnabled(!editing && view_->HasSelection());
    Action(kCopyPatch)->setEnabled(!editing && view_->HasSelection() && !doc_.IsMerge());
    for (int id : {kFind, kFindNext, kFindPrevious})
        Action(id)->setEnabled(!editing);
}

void CMainFrame::UpdatePosition() {
    const bool any = doc_.LineCount() > 0;
    status_->SetText(
        StatusPanes::Pane::Position,
        any ? StatusPanes::PositionText(view_->CurrentFileLines(), doc_.IsMerge()) : QString());
    status_->SetText(StatusPanes::Pane::Step, any ? view_->StepText() : QString());
}

void CMainFrame::UpdateResultsBar(const std::string& predecessor, const std::string& first,
                                  const std::string& second, const std::string& differences,
                                  const std::string& conflicts, const std::string& lines) {
    resultsBar_->SetTexts(predecessor, first, second, differences, conflicts, lines);
    UpdateUnresolved();
}

// Empty, as the other counts are, until a run has filled the bar.
void CMainFrame::UpdateUnresolved() {
    if (resultsBar_->lines->text().isEmpty()) return;
    resultsBar_->SetUnresolved(CountText(doc_.UnresolvedCount()));
}

void CMainFrame::UpdateAllViews(ViewHint hint) {
    view_->OnUpdate(hint);
    if (hint == HINT_NEW_RESULT) OnNewResult();
}

void CMainFrame::OnNewResult() {
    // The block being edited is gone with the result it was taken from (typed text was settled
    // before the run): Save Edits could only drop what is typed from now on.
    if (InEditMode()) LeaveEditMode();
    UpdateTitle();
    reloadBar_->hide();
    inputs_->Watch(doc_.LastRun().names);
    recent_->AddLastRun();
    status_->SetText(StatusPanes::Pane::Formats, StatusPanes::FormatsText(doc_));
    UpdateUnresolved();
}

void CMainFrame::OnReload() {
    if (doc_.LastRun().Empty()) {
        QApplication::beep();
        return;
    }
    Saving([this] { doc_.Reload(); });
}

void CMainFrame::Saving(const std::function<void()>& save) {
    save();
    inputs_->Restamp();
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(WindowTitle(doc_));
    setWindowModified(doc_.IsModified());
}

bool CMainFrame::InEditMode() const {
    return editMode_->Active();
}

QPlainTextEdit* CMainFrame::EditView() const {
    return editMode_->Editor();
}

void CMainFrame::BeginBlockEdit(const std::string& text) {
    findBar_->hide();
    editMode_->Begin(text);
    ShowMenus(editMenus_);
    ShowToolbar(EditModeToolbar());
    UpdateCommandStates();
}

// The replaced lines are a change of the result: it stays modified until it is saved.
void CMainFrame::OnSaveEdits() {
    const std::string text = editMode_->EditedText();
    view_->ReplaceSelection(text);
    LeaveEditMode();
}

void CMainFrame::OnDiscardEdits() {
    editMode_->Discard();
    LeaveEditMode();
}

bool CMainFrame::SettleEdits() {
    if (!editMode_->Typed()) return true;
    switch (doc_.Host().AskYesNoCancel(S(tr("Keep the edits to the selected lines?")))) {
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

void CMainFrame::LeaveEditMode() {
    editMode_->End();
    ShowMenus(mainMenus_);
    ShowToolbar(MainToolbar());
    panes_->setCurrentWidget(view_);
    view_->setFocus();
    UpdateCommandStates();
}

void CMainFrame::PrintTo(QPrinter& printer) {
    printing_->PrintTo(printer);
}

ResultPrinter& CMainFrame::Printer() {
    return printing_->Printer();
}

void CMainFrame::OnProperties() {
    CMyPropertySheet sheet(doc_, settings_, this, view_);
    sheet.exec();
}

void CMainFrame::OnNew() {
    // One document serves for the whole run: a new one keeps the result, asks to save first.
    if (!doc_.SaveModified()) return;
    doc_.SetModifiedFlag(false);
    doc_.SetPathName("");
}

QString CMainFrame::HelpIndexPath() {
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {here + "/help/index.html",
          here + "/" TOLVANE_DATA_FROM_WINDOW "/tolvane/help/index.html"}) {
        if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
    }
    return {};
}

void CMainFrame::OnHelpIndex() {
    const QString path = findHelpIndex ? findHelpIndex() : QString();
    if (path.isEmpty()) {
        doc_.Host().ShowMessage(S(tr("Failed to launch help.")));
        return;
    }
    if (!help_) {
        help_ = new QTextBrowser(nullptr);
        help_->setAttribute(Qt::WA_DeleteOnClose);
        help_->setObjectName("HelpIndex");
        help_->setWindowTitle(tr("Tolvane Help"));
        help_->resize(640, 560);
        help_->setOpenExternalLinks(true);
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), help_);
        connect(close, &QShortcut::activated, help_, &QWidget::close);
    }
    help_->setSource(QUrl::fromLocalFile(path));
    help_->show();
    help_->raise();
}

// A dark desktop: the window colour is darker than the text on it.
bool CMainFrame::DarkDesktop() const {
    const QPalette& colours = palette();
    return colours.color(QPalette::Window).lightness() <
           colours.color(QPalette::WindowText).lightness();
}

// A desktop turned dark or light takes the colours the settings do not name from the set that
// suits it.
void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || DarkDesktop() == darkDesktop_) return;
    darkDesktop_ = DarkDesktop();
    doc_.colors = LoadColors(settings_, false, darkDesktop_);
    view_->OnUpdate(HINT_RELAYOUT);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    Saving([&] { mayClose = doc_.SaveModified(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    if (help_) help_->close();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    activateWindow();
    std::vector<std::string> names;
    for (const QUrl& url : event->mimeData()->urls())
        names.push_back(S(url.toLocalFile()));
    event->acceptProposedAction();
    OpenDroppedFiles(names);
}

void CMainFrame::OpenDroppedFiles(const std::vector<std::string>& names) {
    if (names.size() == 2 || names.size() == 3) {
        doc_.ReplaceWithRun(doc_.options.switches, names);
    } else {
        doc_.Host().ShowMessage(S(tr(
            "Illegal drag and drop operation.\nOnly 2 (diff) or 3 (merge) files are permitted")));
    }
}

}  // namespace tolvane
