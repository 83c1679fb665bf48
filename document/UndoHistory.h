// UndoHistory: the steps that changed the current result, in order, with the place the result
// is at among them and the place at which it was last saved. Undo steps back, Redo forward; a
// new step drops the steps that were undone. A new result starts an empty history.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "document/UndoStep.h"

namespace tolvane {

class UndoHistory {
public:
    // An empty history; savedNow tells whether the result as it stands is the saved one.
    void Restart(bool savedNow);
    void Record(UndoStep step);
    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }
    // The step to take back, and the history steps back over it; CanUndo must hold.
    const UndoStep& StepBack();
    // The step to apply again, and the history moves past it; CanRedo must hold.
    const UndoStep& StepForward();
    // The result as it stands now is the saved one.
    void MarkSaved() { saved_ = position_; }
    // No state of the history is the saved one.
    void MarkUnsaved() { saved_.reset(); }
    bool AtSaved() const { return saved_ == position_; }
    std::size_t Size() const { return steps_.size(); }

private:
    std::vector<UndoStep> steps_;
    std::size_t position_ = 0;          // steps_[0, position_) are applied
    std::optional<std::size_t> saved_;  // none: no state of the history was saved
};

}  // namespace tolvane
