// FolderScanWorker: a folder comparison's scan on a thread of its own, so that the window goes
// on answering while it runs. What the scan finds and decides is kept in order until the window
// takes it, a slice at a time; Arrived says there is something to take, once until it is
// taken. A new scan, or the end of the worker, cancels the one before; the worker's end waits
// for its threads.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "folder/FolderEntry.h"
#include "folder/FolderRules.h"
#include "folder/FolderScan.h"

namespace tolvane {

class FolderScanWorker : public QObject {
    Q_OBJECT

public:
    struct Report {
        std::size_t number = 0;  // in walk order
        bool decided = false;    // else just found
        FolderEntry entry;
    };

    explicit FolderScanWorker(QObject* parent = nullptr);
    ~FolderScanWorker() override;

    void Start(const std::vector<std::string>& roots, const FolderRules& rules);
    // Asks the scan to stop; Finished follows soon, with Cancelled.
    void Cancel();
    bool Running() const { return running_; }
    // Decides an entry of the current scan again from its files on disk, off this thread; the
    // verdict comes as a decided report.
    void Refresh(std::size_t number, const FolderEntry& entry);

    // Up to most reports, the oldest first.
    std::vector<Report> Take(std::size_t most);
    // Whether a report waits, or the end of the scan does.
    bool Waiting() const;
    // Whether the scan has returned while some of its reports, or its end, are still to take.
    bool Returned() const;

signals:
    void Arrived();
    // The scan has ended and every report of it has been taken.
    void Finished(tolvane::ScanOutcome outcome, const QString& failure);

private:
    struct Run;
    void Retire();

    std::shared_ptr<Run> run_;
    std::vector<std::thread> threads_;
    std::vector<std::string> roots_;
    FolderRules rules_;
    bool running_ = false;
};

}  // namespace tolvane
