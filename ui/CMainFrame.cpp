/*
 * Builds the main window around a tab widget and keeps menus, bars and title in step with the
 * current tab. A command goes from its QAction to OnCommand, which runs the window's own handler
 * or hands it to the current page, then refreshes the action states. Runs pass through RunInPane,
 * which picks or makes a pane; the pane's signals bring the outcome back, and a background tab's
 * signals leave the shared bars alone. The constructor's order matters: actions, handlers, menus,
 * bars, then the first page, because each step uses what earlier ones made.
 */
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
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include <algorithm>

#include "app/SettingsStore.h"
#include "ui/ActionTable.h"
#include "ui/CAboutBox.h"
#include "ui/CMyPropertySheet.h"
#include "ui/CSplashWindow.h"
#include "ui/CommandIds.h"
#include "ui/ComparisonPane.h"
#include "ui/FindBar.h"
#include "ui/PrintCommands.h"
#include "ui/QtHost.h"
#include "ui/RecentMenu.h"
#include "ui/Resources.h"
#include "ui/ResultsBar.h"
#include "ui/StatusPanes.h"
#include "ui/ViewSettings.h"
#include "ui/WindowSettings.h"
#include "ui/WindowTitle.h"
#include "view/QtStrings.h"

namespace tolvane {

namespace {

// The pane keeps room for this many rows however small the window is made.
constexpr int kLeastPaneRows = 4;

}  // namespace

CMainFrame::CMainFrame(QtHost& host, const SettingsFile& settings, QWidget* parent)
    : QMainWindow(parent), host_(host), settings_(settings) {
    host_.SetWindow(this);
    // Set before the first pane is made, since panes are handed a callback that reads this flag.
    darkDesktop_ = DarkDesktop();
    InitResources();
    setObjectName("MainFrame");
    setWindowIcon(QIcon(":/icons/tolvane.svg"));
    // The tab bar shows once there is more than one tab: a single comparison looks as it always
    // did.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("Tabs");
    tabs_->setDocumentMode(true);
    tabs_->setTabsClosable(true);
    tabs_->setTabBarAutoHide(true);
    // The tab bar takes no keyboard focus; OnCurrentChanged puts it into the page's view or editor
    // instead.
    tabs_->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(tabs_);
    CreateActions();
    ConnectHandlers();
    CreateMenus();
    CreateBars();
    // The first page goes in before currentChanged is connected, so OnCurrentChanged does not run
    // for it; the update calls further down do what is needed at the start. SetLeastSize also
    // relies on this page, as it measures the pane's view and find bar.
    AddPage(MakePane(nullptr));
    connect(tabs_, &QTabWidget::currentChanged, this, &CMainFrame::OnCurrentChanged);
    // The states are refreshed whether or not the tab closed: Next, Previous and Close depend on
    // the tab count and the current page, and a background tab may go without a currentChanged.
    connect(tabs_, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (TabPage* page = Page(index)) CloseTab(*page);
        UpdateCommandStates();
    });
    UpdateCommandStates();
    UpdateTitle();
    SetLeastSize();
    CSplashWindow::ShowSplash(this);
}

CMainFrame::~CMainFrame() {
    // The pages go while the window is whole, and without telling it of each tab that goes.
    tabs_->disconnect(this);
    // Panes hold callbacks that read actions_ and darkDesktop_. Left to the base class, the tabs
    // would be deleted only after those members were gone.
    delete tabs_;
    // Another window may have registered with the host since, and its registration must stay.
    if (host_.Window() == this) host_.SetWindow(nullptr);
}

// An id without an action gives null. Callers here use the result unchecked, so the ids in the
// menu and toolbar tables and those named in UpdateCommandStates must all be in AllActions.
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

