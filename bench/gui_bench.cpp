// gui_bench: times the windowed program on a large comparison, in process, on the offscreen
// platform, with the in-line highlight on: opening the result and surveying it, full-window
// paints (also scrolled to a change whose highlight is worked out afresh), Next and Previous Diff,
// Show Exclusions, a mouse drag, Include/Exclude of a large selection, a search through every line,
// Undo and Redo of one-block steps, the same view side by side, and a windowed run beside a
// batch run. Prints a table of minimum and median milliseconds
// against the targets. A benchmark, not a test: it exits non-zero only when it could not
// measure, never for slowness.
//
// Usage: gui_bench [options] FIRST SECOND   (see Usage below; bench/gui.sh runs it)
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QScrollBar>
#include <QTest>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/BatchRun.h"
#include "app/MemoryTuning.h"
#include "document/ResultLine.h"
#include "document/SideChoice.h"
#include "ui/CMainFrame.h"
#include "ui/QtHost.h"
#include "view/CTolvaneView.h"

namespace tolvane {
namespace {

struct Options {
    std::string first;
    std::string second;
    int reps = 9;     // interactive operations
    int runReps = 3;  // whole comparisons, the slowest figures
    int width = 1024;
    int height = 768;
    std::string font;  // empty: the program's default (the system's fixed-pitch font)
    int fontHeight = 13;
    std::string tsv;
    int dragRows = 40;
    int selectLines = 100000;
    std::string only;  // one group of figures, for profiling
};

// The real host but for its modal parts, so nothing waits for a click; messages still show.
class BenchHost : public QtHost {
public:
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "gui_bench: message: %s\n", text.c_str());
        ++messages;
    }
    Answer AskYesNoCancel(const std::string&) override { return Answer::No; }
    bool RunSaveDialog(SaveResultState&) override { return false; }
    bool RunDiffFilesDialog(DiffFilesState&) override { return false; }
    bool RunMergeFilesDialog(MergeFilesState&) override { return false; }
    int messages = 0;
};

// Counts the paints the view's pane receives, so every figure said to include a repaint is
// seen to have one.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

struct Figure {
    std::string name;
    std::vector<double> ms;
    double targetMs = 0;  // 0: none
    int paints = 0;       // over all repetitions
    std::string note;

    double Min() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double Median() const {
        if (ms.empty()) return 0;
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        const std::size_t n = s.size();
        return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
    }
};

