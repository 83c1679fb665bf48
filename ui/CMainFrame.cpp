#include "ui/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include "app/SettingsStore.h"
#include "ui/ActionTable.h"
#include "ui/CAboutBox.h"
#include "ui/CMyPropertySheet.h"
#include "ui/CSplashWindow.h"
#include "ui/CommandIds.h"
#include "ui/EditMode.h"
#include "ui/PrintCommands.h"
#include "ui/Resources.h"
#include "ui/ResultsBar.h"
#include "view/QtStrings.h"

namespace tolvane {

CMainFrame* g_pMainFrame = nullptr;

namespace {

// The title of a new document, and the program's own, as in "<document> - tolvane".
constexpr const char* kNewDocumentTitle = "Tolvane";
constexpr const char* kProgramTitle = "tolvane";

}  // namespace

CMainFrame::CMainFrame(CTolvaneDoc& doc, const SettingsFile& settings, QWidget* parent)
    : QMainWindow(parent), doc_(doc), settings_(settings) {
    g_pMainFrame = this;
    InitResources();
    setObjectName("MainFrame");
    setWindowIcon(QIcon(":/icons/tolvane.svg"));
    view_ = new CTolvaneView(
        doc_, [&settings](bool palette256) { return LoadColors(settings, palette256); });
    panes_ = new QStackedWidget(this);
    panes_->addWidget(view_);
    setCentralWidget(panes_);
    editMode_ = new EditMode(doc_, *panes_);
    printing_ = new PrintCommands(*view_, doc_, settings_, this);
    CreateActions();
    ConnectHandlers();
    CreateMenus();
    CreateBars();
    connect(view_, &CTolvaneView::StateChanged, this, &CMainFrame::UpdateCommandStates);
    SetTitleFromPath("");
    UpdateCommandStates();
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
        auto* action = new QAction(entry.text, this);
        action->setData(entry.id);
        action->setStatusTip(entry.prompt);
        if (entry.toolTip) action->setToolTip(entry.toolTip);
        if (entry.icon) action->setIcon(QIcon(entry.icon));
        action->setShortcuts(QList<QKeySequence>(entry.shortcuts.begin(), entry.shortcuts.end()));
        action->setCheckable(entry.checkable);
        addAction(action);  // accelerators work whether or not a menu shows the command
        actions_[entry.id] = action;
    }
}

void CMainFrame::ConnectHandlers() {
    using namespace cmd;
    CTolvaneView& view = *view_;
    handlers_ = {
        {kSave, [this] { doc_.OnFileSave(); }},
        {kSaveAs, [this] { doc_.OnFileSaveAs(); }},
        {kExit, [this] { close(); }},
        {kToolbar, [this] { toolBar_->setVisible(!toolBar_->isVisible()); }},
        {kStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); }},
        {kResultsBar, [this] { resultsToolBar_->setVisible(!resultsToolBar_->isVisible()); }},
        {kColorByType, [&view] { view.SetDrawingMode(DrawingMode::ColorByType); }},
        {kColorByOrigin, [&view] { view.SetDrawingMode(DrawingMode::ColorByOrigin); }},
        {kChangeBars, [&view] { view.SetDrawingMode(DrawingMode::ChangeBars); }},
        {kPreviewOutput, [&view] { view.SetDrawingMode(DrawingMode::PreviewOutput); }},
        {kShowExclusions, [&view] { view.ToggleShowExclusions(); }},
        {kDiff, [this] { doc_.OnDiff(); }},
        {kMerge, [this] { doc_.OnMerge(); }},
        {kNextDiff, [&view] { view.OnNextDiff(); }},
        {kNextConflict, [&view] { view.OnNextConflict(); }},
        {kIncludeExclude, [&view] { view.OnIncludeExclude(); }},
        {kEditSelection, [&view] { view.OnEditSelection(); }},
        {kHelpIndex, [this] { OnHelpIndex(); }},
        {kProperties, [this] { OnProperties(); }},
        {kPageSetup, [this] { printing_->OnPageSetup(); }},
        {kPrint, [this] { printing_->OnPrint(); }},
        {kPrintPreview, [this] { printing_->OnPrintPreview(); }},
        {kAbout, [this] { CAboutBox(this).exec(); }},
        {kSaveEdits, [this] { OnSaveEdits(); }},
        {kDiscardEdits, [this] { OnDiscardEdits(); }},
        {kCopy, [this] { EditView()->copy(); }},
        {kCut, [this] { EditView()->cut(); }},
        {kPaste, [this] { EditView()->paste(); }},
        {kUndo, [this] { EditView()->undo(); }},
        {kNew, [this] { OnNew(); }},
        {kOpen, [this] { doc_.Host().ShowMessage("Got file open message"); }},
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
            auto* menu = new QMenu(entry.title, this);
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
    toolBar_ = new QToolBar("Toolbar", this);
    toolBar_->setObjectName("Toolbar");
    toolBar_->setIconSize(QSize(16, 15));
    addToolBar(Qt::TopToolBarArea, toolBar_);
    ShowToolbar(MainToolbar());

    QStatusBar* status = statusBar();
    status->addWidget(new QLabel("Ready", status), 1);
    // The keyboard indicators; their states are not known here, so they stay dimmed.
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(indicator, status);
        label->setEnabled(false);
        status->addPermanentWidget(label);
    }

    resultsBar_ = new ResultsBar(this);
    resultsToolBar_ = new QToolBar("Results Bar", this);
    resultsToolBar_->setObjectName("Results Bar");
    resultsToolBar_->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    resultsToolBar_->addWidget(resultsBar_);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, resultsToolBar_);
    for (QToolBar* bar : {toolBar_, resultsToolBar_})
        connect(bar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandStates);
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
    // Copy, Cut, Paste and Undo act on the edit buffer; nothing handles them over the result.
    for (int id : {kCopy, kCut, kPaste, kUndo})
        Action(id)->setEnabled(InEditMode());
}

