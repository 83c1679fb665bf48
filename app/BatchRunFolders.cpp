/*
 * Compares two or three folder trees and turns the outcome into an exit code. RunFolderBatch
 * builds the rules, then either hands over to WriteTreePatch or scans the trees with a
 * ListingSink, which prints and counts the listed entries and passes entries on to a FolderMerge
 * when a merged tree is wanted. The same sink class serves the patch, where it prints nothing and
 * feeds TreePatch. A failure outranks the counts: it gives kFailureExitCode whatever was listed
 * before it.
 */
#include "app/BatchRunFolders.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

#include "app/BatchRun.h"
#include "app/MemoryTuning.h"
#include "folder/FolderListing.h"
#include "folder/FolderMerge.h"
#include "folder/FolderScan.h"
#include "folder/NameFilter.h"
#include "folder/TreePatch.h"

namespace tolvane {
namespace {

// Writes the listing as the entries are decided and counts what the exit code is made of. A
// patch takes the listing's place: the entries go to it instead.
class ListingSink : public FolderScanSink {
public:
    ListingSink(DocumentHost& host, std::FILE* out, FolderMerge* merge, TreePatch* patch)
        : host_(host), out_(out), merge_(merge), patch_(patch) {}

    // An entry that is not listed still goes to the merge or the patch; only printing and counting
    // pass it over. The patch branch must return before the writing below, because a patch run
    // gives the sink a null out_.
    void Decided(std::size_t, const FolderEntry& entry) override {
        if (patch_) {
            patch_->Take(entry);
            if (entry.Listed()) ++lines;
            return;
        }
        if (!entry.Listed()) {
            if (merge_) merge_->Take(entry);
            return;
        }
        const std::string line = ListingLine(entry);
        std::fwrite(line.data(), 1, line.size(), out_);
        ++lines;
        if (entry.status == EntryStatus::Unreadable) {
            // The reason goes after the line, so that the two meet on a terminal.
            std::fflush(out_);
            host_.ShowMessage(entry.reason);
            unreadable = true;
        }
        if (entry.origin == ChangeOrigin::Conflict) ++conflicts;
        if (merge_) merge_->Take(entry);
    }
    // Lines reach a reader as they are found, not once a buffer is full; once nobody reads
    // them (a closed pipe), the scan stops.
    void Paused() override {
        // The error flag of a stream stays set, so ferror also catches a write that failed before
        // this flush.
        if (out_ && (std::fflush(out_) != 0 || std::ferror(out_))) stop.store(true);
    }

    // RunFolderBatch hands its address to ScanFolders, so setting it in Paused asks the running
    // scan to end early.
    std::atomic<bool> stop = false;