double Ms(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Everything the last step left queued (posted updates, deferred deletes), outside the timings.
void Drain() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class Bench {
public:
    Bench(const Options& options, CTolvaneDoc& doc, CMainFrame& frame)
        : o_(options), doc_(doc), frame_(frame) {
        View().viewport()->installEventFilter(&counter_);
        QObject::connect(&View(), &CTolvaneView::Beeped, [this] { ++beeps_; });
    }

    void RunAll();
    void Print(std::FILE* out) const;
    void WriteTsv(const std::string& path) const;

private:
    CTolvaneView& View() { return frame_.View(); }
    QScrollBar& VBar() { return *View().verticalScrollBar(); }
    int Lh() { return std::max(1, View().LineHeight()); }
    int TopRow() { return VBar().value() / Lh(); }
    void ScrollToRow(int row) { VBar().setValue(row * Lh()); }
    int VisibleRows() { return View().viewport()->height() / Lh(); }
    QPoint RowPoint(int windowRow) { return QPoint(200, windowRow * Lh() + Lh() / 2); }
    void Repaint() { View().viewport()->repaint(); }

    // Runs setup (untimed), then times op, reps times.
    Figure& Measure(const std::string& name, double target, const std::function<void(int)>& setup,
                    const std::function<void(int)>& op, int reps = -1);
    Figure& Add(const std::string& name, double target) {
        figures_.push_back(Figure{name, {}, target, 0, {}});
        return figures_.back();
    }

    void OpenResult();
    void Paints();
    void NextDiff();
    void Find();
    void ShowExclusions();
    void Drag();
    void IncludeExclude();
    void UndoRedo();
    void SideBySide();
    void WindowedVsBatch();
    // The first row of the difference after row `from`.
    int DifferenceAfter(int from);

    const Options& o_;
    CTolvaneDoc& doc_;
    CMainFrame& frame_;
    PaintCounter counter_;
    int beeps_ = 0;
    double ratio_ = 0;
    std::deque<Figure> figures_;  // a deque: Add keeps earlier references valid
    std::vector<std::string> notes_;
};

Figure& Bench::Measure(const std::string& name, double target,
                       const std::function<void(int)>& setup, const std::function<void(int)>& op,
                       int reps) {
    Figure& f = Add(name, target);
    if (reps < 0) reps = o_.reps;
    for (int r = 0; r < reps; ++r) {
        if (setup) setup(r);
        Drain();
        const int before = counter_.paints;
        QElapsedTimer timer;
        timer.start();
        op(r);
        f.ms.push_back(Ms(timer));
        f.paints += counter_.paints - before;
        Drain();
    }
    return f;
}

void Bench::OpenResult() {
    const int middle = View().DisplayLineCount() / 2;
    // A result the view has not surveyed yet, as a new one is: the survey is kept for as long as
    // the rows and the tab spacing stay as they were.
    // Scrolling asks where the top row is in each file, which surveys as far as that row: the
    // tab spacing changes after it.
    auto unsurveyed = [&](int r) {
        ScrollToRow(middle);
        doc_.SetTabSpacing(r % 2 ? 7 : 8);
    };
    // What ReportResults sets off once the result is built: the new-result relayout, then the
    // event loop's first paint of the whole pane.
    Measure("open result: relayout + first paint", 0, unsurveyed, [&](int) {
        doc_.Host().UpdateAllViews(HINT_NEW_RESULT);
        Repaint();
    });
    Measure("  of which relayout (no paint)", 0, unsurveyed,
            [&](int) { doc_.Host().UpdateAllViews(HINT_NEW_RESULT); });
    // The survey of every row (scroll range, marks, counts) goes on between events, from a
    // moment after the relayout on.
    int slices = 0;
    Figure& survey =
        Measure("new result to survey done (waits 50 ms first)", 0, unsurveyed, [&](int) {
            doc_.Host().UpdateAllViews(HINT_NEW_RESULT);
            slices = 0;
            while (!View().SurveyComplete()) {
                QCoreApplication::processEvents();
                ++slices;
            }
        });
    survey.note = std::to_string(slices) + " turns of the event loop";
    doc_.SetTabSpacing(8);
    doc_.Host().UpdateAllViews(HINT_RELAYOUT);
    while (!View().SurveyComplete())
        QCoreApplication::processEvents();
}

void Bench::Paints() {
    QScrollBar& v = VBar();
    struct Place {
        const char* name;
        int value;
        int elsewhere;
    };
    const int max = v.maximum();
    for (const Place& p : {Place{"paint, scrolled to the top", 0, max / 2},
                           Place{"paint, scrolled to the middle", max / 2, 0},
                           Place{"paint, scrolled to the end", max, 0}}) {
        Measure(
            p.name, 16,
            [&](int) {
                v.setValue(p.elsewhere);
                Repaint();
            },
            [&](int) {
                v.setValue(p.value);
                Repaint();
            });
    }
    Measure(
        "paint, in place (no scroll)", 16, [&](int) { v.setValue(max / 2); },
        [&](int) { Repaint(); });
    // Scrolled to a difference never shown before, so its in-line highlight is worked out in
    // the paint: the highlights are kept for as long as the rows stay as they were.
    int at = 0;
    Figure& change = Measure(
        "paint at a change, highlight afresh", 16,
        [&](int r) {
            at = DifferenceAfter(View().DisplayLineCount() / 2 + r * 3000);
            ScrollToRow(0);
            Repaint();
        },
        [&](int) {
            ScrollToRow(at);
            Repaint();
        });
    change.note = "scrolled there, row " + std::to_string(at);
}

void Bench::NextDiff() {
    // A thousand rows from the end: C-like sources change about one line in a hundred, so a
    // difference follows well before the last page.
    const int start = std::max(0, View().DisplayLineCount() - 1000);
    int landed = 0;
    const int beeps = beeps_;
    Figure& f = Measure(
        "Next Diff near the end", 16, [&](int) { ScrollToRow(start); },
        [&](int) {
            View().OnNextDiff();
            Repaint();
            landed = TopRow();
        });
    f.note = "from row " + std::to_string(start) + " to " + std::to_string(landed);
    if (beeps_ != beeps) f.note += ", beeped: no difference after the top row";
    const int end = View().DisplayLineCount() - 1;
    Figure& back = Measure(
        "Previous Diff near the end", 16, [&](int) { ScrollToRow(end); },
        [&](int) {
            View().OnPreviousDiff();
            Repaint();
            landed = TopRow();
        });
    back.note = "from row " + std::to_string(end) + " to " + std::to_string(landed);
}

void Bench::Find() {
    // Text that no line holds: the search goes through every row and round to where it began.
    const SearchQuery nowhere{"no line holds this text", false, false};
    int found = 0;
    Figure& f = Measure(
        "Find through every line (no match)", 1000, [&](int) { ScrollToRow(0); },
        [&](int) { found = View().Find(nowhere, true) == SearchOutcome::NotFound ? 0 : 1; });
    f.note = std::to_string(View().DisplayLineCount()) + " rows, letter case ignored";
    if (found) notes_.push_back("the search found text no line should hold");
    const SearchQuery exact{"no line holds this text", true, true};
    Measure(
        "Find, case and whole words", 1000, [&](int) { ScrollToRow(0); },
        [&](int) { View().Find(exact, false); });
}

void Bench::ShowExclusions() {
    Figure& hide = Add("Show Exclusions off (hide)", 16);
    Figure& show = Add("Show Exclusions on (show)", 16);
    const int middle = View().DisplayLineCount() / 2;
    int shownRows = 0;
    int hiddenRows = 0;
    for (int r = 0; r < 2 * o_.reps; ++r) {
        ScrollToRow(middle);
        Drain();
        Figure& f = View().ShowsExclusions() ? hide : show;
        const int before = counter_.paints;
        QElapsedTimer timer;
        timer.start();
        View().ToggleShowExclusions();
        Repaint();
        f.ms.push_back(Ms(timer));
        f.paints += counter_.paints - before;
        (View().ShowsExclusions() ? shownRows : hiddenRows) = View().DisplayLineCount();
        Drain();
    }
    hide.note = std::to_string(shownRows) + " -> " + std::to_string(hiddenRows) + " rows";
    show.note = std::to_string(hiddenRows) + " -> " + std::to_string(shownRows) + " rows";
}

void Bench::Drag() {
    // The pane must hold the whole drag, or the pointer would leave it.
    const int rows = std::min(o_.dragRows, VisibleRows() - 2);
    Figure& whole = Add("mouse drag over " + std::to_string(rows) + " rows (press..release)", 0);
    Figure& move = Add("  one drag move (+ its paint)", 16);
    const int middle = View().DisplayLineCount() / 2;
    QWidget* pane = View().viewport();
    for (int r = 0; r < o_.reps; ++r) {
        ScrollToRow(middle);
        Repaint();
        Drain();
        const int before = counter_.paints;
        QElapsedTimer timer;
        timer.start();
        // Each event is followed by the event loop's paint of the rows it changed, as on screen.
        QTest::mousePress(pane, Qt::LeftButton, Qt::NoModifier, RowPoint(1));
        QCoreApplication::processEvents();
        for (int i = 1; i <= rows; ++i) {
            const int movePaints = counter_.paints;
            QElapsedTimer one;
            one.start();
            QTest::mouseMove(pane, RowPoint(1 + i));
            QCoreApplication::processEvents();
            move.ms.push_back(Ms(one));
            move.paints += counter_.paints - movePaints;
        }
        QTest::mouseRelease(pane, Qt::LeftButton, Qt::NoModifier, RowPoint(1 + rows));
        QCoreApplication::processEvents();
        whole.ms.push_back(Ms(timer));
        whole.paints += counter_.paints - before;
        Drain();
    }
    const int selected = View().SelectionLast() - View().SelectionFirst() + 1;
    whole.note = std::to_string(selected) + " rows selected";
    if (selected != rows + 1)
        notes_.push_back("drag selected " + std::to_string(selected) + " rows");
}

void Bench::IncludeExclude() {
    const int count = View().DisplayLineCount();
    const int lines = std::min(o_.selectLines, count - 2 * VisibleRows());
    if (lines <= 0) return;
    // The last lines of the result: the walk to the selection is then the longest.
    const int first = count - lines - VisibleRows();
    QWidget* pane = View().viewport();
    auto selectFirst = [&] {
        ScrollToRow(first);
        QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, RowPoint(0));
        Drain();
        ScrollToRow(first + lines - 1 - 2);
        Repaint();
    };
    Measure(
        "Shift+click: select " + std::to_string(lines) + " lines", 16, [&](int) { selectFirst(); },
        [&](int) {
            QTest::mouseClick(pane, Qt::LeftButton, Qt::ShiftModifier, RowPoint(2));
            QCoreApplication::processEvents();
        });
    const int selected = View().SelectionLast() - View().SelectionFirst() + 1;
    if (selected != lines)
        notes_.push_back("the Shift+click selected " + std::to_string(selected) + " lines, not " +
                         std::to_string(lines));
    // Each repetition flips the marks back, so the document ends as it began (with even reps).
    const int reps = o_.reps + (o_.reps % 2);
    Figure& f = Measure(
        "Include/Exclude " + std::to_string(lines) + " lines", 16,
        [&](int) {
            selectFirst();
            QTest::mouseClick(pane, Qt::LeftButton, Qt::ShiftModifier, RowPoint(2));
        },
        [&](int) {
            View().OnIncludeExclude();
            Repaint();
        },
        reps);
    f.note = "rows " + std::to_string(first) + ".." + std::to_string(first + lines - 1);
    doc_.SetModifiedFlag(false);
}

