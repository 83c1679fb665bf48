#include <gtest/gtest.h>

#include "support/GuiFixture.h"
#include "ui/ResultsBar.h"

namespace tolvane::testing {
namespace {

using MainFrame = GuiTest;

TEST_F(MainFrame, ResultsBarAfterAComparison) {
    Diff({"a", "b"}, {"a", "c"});
    EXPECT_EQ(frame->Results().conflicts->text(), "N/A");
    EXPECT_EQ(frame->Results().predecessor->text(), "N/A");
}

}  // namespace
}  // namespace tolvane::testing