void CMainFrame::UpdateResultsBar(const std::string& predecessor, const std::string& first,
                                  const std::string& second, const std::string& differences,
                                  const std::string& conflicts, const std::string& lines) {
    resultsBar_->SetTexts(predecessor, first, second, differences, conflicts, lines);
}

void CMainFrame::SetTitleFromPath(const std::string& pathName) {
    const QString document =
        pathName.empty() ? QString(kNewDocumentTitle) : QFileInfo(Q(pathName)).fileName();
    setWindowTitle(document + " - " + kProgramTitle);
}

bool CMainFrame::InEditMode() const {
    return editMode_->Active();
}

QPlainTextEdit* CMainFrame::EditView() const {
    return editMode_->Editor();
}

void CMainFrame::BeginBlockEdit(const std::string& text) {
    editMode_->Begin(text);
    ShowMenus(editMenus_);
    ShowToolbar(EditModeToolbar());
    UpdateCommandStates();
}

void CMainFrame::OnSaveEdits() {
    const std::string text = editMode_->EditedText();
    doc_.SetModifiedFlag(false);
    view_->ReplaceSelection(text);
    LeaveEditMode();
}

void CMainFrame::OnDiscardEdits() {
    doc_.SetModifiedFlag(false);
    LeaveEditMode();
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
    CMyPropertySheet sheet(doc_, settings_, this);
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
         {here + "/help/index.html", here + "/../share/tolvane/help/index.html"}) {
        if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
    }
    return {};
}

void CMainFrame::OnHelpIndex() {
    const QString path = HelpIndexPath();
    if (path.isEmpty()) {
        doc_.Host().ShowMessage("Failed to launch help.");
        return;
    }
    if (!help_) {
        help_ = new QTextBrowser(nullptr);
        help_->setAttribute(Qt::WA_DeleteOnClose);
        help_->setObjectName("HelpIndex");
        help_->setWindowTitle("Tolvane Help");
        help_->resize(640, 560);
        help_->setOpenExternalLinks(true);
    }
    help_->setSource(QUrl::fromLocalFile(path));
    help_->show();
    help_->raise();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!doc_.SaveModified()) {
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
        doc_.ReplaceWithRun(doc_.options.Switches(), names);
    } else {
        doc_.Host().ShowMessage(
            "Illegal drag and drop operation.\nOnly 2 (diff) or 3 (merge) files are permitted");
    }
}

}  // namespace tolvane