int Bench::DifferenceAfter(int from) {
    const int count = View().DisplayLineCount();
    int row = std::max(0, from);
    while (row < count && KindOf(doc_.DisplayAttribute(row, true)) == LineKind::Common)
        ++row;
    return row < count ? row : 0;
}

// One step of each kind, a block in the middle of the result, undone and redone with the repaint
// that follows.
void Bench::UndoRedo() {
    const int middle = DifferenceAfter(View().DisplayLineCount() / 2);
    int first = 0;
    int last = 0;
    doc_.BlockAround(middle, true, first, last);
    struct Step {
        const char* name;
        std::function<void()> make;
    };
    const Step steps[] = {
        {"Include/Exclude of one block", [&] { doc_.ToggleExclusion(first, last, true); }},
        {"Use First on one difference",
         [&] {
             int next = 0;
             int nextLast = 0;
             doc_.ChooseSides(first, true, SideChoice::First, next, nextLast);
         }},
        {"an edit of one block", [&] { doc_.ReplaceSelection(first, last, "typed\r\n", true); }},
    };
    for (const Step& step : steps) {
        ScrollToRow(middle);
        step.make();
        Drain();
        const std::string name = step.name;
        Figure& undo = Add("Undo: " + name + " (+ paint)", 16);
        Figure& redo = Add("Redo: " + name + " (+ paint)", 16);
        for (int r = 0; r < o_.reps; ++r) {
            for (Figure* f : {&undo, &redo}) {
                const int before = counter_.paints;
                QElapsedTimer timer;
                timer.start();
                f == &undo ? View().OnUndo() : View().OnRedo();
                Repaint();
                f->ms.push_back(Ms(timer));
                f->paints += counter_.paints - before;
                Drain();
            }
        }
        View().OnUndo();
        undo.note = "rows " + std::to_string(first) + ".." + std::to_string(last);
    }
    doc_.SetModifiedFlag(false);
}