// Needs actions_ filled, as it ends by connecting each action. The bars do not exist yet, but the
// handlers read the members only when they run.
void CMainFrame::ConnectHandlers() {
    using namespace cmd;
    const auto diff = [this] { RunInPane([](ComparisonPane& pane) { pane.Document().OnDiff(); }); };
    handlers_ = {
        {kExit, [this] { close(); }},
        {kToolbar, [this] { toolBar_->setVisible(!toolBar_->isVisible()); }},
        {kStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); }},
        {kResultsBar, [this] { resultsToolBar_->setVisible(!resultsToolBar_->isVisible()); }},
        {kLineNumbers, [this] { ToggleLineNumbers(); }},
        {kDiff, diff},
        {kOpen, diff},
        {kMerge, [this] { RunInPane([](ComparisonPane& pane) { pane.Document().OnMerge(); }); }},
        {kHelpIndex, [this] { OnHelpIndex(); }},
        {kProperties, [this] { OnProperties(); }},
        {kAbout, [this] { CAboutBox(this).exec(); }},
        {kNewTab, [this] { NewTab(); }},
        {kCloseTab,
         [this] {
             if (TabPage* page = CurrentPage()) CloseTab(*page);
         }},
        {kNextTab, [this] { tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % TabCount()); }},
        {kPreviousTab,
         [this] { tabs_->setCurrentIndex((tabs_->currentIndex() + TabCount() - 1) % TabCount()); }},
    };
    for (auto& [id, action] : actions_)
        connect(action, &QAction::triggered, this, [this, id = id] { OnCommand(id); });
}

// The window's own handlers win over the page; a command that neither takes does nothing.
void CMainFrame::OnCommand(int id) {
    if (const auto handler = handlers_.find(id); handler != handlers_.end()) {
        handler->second();
    } else if (TabPage* page = CurrentPage(); page && page->Takes(id)) {
        page->Run(id);
    }
    // Triggering a checkable action has already flipped its mark, even if the command then changed
    // nothing. This sets the mark again from the real state.
    UpdateCommandStates();
}

// Builds the normal and the edit-mode menus once; ShowMode later swaps them. Both sets hold the
// same QAction objects, so a state set on an action shows in either.
void CMainFrame::CreateMenus() {
    auto build = [this](const std::vector<MenuEntry>& entries, std::vector<QMenu*>& into) {
        for (const MenuEntry& entry : entries) {
            if (!entry.title) {
                // A top-level item of its own, without a popup.
                auto* item = new QMenu(this);
                item->menuAction()->setText(Action(entry.items.front())->text());
                // It stands in the menu bar as a greyed label, named after the first command of
                // its entry.
                item->menuAction()->setEnabled(false);
                into.push_back(item);
                continue;
            }
            auto* menu = new QMenu(TableText(entry.title), this);
            for (int id : entry.items) {
                // An id of 0 in a menu or toolbar table stands for a separator.
                if (id == 0)
                    menu->addSeparator();
                else
                    menu->addAction(Action(id));
            }
            // States can change without a command, so they are brought up to date just before a
            // menu opens.
            connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
            into.push_back(menu);
        }
    };
    build(MainMenu(), mainMenus_);
    build(EditModeMenu(), editMenus_);
    // The recent comparisons stand between the File menu's last two separators.
    QMenu* file = mainMenus_.front();
    // The recent list is given the File menu's next-to-last action as its place: with ten actions,
    // items[8]. File must therefore stay first in the main menu table, and adding or removing
    // entries at its end moves that place.
    const QList<QAction*> items = file->actions();
    recent_ = new RecentMenu(
        [this](const RunRecord& run) {
            // RunInPane calls the function once, before it returns, so the outcome may be captured
            // by reference and read right after.
            auto outcome = CTolvaneDoc::RunAgainOutcome::NotRun;
            RunInPane([&](ComparisonPane& pane) { outcome = pane.Document().RunAgain(run); });
            return outcome;
        },
        settings_, *file, items[items.size() - 2]);
    ShowMenus(mainMenus_);
}

// Clearing the bar only takes the menus off it; they are children of the window and can be shown
// again later.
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
    // Paints the new buttons at once instead of at the next pass of the event loop.
    toolBar_->repaint();
}

void CMainFrame::CreateBars() {
    toolBar_ = new QToolBar(tr("Toolbar"), this);
    // QMainWindow's saveState and restoreState know a toolbar by its object name, so a renamed bar
    // would no longer match a stored layout.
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
    // Puts the results bar in a row of its own under the toolbar.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, resultsToolBar_);
    // Bars can also be hidden from the window's context menu, which does not pass through
    // OnCommand. The connections come last because UpdateCommandStates reads both bars.
    for (QToolBar* bar : {toolBar_, resultsToolBar_})
        connect(bar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandStates);
}

