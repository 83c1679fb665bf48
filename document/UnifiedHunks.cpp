#include "document/UnifiedHunks.h"

namespace tolvane {
namespace {

constexpr std::string_view kNoNewline = "\\ No newline at end of file\n";

// "start,count" of a hunk's side as GNU diff writes it: the count is left out when it is 1, and
// an empty side names the line before it.
std::string Range(std::size_t start, std::size_t count) {
    if (count == 0) return std::to_string(start - 1) + ",0";
    if (count == 1) return std::to_string(start);
    return std::to_string(start) + "," + std::to_string(count);
}

}  // namespace

UnifiedHunks::UnifiedHunks(std::size_t context, std::function<bool(std::string_view)> write)
    : context_(context), write_(std::move(write)) {}

void UnifiedHunks::Put(std::string& to, char sign, const PatchLine& line) {
    to += sign;
    to += line.mark;
    to += line.text;
    if (line.end == LineEnd::None) {
        to += '\n';
        to += kNoNewline;
    } else {
        to += LineEndBytes(line.end);
    }
}

void UnifiedHunks::Context(const PatchLine& line) {
    ++nextFirst_;
    ++nextSecond_;
    if (open_) {
        EndChanges();
        ++sinceChange_;
        if (sinceChange_ <= context_) {
            Put(body_, ' ', line);
        } else if (sinceChange_ > 2 * context_) {
            Close();
        }
    }
    if (recent_.size() < context_) {
        recent_.push_back(line);
    } else if (context_ > 0) {
        recent_[recentStart_] = line;
        if (++recentStart_ == recent_.size()) recentStart_ = 0;
    }
}

// Before a change: opens a hunk with the context before it, or takes into the open hunk the
// context held back since its last change.
void UnifiedHunks::Begin() {
    if (!open_) {
        open_ = true;
        firstStart_ = nextFirst_ - recent_.size();
        secondStart_ = nextSecond_ - recent_.size();
        for (std::size_t i = 0; i < recent_.size(); ++i)
            Put(body_, ' ', Recent(i));
    } else if (sinceChange_ > context_) {
        for (std::size_t i = recent_.size() - (sinceChange_ - context_); i < recent_.size(); ++i)
            Put(body_, ' ', Recent(i));
    }
    sinceChange_ = 0;
}

void UnifiedHunks::Removed(const PatchLine& line) {
    Begin();
    Put(removed_, '-', line);
    ++nextFirst_;
}

void UnifiedHunks::Added(const PatchLine& line) {
    Begin();
    Put(added_, '+', line);
    ++nextSecond_;
}

void UnifiedHunks::Pass(bool first, bool second) {
    nextFirst_ += first;
    nextSecond_ += second;
}

void UnifiedHunks::Open() {
    if (open_) return;
    recent_.clear();
    recentStart_ = 0;
    Begin();
}

void UnifiedHunks::EndChanges() {
    body_ += removed_;
    body_ += added_;
    removed_.clear();
    added_.clear();
}

void UnifiedHunks::Close() {
    EndChanges();
    // The lines of context written after the last change, up to `context` of them.
    const std::size_t after = std::min(sinceChange_, context_);
    const std::size_t firstEnd = nextFirst_ - (sinceChange_ - after);
    const std::size_t secondEnd = nextSecond_ - (sinceChange_ - after);
    const std::string header = "@@ -" + Range(firstStart_, firstEnd - firstStart_) + " +" +
                               Range(secondStart_, secondEnd - secondStart_) + " @@\n";
    written_ = written_ && write_(header) && write_(body_);
    body_.clear();
    open_ = false;
}

bool UnifiedHunks::Finish() {
    if (open_) Close();
    return written_;
}

}  // namespace tolvane