// The same view side by side: switching to it, painting, stepping, and a change's relayout.
void Bench::SideBySide() {
    QScrollBar& v = VBar();
    Measure(
        "side by side: switch to it (+ paint)", 16,
        [&](int) {
            View().SetDrawingMode(DrawingMode::ColorByType);
            v.setValue(v.maximum() / 2);
            Repaint();
        },
        [&](int) {
            View().SetDrawingMode(DrawingMode::SideBySide);
            Repaint();
        });
    const int max = v.maximum();
    for (const auto& [name, value] : {std::pair{"side by side: paint, top", 0},
                                      std::pair{"side by side: paint, middle", max / 2},
                                      std::pair{"side by side: paint, end", max}}) {
        Measure(
            name, 16,
            [&, value = value](int) {
                v.setValue(value == 0 ? max / 2 : 0);
                Repaint();
            },
            [&, value = value](int) {
                v.setValue(value);
                Repaint();
            });
    }
    const int start = std::max(0, View().DisplayLineCount() - 1000);
    Measure(
        "side by side: Next Diff near the end", 16,
        [&](int) { v.setValue(View().PaneRowOf(start) * Lh()); },
        [&](int) {
            View().OnNextDiff();
            Repaint();
        });
    Measure(
        "side by side: Previous Diff near the end", 16, [&](int) { v.setValue(v.maximum()); },
        [&](int) {
            View().OnPreviousDiff();
            Repaint();
        });
    // A change makes the columns be laid out again.
    const int middle = DifferenceAfter(View().DisplayLineCount() / 2);
    int first = 0;
    int last = 0;
    doc_.BlockAround(middle, true, first, last);
    Measure(
        "side by side: Include/Exclude of one block", 16, [&](int) {},
        [&](int) {
            doc_.ToggleExclusion(first, last, true);
            Repaint();
        },
        o_.reps + (o_.reps % 2));
    View().SetDrawingMode(DrawingMode::ColorByType);
    doc_.SetModifiedFlag(false);
}