// The least size at which the bars keep their parts apart (the results bar in its narrow rows)
// and the pane still shows a few rows.
void CMainFrame::SetLeastSize() {
    CTolvaneView& view = View();
    const QSize results = resultsBar_->NarrowSize();
    // What the toolbar adds around the results widget, such as margins and handle. If the toolbar
    // wants 620 by 50 and the widget 600 by 40, the surplus is 20 by 10, and it is added to the
    // widget's narrow size.
    const QSize resultsChrome = resultsToolBar_->sizeHint() - resultsBar_->sizeHint();
    // Four text rows and the horizontal scroll bar: with a 16 pixel font and a 14 pixel bar, 4 *
    // 16 + 14 = 78.
    const int paneRows = kLeastPaneRows * QFontMetrics(view.Font()).height() +
                         view.horizontalScrollBar()->sizeHint().height();
    // The parts lie one above the other, so the widest decides the width, while the height is
    // their sum.
    const int width = std::max({results.width() + resultsChrome.width(),
                                Find().minimumSizeHint().width(), minimumSizeHint().width()});
    const int height = menuBar()->sizeHint().height() + toolBar_->sizeHint().height() +
                       results.height() + resultsChrome.height() +
                       statusBar()->sizeHint().height() + paneRows;
    setMinimumSize(width, height);
}

void CMainFrame::UpdateCommandStates() {
    using namespace cmd;
    // The marks come from the bars themselves. isVisible is false as long as the window is hidden,
    // so these are unchecked during construction; a toolbar's visibilityChanged runs this again
    // once it shows.
    Action(kToolbar)->setChecked(toolBar_->isVisible());
    Action(kStatusBar)->setChecked(statusBar()->isVisible());
    Action(kResultsBar)->setChecked(resultsToolBar_->isVisible());
    // The page has the commands that act on what it shows; the rest are disabled.
    TabPage* page = CurrentPage();
    // Commands with a handler of the window are skipped here; those that are not always available
    // get their state one by one below.
    for (auto& [id, action] : actions_) {
        if (!handlers_.contains(id)) action->setEnabled(page && page->Takes(id));
    }
    if (page) page->UpdateCommands([this](int id) { return Action(id); });
    ComparisonPane* pane = CurrentPane();
    // With no comparison pane in front, the mark shows the stored setting and the command is
    // disabled.
    Action(kLineNumbers)
        ->setChecked(pane ? pane->View().LineNumbers() : ReadLineNumbers(settings_));
    Action(kLineNumbers)->setEnabled(pane != nullptr);
    Action(kCloseTab)->setEnabled(page && !page->Busy());
    for (int id : {kNextTab, kPreviousTab})
        Action(id)->setEnabled(TabCount() > 1);
    // The options change every pane's settings, which a run must not see change under it.
    Action(kProperties)->setEnabled(pane && !AnyBusy());
    UpdateUnresolved();
}

void CMainFrame::UpdatePosition() {
    ComparisonPane* pane = CurrentPane();
    // A pane without lines has no position to show, so both fields are blanked. The same flag
    // keeps a null pane from being used below.
    const bool any = pane && pane->Document().LineCount() > 0;
    status_->SetText(
        StatusPanes::Pane::Position,
        any ? StatusPanes::PositionText(pane->View().CurrentFileLines(), pane->Document().IsMerge())
            : QString());
    status_->SetText(StatusPanes::Pane::Step, any ? pane->View().StepText() : QString());
}

// The results bar shows the current tab's last run; it is empty before one.
void CMainFrame::UpdateResults() {
    // Runs both when a pane reports results and when the tab changes, so it must also clear what
    // the previous tab left in the bar.
    ComparisonPane* pane = CurrentPane();
    const ComparisonPane::ResultTexts* texts = pane ? pane->Results() : nullptr;
    if (texts) {
        resultsBar_->SetTexts(texts->predecessor, texts->first, texts->second, texts->differences,
                              texts->conflicts, texts->lines);
    } else {
        resultsBar_->SetTexts("", "", "", "", "", "");
        resultsBar_->SetUnresolved("");
    }
    // Comes after SetTexts, because UpdateUnresolved takes an empty lines field to mean that no
    // run has filled the bar.
    UpdateUnresolved();
    status_->SetText(StatusPanes::Pane::Formats, pane && !pane->Document().LastRun().Empty()
                                                     ? StatusPanes::FormatsText(pane->Document())
                                                     : QString());
}

// Empty, as the other counts are, until a run has filled the bar.
void CMainFrame::UpdateUnresolved() {
    ComparisonPane* pane = CurrentPane();
    if (!pane || resultsBar_->lines->text().isEmpty()) return;
    resultsBar_->SetUnresolved(CountText(pane->Document().UnresolvedCount()));
}

