#include "engine/ThresholdWords.h"

#include <algorithm>

#include "engine/ClassBands.h"

namespace tolvane {
namespace {

// Segments the chain is traced back through, per level of replay, and the words of threshold
// bits kept per line at the last level around the chain's current line.
constexpr std::uint32_t kTraceBranches = 32;
constexpr std::int64_t kTraceWindow = 64;

// The members of one class within low..high.
std::span<const std::uint32_t> MembersWithin(std::span<const std::uint32_t> members,
                                             std::int64_t low, std::int64_t high) {
    auto below = [](std::uint32_t line, std::int64_t value) { return line < value; };
    const auto from = std::lower_bound(members.begin(), members.end(), low, below);
    const auto to = std::lower_bound(from, members.end(), high + 1, below);
    return {from, to};
}

}  // namespace

// The members of the largest classes are kept as bits: at most 64 classes hold as many members
// as there are words of lines, so this takes no more than a word per line.
ThresholdWords::ThresholdWords(const LineClasses& classes, std::uint32_t firstCount,
                               std::uint32_t secondCount, std::int64_t halfWidth)
    : classes_(classes),
      firstCount_(firstCount),
      secondCount_(secondCount),
      halfWidth_(halfWidth),
      thresholds_(firstCount, false),
      fullWords_(thresholds_.Words().size() / 64 + 1, 0),
      lineWords_((static_cast<std::size_t>(firstCount) + 63) / 64),
      denseStart_(classes.ClassCount(), -1),
      matchBits_(lineWords_, 0) {
    for (std::size_t c = 0; c < classes_.ClassCount(); ++c) {
        const std::span<const std::uint32_t> members =
            classes_.Members(static_cast<std::int32_t>(c));
        if (members.size() < lineWords_) continue;
        denseStart_[c] = static_cast<std::int64_t>(denseBits_.size());
        denseBits_.resize(denseBits_.size() + lineWords_, 0);
        std::uint64_t* bits = denseBits_.data() + denseStart_[c];
        for (std::uint32_t line : members)
            bits[line >> 6] |= std::uint64_t{1} << (line & 63);
    }
}

bool ThresholdWords::Run(LinePolls& polls, std::int64_t polledThrough) {
    const std::uint32_t segment =
        std::max<std::uint32_t>(1, (secondCount_ + kTraceBranches - 1) / kTraceBranches);
    std::vector<Checkpoint> starts;
    for (std::uint32_t j = 0; j < secondCount_; ++j) {
        if (j % segment == 0) starts.push_back(Save(j));
        if (static_cast<std::int64_t>(j) > polledThrough && !polls.Poll(j)) return false;
        ApplyRow(j);
    }
    ChainTrace trace;
    trace.line = top_;
    trace.row = static_cast<std::int64_t>(secondCount_) - 1;
    for (std::size_t s = starts.size(); s-- > 0 && trace.line >= 0;) {
        const auto from = static_cast<std::uint32_t>(s) * segment;
        TraceSegment(from, std::min(secondCount_, from + segment), starts[s], trace);
    }
    chain_.assign(trace.chain.rbegin(), trace.chain.rend());
    return true;
}

void ThresholdWords::RecordTops(std::span<std::int32_t> tops) {
    for (std::uint32_t j = 0; j < secondCount_; ++j) {
        tops[j] = top_;
        ApplyRow(j);
    }
}

ThresholdWords::Checkpoint ThresholdWords::Save(std::uint32_t j) const {
    Checkpoint checkpoint;
    const std::int64_t low = std::max<std::int64_t>(0, static_cast<std::int64_t>(j) - halfWidth_);
    checkpoint.first = static_cast<std::size_t>(low >> 6);
    checkpoint.top = top_;
    if (top_ >= 0 && static_cast<std::size_t>(top_ >> 6) >= checkpoint.first) {
        const std::vector<std::uint64_t>& words = thresholds_.Words();
        checkpoint.words.assign(words.begin() + static_cast<std::ptrdiff_t>(checkpoint.first),
                                words.begin() + (top_ >> 6) + 1);
    }
    return checkpoint;
}

// Puts the thresholds back as they were at a checkpoint. The lines replayed from it, and any
// replayed before, lie at or after its line, so the words below its first one are as every
// replay found them; above it the words that earlier replays filled are emptied.
void ThresholdWords::Restore(const Checkpoint& checkpoint) {
    std::vector<std::uint64_t>& words = thresholds_.Words();
    if (words.empty()) return;
    const std::size_t end = checkpoint.first + checkpoint.words.size();
    const std::size_t filled = top_ >= 0 ? static_cast<std::size_t>(top_ >> 6) + 1 : 0;
    std::copy(checkpoint.words.begin(), checkpoint.words.end(),
              words.begin() + static_cast<std::ptrdiff_t>(checkpoint.first));
    for (std::size_t w = end; w < filled; ++w)
        words[w] = 0;
    const std::size_t last = std::max(end, filled);
    if (last > checkpoint.first) MarkStale(checkpoint.first, last - 1);
    for (std::size_t w = checkpoint.first; w < last; ++w)
        NoteFull(w);
    top_ = checkpoint.top;
}

// Sets or clears one line's threshold bit, keeping the summaries and its word's fullness.
void ThresholdWords::SetThresholdBit(std::size_t line, bool set) {
    if (set)
        thresholds_.Set(line);
    else
        thresholds_.Clear(line);
    NoteFull(line >> 6);
}

void ThresholdWords::NoteFull(std::size_t word) {
    const std::uint64_t bit = std::uint64_t{1} << (word & 63);
    std::uint64_t& full = fullWords_[word >> 6];
    full = thresholds_.Words()[word] == kAllOnes ? full | bit : full & ~bit;
}

// Lines applied by words leave their summaries to be made when next read: a run of such lines
// then costs one summary of the words they touched, not one per line.
void ThresholdWords::MarkStale(std::size_t first, std::size_t last) {
    if (staleFirst_ > staleLast_) {
        staleFirst_ = first;
        staleLast_ = last;
    } else {
        staleFirst_ = std::min(staleFirst_, first);
        staleLast_ = std::max(staleLast_, last);
    }
}

const SummaryBits& ThresholdWords::Summarized() {
    if (staleFirst_ <= staleLast_) {
        thresholds_.Summarize(staleFirst_, staleLast_);
        staleFirst_ = 1;
        staleLast_ = 0;
    }
    return thresholds_;
}

// Applies second-file line j to the thresholds: by words where its members fill the band
// below the last threshold, member by member where they are few.
void ThresholdWords::ApplyRow(std::uint32_t j) {
    const std::int32_t cls = classes_.ClassOfSecond(j);
    if (cls == LineClasses::kNoClass) return;
    const std::int64_t low = std::max<std::int64_t>(0, static_cast<std::int64_t>(j) - halfWidth_);
    const std::int64_t high = std::min<std::int64_t>(static_cast<std::int64_t>(firstCount_) - 1,
                                                     static_cast<std::int64_t>(j) + halfWidth_);
    if (low > high) return;
    const std::span<const std::uint32_t> band = MembersWithin(classes_.Members(cls), low, high);
    if (band.empty()) return;
    const std::int64_t words = top_ >= low ? (top_ >> 6) - (low >> 6) + 1 : 0;
    if (denseStart_[static_cast<std::size_t>(cls)] >= 0 ||
        static_cast<std::int64_t>(band.size()) * 16 >= words)
        ApplyRowByWords(band, cls, low, high);
    else
        ApplyRowByMembers(band);
}

void ThresholdWords::ApplyRowByWords(std::span<const std::uint32_t> band, std::int32_t cls,
                                     std::int64_t low, std::int64_t high) {
    const std::int32_t top = top_;
    if (top >= low) {
        std::vector<std::uint64_t>& words = thresholds_.Words();
        const auto first = static_cast<std::size_t>(low >> 6);
        const auto last = static_cast<std::size_t>(top >> 6);
        const std::int64_t dense = denseStart_[static_cast<std::size_t>(cls)];
        const std::uint64_t* members = dense >= 0 ? denseBits_.data() + dense : matchBits_.data();
        const std::int64_t reach = static_cast<std::int64_t>(last) * 64 + 63;
        if (dense < 0) {
            for (std::uint32_t line : band) {
                if (line > reach) break;
                matchBits_[line >> 6] |= std::uint64_t{1} << (line & 63);
            }
        }
        // Below the band nothing can close the interval that reaches into its first word, so
        // that interval starts, as far as the word goes, at its first line: one is subtracted
        // there whether a threshold lies just below, further below, or none (line 0).
        std::uint64_t carry = 1;
        std::uint64_t borrow = 0;
        const auto highWord = static_cast<std::size_t>(high >> 6);
        for (std::size_t w = first; w <= last;) {
            const std::size_t group = w >> 6;
            // Which words are all thresholds, 64 at a time: such a word stays as it is when
            // one is subtracted at its first line, and passes that on, every interval in it
            // being one line long. Whole groups of them are passed over.
            std::uint64_t groupFull = fullWords_[group];
            const std::uint64_t before = (w & 63) == 0 ? 0 : AtAndBelow((w & 63) - 1);
            if ((carry ^ borrow) == 1 && (groupFull | before) == kAllOnes) {
                std::size_t next = group + 1;
                while (next <= last >> 6 && fullWords_[next] == kAllOnes)
                    ++next;
                w = next * 64;
                carry = 1;
                borrow = 0;
                continue;
            }
            for (const std::size_t end = std::min(last, group * 64 + 63); w <= end; ++w) {
                std::uint64_t match = members[w];
                if (w == first) match &= kAllOnes << (low & 63);
                if (w == highWord) match &= AtAndBelow(high & 63);
                const std::uint64_t thresholds = words[w];
                const std::uint64_t x = match | thresholds;
                const std::uint64_t y = (thresholds << 1) | carry;
                carry = thresholds >> 63;
                std::uint64_t result;
                const bool borrowed = __builtin_sub_overflow(x, y, &result);
                borrow = static_cast<std::uint64_t>(
                    borrowed | __builtin_sub_overflow(result, borrow, &result));
                const std::uint64_t updated = x & (result ^ x);
                words[w] = updated;
                const std::uint64_t bit = std::uint64_t{1} << (w & 63);
                groupFull = updated == kAllOnes ? groupFull | bit : groupFull & ~bit;
            }
            fullWords_[group] = groupFull;
        }
        if (dense < 0) {
            for (std::uint32_t line : band) {
                if (line > reach) break;
                matchBits_[line >> 6] = 0;
            }
        }
        MarkStale(first, last);
    }
    // Above the last threshold the smallest member becomes the next one; else the last may
    // have given way to a member of its interval, which lies in the words just worked.
    const auto above =
        std::upper_bound(band.begin(), band.end(), top,
                         [](std::int64_t value, std::uint32_t line) { return value < line; });
    if (above != band.end()) {
        top_ = static_cast<std::int32_t>(*above);
        SetThresholdBit(*above, true);
    } else {
        top_ = static_cast<std::int32_t>(PreviousSetIn(thresholds_.Words().data(), top));
    }
}

void ThresholdWords::ApplyRowByMembers(std::span<const std::uint32_t> band) {
    Summarized();
    auto p = static_cast<std::int64_t>(band.size()) - 1;
    while (p >= 0) {
        const std::int64_t i = band[static_cast<std::size_t>(p)];
        const std::int64_t low = i > top_ ? top_ : thresholds_.PreviousSet(i, 0);
        if (low == i) {
            --p;
            continue;
        }
        const std::size_t a = FirstAbove(band, static_cast<std::size_t>(p), low);
        const std::uint32_t line = band[a];
        if (i < top_) {
            const std::int64_t closing = thresholds_.NextSet(i + 1, top_ + 1);
            SetThresholdBit(static_cast<std::size_t>(closing), false);
            if (closing == top_) top_ = static_cast<std::int32_t>(line);
        } else {
            top_ = static_cast<std::int32_t>(line);
        }
        SetThresholdBit(line, true);
        p = static_cast<std::int64_t>(a) - 1;
    }
}

// Traces the chain back through second-file lines from..to - 1, given the thresholds before
// line from: replays them once, keeping checkpoints for kTraceBranches smaller segments, and
// traces those from the last.
void ThresholdWords::TraceSegment(std::uint32_t from, std::uint32_t to, const Checkpoint& start,
                                  ChainTrace& trace) {
    if (to - from <= kTraceBranches) {
        TraceRows(from, start, trace);
        return;
    }
    const std::uint32_t segment = (to - from + kTraceBranches - 1) / kTraceBranches;
    Restore(start);
    std::vector<Checkpoint> starts;
    for (std::uint32_t j = from; j < to; ++j) {
        if ((j - from) % segment == 0) starts.push_back(Save(j));
        ApplyRow(j);
    }
    for (std::size_t s = starts.size(); s-- > 0 && trace.line >= 0;) {
        const std::uint32_t begin = from + static_cast<std::uint32_t>(s) * segment;
        TraceSegment(begin, std::min(to, begin + segment), starts[s], trace);
    }
}

// The last level: replays lines from up to the trace's row keeping, before each, the words of
// thresholds around the chain's current line, and walks them back. A predecessor below those
// words is found on a replay of its own, and the words are then taken around it.
void ThresholdWords::TraceRows(std::uint32_t from, const Checkpoint& start, ChainTrace& trace) {
    std::vector<std::uint64_t> kept;
    while (trace.line >= 0 && trace.row >= from) {
        const auto last = static_cast<std::uint32_t>(trace.row);
        const std::int64_t highWord = trace.line >> 6;
        const std::int64_t lowWord = std::max<std::int64_t>(0, highWord - kTraceWindow + 1);
        const auto width = static_cast<std::size_t>(highWord - lowWord + 1);
        kept.resize((last - from + 1) * width);
        Restore(start);
        for (std::uint32_t j = from; j <= last; ++j) {
            std::copy_n(thresholds_.Words().begin() + lowWord, width,
                        kept.begin() + (j - from) * width);
            ApplyRow(j);
        }
        bool beyond = false;
        for (std::int64_t j = last; j >= from && !beyond; --j) {
            const std::uint64_t* before = kept.data() + (j - from) * width;
            const std::int64_t at = trace.line - lowWord * 64;
            trace.row = j - 1;
            if ((before[at >> 6] >> (at & 63) & 1) != 0) continue;  // on already: made earlier
            trace.chain.push_back(
                {static_cast<std::uint32_t>(trace.line), static_cast<std::uint32_t>(j)});
            const std::int64_t below = PreviousSetIn(before, at - 1);
            if (below >= 0) {
                trace.line = static_cast<std::int32_t>(lowWord * 64 + below);
            } else if (lowWord == 0) {
                trace.line = -1;  // no threshold below: the chain is whole
                return;
            } else {
                Restore(start);
                for (std::uint32_t x = from; x < j; ++x)
                    ApplyRow(x);
                trace.line = static_cast<std::int32_t>(Summarized().PreviousSet(trace.line - 1, 0));
                beyond = true;
            }
        }
    }
}

}  // namespace tolvane