void Bench::WindowedVsBatch() {
    Figure& batch = Add("batch run: RunDiff(true)", 0);
    Figure& windowed = Add("windowed run: RunDiff(false), progress window", 0);
    // Alternated, so both see the same machine load.
    for (int r = 0; r < o_.runReps; ++r) {
        for (bool isBatch : {true, false}) {
            Drain();
            QElapsedTimer timer;
            timer.start();
            const bool built = doc_.RunDiff(isBatch, false, false, false, o_.first, o_.second);
            // A windowed run is over once the window shows what it changed: the paints it
            // left waiting are part of it.
            Drain();
            const double ms = Ms(timer);
            if (!built) notes_.push_back("a comparison failed");
            (isBatch ? batch : windowed).ms.push_back(ms);
        }
    }
    // Each windowed run beside the batch run before it: the machine's drift over the runs
    // cancels out of the pairs' ratios, not out of the two medians.
    Figure pairs;
    for (std::size_t r = 0; r < windowed.ms.size(); ++r)
        pairs.ms.push_back(windowed.ms[r] / std::max(1e-9, batch.ms[r]));
    const double ratio = pairs.Median();
    const double medianRatio = windowed.Median() / std::max(1e-9, batch.Median());
    const double minRatio = windowed.Min() / std::max(1e-9, batch.Min());
    char text[200];
    std::snprintf(text, sizeof text,
                  "windowed / batch: %.3f (pairs), %.3f (medians), %.3f (minimums); "
                  "target <= 1.10",
                  ratio, medianRatio, minRatio);
    windowed.note = text;
    ratio_ = ratio;
}

void Bench::RunAll() {
    const std::pair<const char*, void (Bench::*)()> groups[] = {
        {"open", &Bench::OpenResult},           {"paint", &Bench::Paints},
        {"nextdiff", &Bench::NextDiff},         {"find", &Bench::Find},
        {"exclusions", &Bench::ShowExclusions}, {"drag", &Bench::Drag},
        {"include", &Bench::IncludeExclude},    {"undo", &Bench::UndoRedo},
        {"sidebyside", &Bench::SideBySide},     {"runs", &Bench::WindowedVsBatch}};
    for (const auto& [name, run] : groups)
        if (o_.only.empty() || o_.only.find(std::string(",") + name + ",") != std::string::npos)
            (this->*run)();
}