void CMainFrame::UpdateTitle() {
    TabPage* page = CurrentPage();
    ComparisonPane* pane = CurrentPane();
    // A comparison pane makes its own window title; for another kind of page it is built from the
    // page's title, or from an empty string when there is no page.
    setWindowTitle(pane ? pane->WindowTitle() : WindowTitleOf(page ? page->Title() : QString()));
    setWindowModified(page && page->IsModified());
}

void CMainFrame::UpdateTabText(TabPage& page) {
    const int index = tabs_->indexOf(&page);
    // indexOf gives -1 for a page that is not in the tab widget.
    if (index < 0) return;
    // A file name may hold "&", which a tab would take for a mnemonic.
    tabs_->setTabText(index, QString(page.TabText()).replace('&', "&&"));
    // Tool tips have no mnemonics, so unlike the tab text ("a&b.txt" becomes "a&&b.txt") the title
    // goes in unchanged.
    tabs_->setTabToolTip(index, page.Title());
}

// Does nothing while the mode matches what is shown, so switching between two tabs of the same
// mode does not rebuild the menu bar and toolbar.
void CMainFrame::ShowMode() {
    const ComparisonPane* pane = CurrentPane();
    const bool editing = pane && pane->InEditMode();
    if (editing == editMenusShown_) return;
    editMenusShown_ = editing;
    ShowMenus(editing ? editMenus_ : mainMenus_);
    ShowToolbar(editing ? EditModeToolbar() : MainToolbar());
}

void CMainFrame::OnCurrentChanged() {
    ShowMode();
    UpdateResults();
    UpdatePosition();
    UpdateTitle();
    UpdateCommandStates();
    // A busy pane is not given the focus; in edit mode it goes to the editor, otherwise to the
    // comparison view.
    if (ComparisonPane* pane = CurrentPane(); pane && !pane->Busy()) {
        if (pane->InEditMode())
            pane->EditView()->setFocus();
        else
            pane->View().setFocus();
    }
}

// The tab is added without text, because UpdateTabText has to find the page's index first. The tab
// widget takes the page over as its child.
void CMainFrame::AddPage(TabPage* page) {
    tabs_->addTab(page, QString());
    UpdateTabText(*page);
    // A page in the background updates its own tab text, but the window title only follows the
    // current one.
    connect(page, &TabPage::TitleChanged, this, [this, page] {
        UpdateTabText(*page);
        if (page == CurrentPage()) UpdateTitle();
    });
    connect(page, &TabPage::CommandsChanged, this, [this, page] {
        if (page == CurrentPage()) UpdateCommandStates();
    });
    tabs_->setCurrentWidget(page);
}

// Makes the pane and connects it, but the caller must put it into a tab with AddPage. Because
// NewResult uses recent_, CreateMenus has to run before the first pane is made.
ComparisonPane* CMainFrame::MakePane(const ComparisonPane* shareFrom) {
    const ComparisonPane::Window window{host_, settings_, [this](int id) { return Action(id); },
                                        [this] { return darkDesktop_; }};
    auto* pane = new ComparisonPane(window, shareFrom ? SharedSettings(shareFrom->Document())
                                                      : ReadDocumentSettings(settings_));
    connect(pane, &ComparisonPane::ResultsChanged, this, [this, pane] {
        if (pane == CurrentPage()) UpdateResults();
    });
    // A run that ends in a background tab still enters the recent list; just the results bar waits
    // until that tab is shown.
    connect(pane, &ComparisonPane::NewResult, this, [this, pane] {
        recent_->AddLastRun(pane->Document());
        if (pane == CurrentPage()) UpdateResults();
    });
    connect(pane, &ComparisonPane::ModeChanged, this, [this, pane] {
        if (pane != CurrentPage()) return;
        ShowMode();
        UpdateCommandStates();
    });
    connect(pane, &ComparisonPane::PositionChanged, this, [this, pane] {
        if (pane == CurrentPage()) UpdatePosition();
    });
    if (shareFrom) {
        // The colours, as the first pane has them once it is shown.
        pane->View().OnInitialUpdate();
        // Copied after OnInitialUpdate, so that the shared settings are not overwritten by the
        // view's first set-up. The relayout comes last, to take in the highlight and line-number
        // choices too.
        ShareSettings(shareFrom->Document(), pane->Document());
        pane->View().SetInlineHighlight(shareFrom->View().InlineHighlight());
        pane->View().SetLineNumbers(shareFrom->View().LineNumbers());
        pane->View().OnUpdate(HINT_RELAYOUT);
    }
    return pane;
}

