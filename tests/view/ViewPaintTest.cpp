#include <gtest/gtest.h>

#include "support/GuiFixture.h"

namespace tolvane::testing {
namespace {

using ViewPaint = GuiTest;

TEST_F(ViewPaint, FontMetricsAreKnown) {
    Diff({"a"}, {"b"});
    EXPECT_EQ(View().CharWidth(), 8);
    EXPECT_GT(View().LineHeight(), 0);
}

}  // namespace
}  // namespace tolvane::testing
