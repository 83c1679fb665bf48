#include "ui/FolderPane.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

#include "folder/EntryVerdict.h"
#include "ui/CommandIds.h"
#include "ui/FolderScanWorker.h"
#include "ui/FolderStatusBar.h"
#include "ui/FolderTreeModel.h"
#include "ui/HostTexts.h"

namespace tolvane {
namespace {

// Reports are taken in slices that leave the window time to answer input between them, and
// the first of a batch waits a moment for those that follow, so that the tree is not laid out
// and painted again for every few rows: each layout goes over every row shown, which costs the
// scan its time on a tree of many rows. The wait is still well short of what a user notices.
constexpr qint64 kSliceMilliseconds = 5;
constexpr int kGatherMilliseconds = 40;
constexpr std::size_t kReportsPerTake = 256;
constexpr int kNameColumnWidth = 260;
// What a side without the entry stands as when its files are opened.
constexpr const char* kEmptyFile = "/dev/null";

QString Shown(const std::string& name) {
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace

FolderPane::FolderPane(const std::vector<std::string>& roots, const FolderRules& rules,
                       QWidget* parent)
    : TabPage(parent),
      roots_(roots),
      rules_(rules),
      worker_(new FolderScanWorker(this)),
      model_(new FolderTreeModel(this)),
      tree_(new QTreeView(this)),
      bar_(new FolderStatusBar(this)),
      folders_(new QLabel(this)),
      takeTimer_(new QTimer(this)),
      watcher_(new QFileSystemWatcher(this)) {
    // The tree holds what a folder on one side only holds, under that folder's row.
    rules_.intoLoneFolders = true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QStringList named;
    const QStringList sides = roots.size() == 3 ? QStringList{tr("Base"), tr("First"), tr("Second")}
                                                : QStringList{tr("First"), tr("Second")};
    for (std::size_t i = 0; i < roots.size() && i < std::size_t(sides.size()); ++i)
        named << tr("%1: %2").arg(sides[int(i)], Shown(roots[i]));
    folders_->setText(named.join("    "));
    folders_->setContentsMargins(4, 2, 4, 2);
    folders_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(folders_);

    tree_->setModel(model_);
    tree_->setUniformRowHeights(true);
    tree_->setAllColumnsShowFocus(true);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setExpandsOnDoubleClick(false);
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(QHeaderView::Interactive);
    layout->addWidget(tree_, 1);
    layout->addWidget(bar_);
    setFocusProxy(tree_);

    showSame_ = AddAction(tr("Show &Same Entries"), QKeySequence("Ctrl+H"),
                          [this] { model_->SetShowSame(showSame_->isChecked()); });
    showSame_->setCheckable(true);
    next_ = AddAction(tr("&Next Difference"), QKeySequence("F7"), [this] { StepDifference(true); });
    previous_ = AddAction(tr("&Previous Difference"), QKeySequence("Shift+F7"),
                          [this] { StepDifference(false); });
    rescan_ = AddAction(tr("&Rescan"), QKeySequence("F5"), [this] { Scan(); });

    takeTimer_->setSingleShot(true);
    connect(takeTimer_, &QTimer::timeout, this, &FolderPane::TakeReports);
    connect(worker_, &FolderScanWorker::Arrived, this, [this] {
        // Nothing more will gather once the scan has returned: the rest is taken at once.
        if (worker_->Returned())
            takeTimer_->start(0);
        else if (!takeTimer_->isActive())
            takeTimer_->start(kGatherMilliseconds);
    });
    connect(worker_, &FolderScanWorker::Finished, this, &FolderPane::ScanFinished);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &FolderPane::ExpandFolders);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { ExpandAllFolders({}); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { bar_->ShowCounts(*model_); });
    connect(tree_, &QTreeView::activated, this, &FolderPane::Activated);
    connect(bar_, &FolderStatusBar::GroupChosen, this,
            [this](std::optional<FolderRowGroup> group) { model_->SetOnlyGroup(group); });
    connect(bar_, &FolderStatusBar::CancelClicked, this, &FolderPane::CancelScan);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FolderPane::FileChanged);
    bar_->SetSides(static_cast<unsigned>(roots.size()));
    Scan();
}

FolderPane::~FolderPane() = default;

QAction* FolderPane::AddAction(const QString& text, const QKeySequence& key,
                               const std::function<void()>& handler) {
    auto* action = new QAction(text, this);
    action->setShortcut(key);
    // The pane's keys work wherever the pane is, beside the window's own.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
    return action;
}

QString FolderPane::Title() const {
    const auto name = [](const std::string& root) {
        const QString shown = Shown(root);
        const QString base = QFileInfo(shown.endsWith('/') ? shown.chopped(1) : shown).fileName();
        return (base.isEmpty() ? shown : base) + "/";
    };
    if (roots_.size() == 3) return tr("merge of %1 and %2").arg(name(roots_[1]), name(roots_[2]));
    return tr("%1 vs %2").arg(name(roots_[0]), name(roots_.back()));
}

void FolderPane::LeaveKeysToWindow() {
    for (QAction* action : {next_, previous_, rescan_})
        action->setShortcut({});
}

bool FolderPane::Takes(int commandId) const {
    return commandId == cmd::kNextDiff || commandId == cmd::kPreviousDiff ||
           commandId == cmd::kReload;
}

void FolderPane::Run(int commandId) {
    if (commandId == cmd::kNextDiff) StepDifference(true);
    if (commandId == cmd::kPreviousDiff) StepDifference(false);
    if (commandId == cmd::kReload) Scan();
}

void FolderPane::UpdateCommands(const std::function<QAction*(int)>& action) {
    for (const int id : {cmd::kNextDiff, cmd::kPreviousDiff, cmd::kReload}) {
        if (QAction* command = action(id)) command->setEnabled(true);
    }
}

// Room for the name, a whole time of change and a size of many digits.
void FolderPane::SizeColumns() {
    tree_->setColumnWidth(FolderTreeModel::kNameColumn, kNameColumnWidth);
    const QFontMetrics metrics = tree_->fontMetrics();
    const int padding =
        2 * metrics.horizontalAdvance(' ') + tree_->style()->pixelMetric(QStyle::PM_HeaderMargin);
    const int timeWidth = metrics.horizontalAdvance("0000-00-00 00:00:00") + padding;
    const int sizeWidth = metrics.horizontalAdvance("000,000,000") + padding;
    for (int column = FolderTreeModel::kFirstSideColumn; column < model_->columnCount();
         column += 2) {
        tree_->setColumnWidth(column, sizeWidth);
        tree_->setColumnWidth(column + 1, timeWidth);
    }
}

void FolderPane::Scan() {
    for (const QString& file : watcher_->files())
        watcher_->removePath(file);
    watched_.clear();
    decided_ = 0;
    ended_.clear();
    // The columns keep the widths the user gave them.
    const QByteArray columns = model_->columnCount() > FolderTreeModel::kFirstSideColumn
                                   ? tree_->header()->saveState()
                                   : QByteArray();
    model_->Start(roots_);
    if (columns.isEmpty())
        SizeColumns();
    else
        tree_->header()->restoreState(columns);
    bar_->SetSides(static_cast<unsigned>(roots_.size()));
    bar_->ShowCounts(*model_);
    worker_->Start(roots_, rules_);
    ShowProgress();
}

void FolderPane::CancelScan() {
    worker_->Cancel();
}

bool FolderPane::Scanning() const {
    return worker_->Running();
}

void FolderPane::TakeReports() {
    QElapsedTimer slice;
    slice.start();
    do {
        std::vector<FolderScanWorker::Report> reports = worker_->Take(kReportsPerTake);
        if (reports.empty()) break;
        for (FolderScanWorker::Report& report : reports) {
            if (!report.decided) {
                model_->Found(report.number, std::move(report.entry));
                continue;
            }
            const bool before =
                report.number < model_->EntryCount() && model_->Entry(report.number).Decided();
            model_->Decided(report.number, std::move(report.entry));
            decided_ += !before;
        }
    } while (slice.elapsed() < kSliceMilliseconds);
    bar_->ShowCounts(*model_);
    ShowProgress();
    // A slice that had more to take goes on at once; the window's events come first.
    if (worker_->Waiting()) takeTimer_->start(0);
}

void FolderPane::ScanFinished(ScanOutcome outcome, const QString& failure) {
    const QLocale locale;
    const QString entries = locale.toString(qulonglong(model_->EntryCount()));
    switch (outcome) {
        case ScanOutcome::Done:
            ended_ = tr("%1 entries").arg(entries);
            break;
        case ScanOutcome::Cancelled:
            ended_ = tr("Cancelled: %1 of %2 entries compared")
                         .arg(locale.toString(qulonglong(decided_)), entries);
            break;
        case ScanOutcome::Failed:
            ended_ = HostText(failure.toStdString());
            break;
    }
    bar_->ShowCounts(*model_);
    ShowProgress();
    emit ScanEnded(outcome);
}

void FolderPane::ShowProgress() {
    if (!worker_->Running()) {
        bar_->ShowProgress(false, ended_);
        return;
    }
    const QLocale locale;
    bar_->ShowProgress(true, tr("Comparing: %1 of %2 entries")
                                 .arg(locale.toString(qulonglong(decided_)),
                                      locale.toString(qulonglong(model_->EntryCount()))));
}

// Folders open as they appear, so that the differences in them are in sight; a folder that one
// side holds alone stays closed, its row saying what it holds.
void FolderPane::ExpandFolders(const QModelIndex& parent, int first, int last) {
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_->index(row, 0, parent);
        const std::optional<std::size_t> number = model_->NumberOf(index);
        if (!number) continue;
        const FolderEntry& entry = model_->Entry(*number);
        if (entry.descended && !model_->Lone(entry)) tree_->expand(index);
    }
}