ComparisonPane& CMainFrame::NewTab() {
    ComparisonPane* pane = MakePane(SettingsSource());
    AddPage(pane);
    return *pane;
}

// Null when no comparison pane is open; MakePane then reads the stored settings.
ComparisonPane* CMainFrame::SettingsSource() const {
    if (ComparisonPane* pane = CurrentPane()) return pane;
    for (int i = 0; i < TabCount(); ++i) {
        if (auto* pane = qobject_cast<ComparisonPane*>(Page(i))) return pane;
    }
    return nullptr;
}

bool CMainFrame::CloseTab(TabPage& page) {
    if (page.Busy()) {
        QApplication::beep();
        return false;
    }
    // Brought to the front so that the user sees which result the close question is about.
    if (page.IsModified()) SetCurrentPage(page);
    if (!page.MayClose()) return false;
    // The window always shows a tab, if an empty one.
    if (TabCount() == 1) AddPage(MakePane(SettingsSource()));
    RemovePage(page);
    return true;
}

// removeTab takes the page out without deleting it, so it is deleted here, at once. The caller's
// reference is dead afterwards, and no method of the page may still be running.
void CMainFrame::RemovePage(TabPage& page) {
    tabs_->removeTab(tabs_->indexOf(&page));
    delete &page;
}

int CMainFrame::TabCount() const {
    return tabs_->count();
}

// An index out of range gives null. AddPage accepts TabPage objects only, so the loops up to
// TabCount use the result unchecked.
TabPage* CMainFrame::Page(int index) const {
    return qobject_cast<TabPage*>(tabs_->widget(index));
}

TabPage* CMainFrame::CurrentPage() const {
    return qobject_cast<TabPage*>(tabs_->currentWidget());
}

void CMainFrame::SetCurrentPage(TabPage& page) {
    tabs_->setCurrentWidget(&page);
}

ComparisonPane* CMainFrame::CurrentPane() const {
    return qobject_cast<ComparisonPane*>(tabs_->currentWidget());
}

bool CMainFrame::AnyBusy() const {
    for (int i = 0; i < TabCount(); ++i) {
        if (Page(i)->Busy()) return true;
    }
    return false;
}

void CMainFrame::RunInPane(const std::function<void(ComparisonPane&)>& run) {
    // A run can open dialogs, during which tabs may be closed. The guarded pointers turn null in
    // that case instead of dangling.
    QPointer<ComparisonPane> current = CurrentPane();
    // An idle pane without a result is reused. A busy one always leads to a new tab; one that
    // holds a result does so only if the settings ask for it, and is otherwise replaced.
    const bool newTab = !current || current->Busy() ||
                        (current->Document().HasResult() && ReadOpenInNewTab(settings_));
    if (!newTab) {
        run(*current);
        return;
    }
    ComparisonPane* made = MakePane(SettingsSource());
    if (current) {
        // The file dialogs start from what they last held.
        made->Document().diffDialog = current->Document().diffDialog;
        made->Document().mergeDialog = current->Document().mergeDialog;
    }
    AddPage(made);
    QPointer<ComparisonPane> pane = made;
    run(*pane);
    // Nothing ran (a dialog cancelled, a file missing, a run that failed): back where the user was.
    if (pane && !pane->Document().HasResult() && !pane->Busy() && TabCount() > 1) {
        // The user may have gone to another tab during the run; the old tab is brought back only
        // if the new one was still in front.
        const bool shown = pane == CurrentPage();
        RemovePage(*pane);
        if (shown && current) SetCurrentPage(*current);
    }
}

// While another kind of page is current, SettingsSource must find a pane, as its result is used
// without a null check.
ComparisonPane& CMainFrame::Pane() const {
    ComparisonPane* pane = CurrentPane();
    return pane ? *pane : *SettingsSource();
}

CTolvaneView& CMainFrame::View() const {
    return Pane().View();
}

CTolvaneDoc& CMainFrame::Document() const {
    return Pane().Document();
}

bool CMainFrame::InEditMode() const {
    return Pane().InEditMode();
}

QPlainTextEdit* CMainFrame::EditView() const {
    return Pane().EditView();
}