std::string Verdict(const Figure& f) {
    if (f.targetMs <= 0) return "";
    return f.Median() <= f.targetMs ? "ok" : "SLOW";
}

void Bench::Print(std::FILE* out) const {
    std::fprintf(out, "%-46s %5s %10s %10s %7s %7s  %-7s %s\n", "operation", "reps", "min ms",
                 "median ms", "target", "paints", "verdict", "note");
    for (const Figure& f : figures_) {
        char target[16] = "-";
        if (f.targetMs > 0) std::snprintf(target, sizeof target, "<%g", f.targetMs);
        char paints[16] = "-";
        if (f.paints > 0 && !f.ms.empty())
            std::snprintf(paints, sizeof paints, "%.1f",
                          static_cast<double>(f.paints) / f.ms.size());
        std::fprintf(out, "%-46s %5zu %10.2f %10.2f %7s %7s  %-7s %s\n", f.name.c_str(),
                     f.ms.size(), f.Min(), f.Median(), target, paints, Verdict(f).c_str(),
                     f.note.c_str());
    }
    if (ratio_ > 0)
        std::fprintf(out, "%-46s %5s %10s %10.3f %7s %7s  %-7s\n",
                     "windowed / batch (median of pairs)", "-", "-", ratio_, "<=1.10", "-",
                     ratio_ <= 1.10 ? "ok" : "SLOW");
    for (const std::string& note : notes_)
        std::fprintf(out, "note: %s\n", note.c_str());
}

void Bench::WriteTsv(const std::string& path) const {
    std::ofstream tsv(path);
    tsv << "operation\treps\tmin_ms\tmedian_ms\ttarget_ms\tpaints\tverdict\n";
    for (const Figure& f : figures_) {
        tsv << f.name << '\t' << f.ms.size() << '\t' << f.Min() << '\t' << f.Median() << '\t'
            << f.targetMs << '\t' << f.paints << '\t' << Verdict(f) << '\n';
    }
    if (ratio_ > 0)
        tsv << "windowed / batch\t-\t-\t" << ratio_ << "\t1.10\t-\t"
            << (ratio_ <= 1.10 ? "ok" : "SLOW") << '\n';
}

// The offscreen platform says so for every window it shows; the table stays readable without it.
QtMessageHandler g_standardHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("propagateSizeHints")) return;
    if (g_standardHandler) g_standardHandler(type, context, message);
}

int Usage(const char* error) {
    if (error) std::fprintf(stderr, "gui_bench: %s\n", error);
    std::fprintf(stderr,
                 "Usage: gui_bench [--reps N] [--run-reps N] [--size WxH] [--font NAME]\n"
                 "                 [--font-height N] [--tsv FILE] [--drag-rows N]\n"
                 "                 [--select-lines N] [--only GROUP[,GROUP..]] FIRST SECOND\n"
                 "GROUP: open paint nextdiff find exclusions drag include undo sidebyside runs\n");
    return 2;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--reps")
            o.reps = std::stoi(value());
        else if (a == "--run-reps")
            o.runReps = std::stoi(value());
        else if (a == "--size") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2)
                throw std::runtime_error("--size takes WIDTHxHEIGHT");
        } else if (a == "--font")
            o.font = value();
        else if (a == "--font-height")
            o.fontHeight = std::stoi(value());
        else if (a == "--tsv")
            o.tsv = value();
        else if (a == "--drag-rows")
            o.dragRows = std::stoi(value());
        else if (a == "--select-lines")
            o.selectLines = std::stoi(value());
        else if (a == "--only") {
            // One group, or several separated by commas, run in the usual order.
            const std::string list = value();
            if (list.empty()) throw std::runtime_error("--only needs a group");
            std::istringstream groups(list);
            for (std::string group; std::getline(groups, group, ',');) {
                if (std::string(
                        " open paint nextdiff find exclusions drag include undo sidebyside runs ")
                        .find(" " + group + " ") == std::string::npos)
                    throw std::runtime_error("unknown group " + group);
            }
            o.only = "," + list + ",";
        } else if (!a.empty() && a[0] == '-')
            throw std::runtime_error("unknown option " + a);
        else
            files.push_back(a);
    }
    if (files.size() != 2) return false;
    o.first = files[0];
    o.second = files[1];
    o.reps = std::max(1, o.reps);
    o.runReps = std::max(1, o.runReps);
    return true;
}

}  // namespace
}  // namespace tolvane

