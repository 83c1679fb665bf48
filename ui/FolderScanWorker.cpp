#include "ui/FolderScanWorker.h"

#include <QMetaObject>
#include <functional>
#include <optional>
#include <unordered_map>

#include "folder/ContentComparer.h"
#include "folder/EntryReading.h"

namespace tolvane {

// What one scan shares with its threads; a scan cancelled for a new one finishes into its own.
struct FolderScanWorker::Run {
    std::atomic<bool> cancel = false;
    std::mutex mutex;
    std::deque<Report> reports;
    std::size_t takenCount = 0;  // reports taken from the front so far
    // Entries found whose report still waits, by number: the place of that report counted from
    // the first ever queued. Their verdict takes that report's place, so that the window hears
    // of an entry once where it has not heard of it yet.
    std::unordered_map<std::size_t, std::size_t> waitingFound;
    std::optional<ScanOutcome> outcome;  // once the scan has returned
    std::string failure;
    bool told = false;  // Arrived is on its way, and nothing was taken since
    FolderScanWorker* owner = nullptr;

    void Push(Report report, std::optional<ScanOutcome> ended = std::nullopt) {
        bool tell = false;
        {
            std::lock_guard lock(mutex);
            if (ended)
                outcome = ended;
            else
                Queue(std::move(report));
            // The end is told even while an earlier word is on its way: the window then takes
            // what is left at once, without waiting for more to gather.
            tell = !told || ended;
            told = true;
        }
        if (tell && !cancel.load()) {
            FolderScanWorker* to = owner;
            QMetaObject::invokeMethod(
                to, [to] { emit to->Arrived(); }, Qt::QueuedConnection);
        }
    }

    // Under the lock.
    void Queue(Report report) {
        if (report.decided) {
            const auto found = waitingFound.find(report.number);
            if (found != waitingFound.end()) {
                reports[found->second - takenCount] = std::move(report);
                waitingFound.erase(found);
                return;
            }
        } else {
            waitingFound[report.number] = takenCount + reports.size();
        }
        reports.push_back(std::move(report));
    }

    // Under the lock.
    Report TakeFront() {
        Report report = std::move(reports.front());
        reports.pop_front();
        ++takenCount;
        if (!report.decided) waitingFound.erase(report.number);
        return report;
    }
};

namespace {

class QueueSink : public FolderScanSink {
public:
    using Push = std::function<void(FolderScanWorker::Report)>;
    explicit QueueSink(Push push) : push_(std::move(push)) {}

    void Found(std::size_t index, const FolderEntry& entry) override {
        push_({index, false, entry});
    }
    void Decided(std::size_t index, const FolderEntry& entry) override {
        push_({index, true, entry});
    }

private:
    Push push_;
};

}  // namespace

FolderScanWorker::FolderScanWorker(QObject* parent) : QObject(parent) {}

FolderScanWorker::~FolderScanWorker() {
    Retire();
    for (std::thread& thread : threads_)
        thread.join();
}

void FolderScanWorker::Retire() {
    if (run_) run_->cancel.store(true);
    run_.reset();
    running_ = false;
}

void FolderScanWorker::Start(const std::vector<std::string>& roots, const FolderRules& rules) {
    Retire();
    roots_ = roots;
    rules_ = rules;
    run_ = std::make_shared<Run>();
    run_->owner = this;
    running_ = true;
    threads_.emplace_back([run = run_, roots, rules] {
        QueueSink sink([&run](Report report) { run->Push(std::move(report)); });
        std::string failure;
        const ScanOutcome outcome = ScanFolders(roots, rules, sink, &run->cancel, failure);
        {
            std::lock_guard lock(run->mutex);
            run->failure = failure;
        }
        run->Push({}, outcome);
    });
}

void FolderScanWorker::Cancel() {
    if (!running_) return;
    // The cancelled scan's reports are not wanted: it ends at once, and the entries it has
    // told of can still be decided again.
    Retire();
    run_ = std::make_shared<Run>();
    run_->owner = this;
    QMetaObject::invokeMethod(
        this, [this] { emit Finished(ScanOutcome::Cancelled, {}); }, Qt::QueuedConnection);
}

void FolderScanWorker::Refresh(std::size_t number, const FolderEntry& entry) {
    if (!run_) return;
    threads_.emplace_back([run = run_, roots = roots_, switches = rules_.switches, number,
                           fresh = FolderEntry(entry)]() mutable {
        ContentComparer comparer(switches);
        RefreshEntry(fresh, roots, comparer);
        run->Push({number, true, std::move(fresh)});
    });
}

std::vector<FolderScanWorker::Report> FolderScanWorker::Take(std::size_t most) {
    std::vector<Report> taken;
    if (!run_) return taken;
    std::optional<ScanOutcome> ended;
    QString failure;
    {
        std::lock_guard lock(run_->mutex);
        while (!run_->reports.empty() && taken.size() < most)
            taken.push_back(run_->TakeFront());
        if (run_->reports.empty()) {
            run_->told = false;
            if (running_ && run_->outcome) {
                ended = run_->outcome;
                failure = QString::fromStdString(run_->failure);
            }
        }
    }
    if (ended) {
        running_ = false;
        QMetaObject::invokeMethod(
            this, [this, outcome = *ended, failure] { emit Finished(outcome, failure); },
            Qt::QueuedConnection);
    }
    return taken;
}

bool FolderScanWorker::Returned() const {
    if (!run_) return false;
    std::lock_guard lock(run_->mutex);
    return running_ && run_->outcome;
}

bool FolderScanWorker::Waiting() const {
    if (!run_) return false;
    std::lock_guard lock(run_->mutex);
    return !run_->reports.empty() || (running_ && run_->outcome);
}

}  // namespace tolvane
