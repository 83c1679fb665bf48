// Side by side, a strip over the columns names the file each shows; a merge's middle column is
// the output.
#include <gtest/gtest.h>

#include "ViewFixture.h"

namespace tolvane::testing {
namespace {

using ColumnHeaders = ViewTest;

// Both cases run in the same window, so the merge starts from whatever view the comparison left
// behind.
TEST_F(ColumnHeaders, NameEachColumnsFileOverIt) {
    const struct {
        const char* name;
        bool merge;
        QStringList names;
    } cases[] = {{"a comparison", false, {"a", "b"}},
                 {"a merge", true, {"first", "output", "second"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.merge)
            Merge({"x", "y"}, {"x", "Y"}, {"x", "y", "z"});
        else
            Diff({"x", "y"}, {"x", "Y"});
        EXPECT_TRUE(View().ColumnNames().isEmpty()) << "none in one column";
        Trigger(cmd::kSideBySide);
        EXPECT_EQ(View().ColumnNames(), c.names);
        auto* strip = View().findChild<QWidget*>("ColumnHeaders");
        // An assertion that ends the test here, because the lines below dereference the strip.
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->isVisible());
        EXPECT_LE(strip->geometry().bottom(), View().viewport()->geometry().top())
            << "over the rows, not on them";
        // Each column's part of the strip holds a name's ink.
        const QImage shown = strip->grab().toImage();
        // The background is sampled near the top right corner, so that pixel must stay clear of
        // any name or border.
        const QRgb paper = shown.pixel(shown.width() - 2, 1);
        const int columns = static_cast<int>(c.names.size());
        for (int column = 0; column < columns; ++column) {
            // Multiplying before dividing spreads the rounding: a strip 601 wide with three
            // columns gives 6, 206 and 406.
            const int left = shown.width() * column / columns + 6;
            int ink = 0;
            // The two outermost pixel rows at top and bottom are skipped, so a line along either
            // edge does not count as ink.
            for (int y = 2; y < shown.height() - 2; ++y)
                for (int x = left; x < left + 2 * kCw; ++x)
                    ink += shown.pixel(x, y) != paper;
            EXPECT_GT(ink, 0) << "column " << column;
        }
        // Leaving side by side also restores the single column that the next case's empty-names
        // check relies on.
        Trigger(cmd::kColorByType);
        EXPECT_FALSE(strip->isVisible());
    }
}

}  // namespace
}  // namespace tolvane::testing