int main(int argc, char** argv) {
    using namespace tolvane;
    // Memory is asked for as the program itself asks for it.
    TuneMemoryForRuns();
    Options o;
    try {
        if (!ParseOptions(argc, argv, o)) return Usage("two files to compare are needed");
    } catch (const std::exception& e) {
        return Usage(e.what());
    }
    for (const std::string& f : {o.first, o.second})
        if (!std::filesystem::is_regular_file(f)) return Usage(("no file " + f).c_str());

    // The figures are the offscreen platform's: no display, no compositor in the way.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char runtime[] = "/tmp/tolvane-gui-bench-XXXXXX";
    if (!::mkdtemp(runtime)) return Usage("cannot make a temporary folder");
    if (!std::getenv("XDG_RUNTIME_DIR")) ::setenv("XDG_RUNTIME_DIR", runtime, 1);
    g_standardHandler = qInstallMessageHandler(QuietHandler);
    QApplication application(argc, argv);

    int rc = 0;
    // Scoped, so the window and the document are gone before their settings folder.
    {
        // A settings file of its own: personal settings (font, line window) must not change the
        // figures.
        const SettingsFile settings(std::string(runtime) + "/TOLVANE.INI");
        BenchHost host;
        CMainFrame frame(host, settings);
        CTolvaneDoc* doc = &frame.Document();
        if (!o.font.empty()) doc->SetFont(o.font, o.fontHeight);
        frame.resize(o.width, o.height);
        frame.show();
        bool ready = QTest::qWaitForWindowExposed(&frame);
        if (!ready) std::fprintf(stderr, "gui_bench: the window was never exposed\n");
        frame.View().OnInitialUpdate();
        // The result the view operations work on; the run also fills the page cache.
        QElapsedTimer timer;
        timer.start();
        if (ready && !doc->RunDiff(false, false, false, false, o.first, o.second)) {
            std::fprintf(stderr, "gui_bench: the comparison failed\n");
            ready = false;
        }
        const double firstRun = Ms(timer);
        Drain();

        if (ready) {
            CTolvaneView& view = frame.View();
            const QFontInfo font(view.Font());
            std::printf("gui_bench: %s | %s\n", o.first.c_str(), o.second.c_str());
            std::printf(
                "platform %s, Qt %s; window %dx%d, pane %dx%d (%d rows); font \"%s\" %d px, "
                "line height %d\n",
                qPrintable(QGuiApplication::platformName()), qVersion(), frame.width(),
                frame.height(), view.viewport()->width(), view.viewport()->height(),
                view.viewport()->height() / std::max(1, view.LineHeight()),
                qPrintable(font.family()), font.pixelSize(), view.LineHeight());
            std::printf(
                "result: %d lines, %d differences, %d display rows; first windowed run "
                "%.0f ms; reps %d (runs %d); %u cpus; in-line highlight %s\n\n",
                doc->LineCount(), doc->DifferenceCount(), view.DisplayLineCount(), firstRun, o.reps,
                o.runReps, std::thread::hardware_concurrency(),
                view.InlineHighlight() ? "on" : "off");
            std::fflush(stdout);

            Bench bench(o, *doc, frame);
            bench.RunAll();
            bench.Print(stdout);
            if (!o.tsv.empty()) bench.WriteTsv(o.tsv);
        }
        // A comparison that showed an error leaves figures that mean little.
        if (!ready || host.messages > 0) rc = 1;
        doc->SetModifiedFlag(false);  // no save question as the window goes
    }
    std::filesystem::remove_all(runtime);
    return rc;
}
