#include "document/UndoHistory.h"

namespace tolvane {

void UndoHistory::Restart(bool savedNow) {
    steps_.clear();
    position_ = 0;
    saved_ = savedNow ? std::optional<std::size_t>(0) : std::nullopt;
}

void UndoHistory::Record(UndoStep step) {
    steps_.resize(position_);
    // The saved state was among the steps just dropped: it can no longer be reached.
    if (saved_ && *saved_ > position_) saved_.reset();
    steps_.push_back(std::move(step));
    ++position_;
}

const UndoStep& UndoHistory::StepBack() {
    return steps_[--position_];
}

const UndoStep& UndoHistory::StepForward() {
    return steps_[position_++];
}

}  // namespace tolvane