void FolderPane::ExpandAllFolders(const QModelIndex& parent) {
    const int rows = model_->rowCount(parent);
    if (rows == 0) return;
    ExpandFolders(parent, 0, rows - 1);
    for (int row = 0; row < rows; ++row)
        ExpandAllFolders(model_->index(row, 0, parent));
}

void FolderPane::StepDifference(bool forward) {
    // The view makes a row current when it takes the focus, without selecting it: the steps
    // go on from a row the user chose, else from the start (or the end).
    const QModelIndex current = tree_->currentIndex();
    const bool chosen = tree_->selectionModel()->isSelected(current);
    const std::optional<std::size_t> next =
        model_->NextDifference(chosen ? model_->NumberOf(current) : std::nullopt, forward);
    if (!next) {
        QApplication::beep();
        return;
    }
    const QModelIndex index = model_->IndexOf(*next);
    tree_->scrollTo(index);
    tree_->setCurrentIndex(index);
}

void FolderPane::Activated(const QModelIndex& index) {
    const std::optional<std::size_t> number = model_->NumberOf(index);
    if (!number) return;
    const QModelIndex row = index.siblingAtColumn(0);
    if (model_->Entry(*number).descended) {
        tree_->setExpanded(row, !tree_->isExpanded(row));
        return;
    }
    OpenRow(row);
}