    long lines = 0;
    long conflicts = 0;
    bool unreadable = false;

private:
    DocumentHost& host_;
    std::FILE* out_;
    FolderMerge* merge_;
    TreePatch* patch_;
};

// 300 lines give 126. Uncapped, a count of 256 would reach a POSIX parent as 0, since an exit
// status keeps only its low eight bits.
int CappedCount(long count) {
    return static_cast<int>(std::clamp<long>(count, 0, kMaxCountExitCode));
}

// The patch of two folders into the output file, which is written only when every entry could
// be read and compared. Exits as the listing would.
int WriteTreePatch(CTolvaneDoc& doc, const CommandLineOptions& options, const FolderRules& rules) {
    // Two names are relied on below; CheckCommandLine has already refused a unified output for
    // three.
    const std::vector<std::string>& names = options.fileNames;
    DocumentHost& host = doc.Host();
    OutputFile out;
    // Opening comes before the scan, so an output that cannot be opened fails before two whole
    // trees are compared.
    if (!out.Open(*options.outputFile)) {
        host.ShowMessage(out.Error());
        return kFailureExitCode;
    }
    TreePatch patch(doc, {names[0], names[1]}, rules, out);
    ListingSink sink(host, nullptr, nullptr, &patch);
    std::string message;
    if (ScanFolders(names, rules, sink, nullptr, message) == ScanOutcome::Failed) {
        host.ShowMessage(message);
        return kFailureExitCode;
    }
    // Finish has to succeed before Commit is reached; each failure return above Commit leaves the
    // output uncommitted.
    if (!patch.Finish()) return kFailureExitCode;
    if (!out.Commit()) {
        host.ShowMessage(out.Error());
        return kFailureExitCode;
    }
    return CappedCount(sink.lines);
}

}  // namespace

bool FolderRulesOf(const CommandLineOptions& options, const std::vector<std::string>& leftOut,
                   FolderRules& rules, std::string& message) {
    rules.switches = options.switches;
    rules.leftOutNames = leftOut;
    rules.excludes = options.excludes;
    for (const std::string& file : options.excludeFiles) {
        // Patterns from the files join those given on the command line in one list. After a false
        // return the rules are only partly filled and must not be used.
        if (!ReadExcludeFile(file, rules.excludes, message)) return false;
    }
    return true;
}

bool NamesFolders(const std::vector<std::string>& names, bool& folders, std::string& message) {
    const std::string* folder = nullptr;
    const std::string* file = nullptr;
    for (const std::string& name : names) {
        struct stat info {};
        // stat follows symbolic links, so a link to a folder counts as a folder. A name that stat
        // cannot examine counts as a file. With no names at all, folders ends up false.
        const bool isFolder = ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        if (isFolder && !folder) folder = &name;
        if (!isFolder && !file) file = &name;
    }
    if (folder && file) {
        message = "Unable to compare folder " + *folder + " with file " + *file +
                  ": name folders only, or files only";
        return false;
    }
    folders = folder != nullptr;
    return true;
}

int RunFolderBatch(CTolvaneDoc& doc, const CommandLineOptions& options,
                   const std::vector<std::string>& leftOut, std::FILE* out) {
    TuneMemoryForFolders();
    DocumentHost& host = doc.Host();
    const std::vector<std::string>& names = options.fileNames;
    FolderRules rules;
    std::string message;
    if (!FolderRulesOf(options, leftOut, rules, message)) {
        host.ShowMessage(message);
        return kFailureExitCode;
    }
    // The patch goes into one file and is made from two folders, so it has to branch off before
    // the checks below, which demand three.
    if (options.outputFile && options.outputMode == OutputMode::Unified)
        return WriteTreePatch(doc, options, rules);
    // Declared ahead of the sink, which keeps a plain pointer into it during the scan.
    std::optional<FolderMerge> merge;
    if (options.outputFile) {
        if (names.size() != 3) {
            host.ShowMessage("Only a merge of three folders writes an output folder");
            return kFailureExitCode;
        }
        if (options.outputMode != OutputMode::Plain && options.outputMode != OutputMode::Markers) {
            host.ShowMessage(
                "A merged folder is written as plain text (-o) or with conflict markers (-om) "
                "only");
            return kFailureExitCode;
        }
        const std::array<std::string, 3> roots = {names[0], names[1], names[2]};
        if (!PrepareOutputFolder(*options.outputFile, roots, message)) {
            host.ShowMessage(message);
            return kFailureExitCode;
        }
        // The document merges the tree's files, so it needs the labels, style and size before the
        // merge is built. A run on plain files sets them after its run instead.
        GiveMarkerOptions(doc, options);
        merge.emplace(doc, roots, *options.outputFile, options.outputMode, rules);
    }
    ListingSink sink(host, out, merge ? &*merge : nullptr, nullptr);
    // Only Failed ends the run here. A scan cut short by the stop flag goes on to the stream check
    // below, where the error still set on out gives the failure code.
    if (ScanFolders(names, rules, sink, &sink.stop, message) == ScanOutcome::Failed) {
        host.ShowMessage(message);
        return kFailureExitCode;
    }
    if (std::fflush(out) != 0 || std::ferror(out)) {
        host.ShowMessage(std::string("Unable to write to standard output (") +
                         std::strerror(errno) + ")");
        return kFailureExitCode;
    }
    // One unreadable entry among five differences gives 127, not 5 or 6, so a caller cannot take
    // an incomplete comparison for a full one.
    if (sink.unreadable || (merge && merge->Failed())) return kFailureExitCode;
    if (merge) return CappedCount(merge->Conflicts());
    // Two folders count every listed line. Three folders count conflicts only: nine changed
    // entries, two of them in conflict, exit with 2.
    return CappedCount(names.size() == 2 ? sink.lines : sink.conflicts);
}

}  // namespace tolvane
