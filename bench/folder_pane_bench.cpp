// folder_pane_bench: times the folder pane on two folders, in process, on the offscreen platform:
// how soon the first rows are shown, how long the whole tree takes, and how long the window's
// event loop was kept from input while the scan ran (the longest wait of a timer that asks to
// run every few milliseconds, and of a key press sent to the tree meanwhile). Each run scans
// afresh; prints the best and the median of the runs. A benchmark, not a test: it exits
// non-zero only when it could not measure, never for slowness.
//
// Usage: folder_pane_bench [--runs N] [--show-same] FIRST SECOND
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/MemoryTuning.h"
#include "ui/FolderPane.h"
#include "ui/FolderTreeModel.h"

namespace tolvane {
namespace {

constexpr int kTickMilliseconds = 2;
constexpr int kKeyEveryMilliseconds = 10;

struct Figures {
    double firstRows = 0;  // ms until the view lays out a row
    double whole = 0;      // ms until the scan has ended and its rows are in
    double longestTick = 0;
    double longestTickAt = 0;  // ms after the start
    double longestKey = 0;
    std::size_t rows = 0;
    std::size_t entries = 0;
};

// Sends a key press to the tree and measures how long it waits to be handled.
class KeyProbe : public QObject {
public:
    explicit KeyProbe(QTreeView& tree) : tree_(tree) { tree.installEventFilter(this); }
    void Send() {
        if (waiting_) return;
        waiting_ = true;
        sent_.start();
        QCoreApplication::postEvent(&tree_,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
    }
    double longest = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && waiting_) {
            waiting_ = false;
            longest = std::max(longest, sent_.nsecsElapsed() / 1e6);
        }
        return false;
    }

private:
    QTreeView& tree_;
    QElapsedTimer sent_;
    bool waiting_ = false;
};

std::size_t ShownRows(QTreeView& tree) {
    std::size_t rows = 0;
    for (QModelIndex index = tree.model()->index(0, 0); index.isValid();
         index = tree.indexBelow(index))
        ++rows;
    return rows;
}

Figures RunOnce(const std::vector<std::string>& roots, bool showSame) {
    Figures figures;
    QElapsedTimer clock;
    clock.start();
    FolderPane pane(roots, FolderRules{});
    if (showSame) pane.ShowSameAction()->trigger();
    pane.resize(1024, 768);
    pane.show();
    QTreeView& tree = pane.Tree();
    KeyProbe keys(tree);

    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(kTickMilliseconds);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double waited = sinceTick.nsecsElapsed() / 1e6 - kTickMilliseconds;
        if (waited > figures.longestTick) {
            figures.longestTick = waited;
            figures.longestTickAt = clock.nsecsElapsed() / 1e6;
        }
        sinceTick.restart();
        if (figures.firstRows == 0 && tree.indexAt(QPoint(1, 1)).isValid())
            figures.firstRows = clock.nsecsElapsed() / 1e6;
    });
    QTimer keyTimer;
    keyTimer.setInterval(kKeyEveryMilliseconds);
    QObject::connect(&keyTimer, &QTimer::timeout, [&] { keys.Send(); });
    ticker.start();
    keyTimer.start();

    bool ended = false;
    QObject::connect(&pane, &FolderPane::ScanEnded, [&] {
        figures.whole = clock.nsecsElapsed() / 1e6;
        ended = true;
    });
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The rows laid out and painted once the scan has ended.
    QCoreApplication::processEvents();
    if (figures.firstRows == 0) figures.firstRows = clock.nsecsElapsed() / 1e6;
    figures.longestKey = keys.longest;
    figures.rows = ShownRows(tree);
    figures.entries = pane.Model().EntryCount();
    return figures;
}

// The offscreen platform's notes on every window it makes say nothing about the figures.
void DropPlatformNotes(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && text.contains("propagateSizeHints")) return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace
}  // namespace tolvane

int main(int argc, char** argv) {
    using namespace tolvane;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        static char runtime[] = "/tmp/folder-pane-bench-XXXXXX";
        if (::mkdtemp(runtime)) ::setenv("XDG_RUNTIME_DIR", runtime, 1);
    }
    qInstallMessageHandler(DropPlatformNotes);
    TuneMemoryForRuns();
    TuneMemoryForFolders();
    QApplication application(argc, argv);
    int runs = 5;
    bool showSame = false;
    std::vector<std::string> roots;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--show-same")
            showSame = true;
        else
            roots.push_back(arg);
    }
    if (roots.size() != 2 && roots.size() != 3) {
        std::fprintf(stderr, "Usage: folder_pane_bench [--runs N] [--show-same] FIRST SECOND\n");
        return 2;
    }
    RunOnce(roots, showSame);  // warm the page cache and the allocator
    std::vector<Figures> all;
    for (int r = 0; r < runs; ++r)
        all.push_back(RunOnce(roots, showSame));
    const auto column = [&](double Figures::*field) {
        std::vector<double> values;
        for (const Figures& f : all)
            values.push_back(f.*field);
        return std::pair{*std::min_element(values.begin(), values.end()), Median(values)};
    };
    std::printf("%zu entries, %zu rows shown%s; %d runs (best / median, ms)\n", all[0].entries,
                all[0].rows, showSame ? " (same entries shown)" : "", runs);
    const std::pair<const char*, double Figures::*> rows[] = {
        {"first rows shown", &Figures::firstRows},
        {"whole tree", &Figures::whole},
        {"longest event-loop stall", &Figures::longestTick},
        {"  ... ended at", &Figures::longestTickAt},
        {"longest key wait", &Figures::longestKey}};
    for (const auto& [name, field] : rows) {
        const auto [best, median] = column(field);
        std::printf("  %-26s %9.1f %9.1f\n", name, best, median);
    }
    return 0;
}