void FolderPane::OpenRow(const QModelIndex& index) {
    const std::optional<std::size_t> number = model_->NumberOf(index);
    if (!number) return;
    const FolderEntry& entry = model_->Entry(*number);
    std::vector<std::string> names;
    QStringList files;
    for (unsigned side = 0; side < entry.sideCount; ++side) {
        switch (entry.sides[side].kind) {
            case EntryKind::File:
                names.push_back(SidePath(roots_[side], entry));
                files << Shown(names.back());
                break;
            case EntryKind::None:
                names.push_back(kEmptyFile);
                break;
            default:
                QApplication::beep();
                return;
        }
    }
    if (files.isEmpty() || !openComparison) {
        QApplication::beep();
        return;
    }
    // Watched first: the comparison may be saved before it returns.
    Watch(*number, files);
    openComparison(names);
}

void FolderPane::Watch(std::size_t number, const QStringList& files) {
    for (const QString& file : files) {
        watched_[file] = number;
        if (!watcher_->files().contains(file)) watcher_->addPath(file);
    }
}

// A save replaces the file: the watch goes with the old one and is set on the new one.
void FolderPane::FileChanged(const QString& path) {
    const auto found = watched_.find(path);
    if (found == watched_.end()) return;
    if (QFileInfo::exists(path) && !watcher_->files().contains(path)) watcher_->addPath(path);
    worker_->Refresh(found->second, model_->Entry(found->second));
}

}  // namespace tolvane