FindBar& CMainFrame::Find() const {
    return Pane().Find();
}

ReloadBar& CMainFrame::Reload() const {
    return Pane().Reload();
}

InputWatcher& CMainFrame::Inputs() const {
    return Pane().Inputs();
}

PrintCommands& CMainFrame::Printing() const {
    return Pane().Printing();
}

void CMainFrame::PrintTo(QPrinter& printer) {
    Printing().PrintTo(printer);
}

ResultPrinter& CMainFrame::Printer() {
    return Printing().Printer();
}

void CMainFrame::ToggleLineNumbers() {
    const ComparisonPane* current = CurrentPane();
    if (!current) return;
    // The current tab decides for all: if it shows none while another tab does, both show them
    // afterwards. The choice is also stored.
    const bool on = !current->View().LineNumbers();
    for (int i = 0; i < TabCount(); ++i) {
        if (auto* pane = qobject_cast<ComparisonPane*>(Page(i))) pane->View().SetLineNumbers(on);
    }
    WriteLineNumbers(settings_, on);
}

// The sheet works on the current tab's settings; every other tab then takes them.
void CMainFrame::OnProperties() {
    ComparisonPane* current = CurrentPane();
    if (!current) return;
    CMyPropertySheet sheet(current->Document(), settings_, this, &current->View());
    sheet.exec();
    // How the sheet was closed is not looked at: the other tabs take whatever the current document
    // holds by then.
    for (int i = 0; i < TabCount(); ++i) {
        auto* pane = qobject_cast<ComparisonPane*>(Page(i));
        if (!pane || pane == current) continue;
        ShareSettings(current->Document(), pane->Document());
        pane->View().SetInlineHighlight(current->View().InlineHighlight());
        pane->View().OnUpdate(HINT_RELAYOUT);
    }
}

// Looks beside the program first, then in the data directory. Adjacent string literals join with
// the macro, and cleanPath folds steps upward, so "/opt/bin/../share" becomes "/opt/share".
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
        host_.ShowMessage(S(tr("Failed to launch help.")));
        return;
    }
    // The help window deletes itself on closing, which nulls this guarded pointer, so the next
    // call builds a new one. While it is open it is reused and goes back to the index.
    if (!help_) {
        // Without a parent it is a separate top-level window, so closeEvent has to close it along
        // with the main one.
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
    // Palette changes that leave the desktop as dark or light as before need no new colours.
    if (event->type() != QEvent::PaletteChange || DarkDesktop() == darkDesktop_) return;
    // Stored before the loop, since panes can read the flag through their callback.
    darkDesktop_ = DarkDesktop();
    for (int i = 0; i < TabCount(); ++i) {
        if (auto* pane = qobject_cast<ComparisonPane*>(Page(i))) pane->FollowDesktop(darkDesktop_);
    }
}

// Each tab is asked in turn, from the first; a tab kept open keeps the window open. A run going
// on in any tab keeps it open as well: its window stays until the run ends or is cancelled.
void CMainFrame::closeEvent(QCloseEvent* event) {
    // Checked before the first question, so that nobody answers for a close that a run will refuse
    // anyway.
    if (AnyBusy()) {
        QApplication::beep();
        event->ignore();
        return;
    }
    // No page is removed while asking, so a refusal at the third tab leaves the first two open as
    // well.
    for (int i = 0; i < TabCount(); ++i) {
        TabPage* page = Page(i);
        if (page->IsModified()) SetCurrentPage(*page);
        if (!page->MayClose()) {
            event->ignore();
            return;
        }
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
    // The drop is answered before the files are opened, because opening may show a message.
    event->acceptProposedAction();
    OpenDroppedFiles(names);
}

void CMainFrame::OpenDroppedFiles(const std::vector<std::string>& names) {
    if (names.size() != 2 && names.size() != 3) {
        host_.ShowMessage(S(tr(
            "Illegal drag and drop operation.\nOnly 2 (diff) or 3 (merge) files are permitted")));
        return;
    }
    RunInPane([&names](ComparisonPane& pane) {
        CTolvaneDoc& doc = pane.Document();
        // The switches are those of the pane that RunInPane chose, which a new tab has taken over
        // from its settings source.
        doc.ReplaceWithRun(doc.options.switches, names);
    });
    // A drop does not come through OnCommand, so the states are refreshed here.
    UpdateCommandStates();
}

}  // namespace tolvane
