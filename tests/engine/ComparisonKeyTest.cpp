/*
 * Compares each produced key with the expected one exactly, carrying on after a mismatch so that
 * one run reports every wrong text.
 */
#include "engine/ComparisonKey.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ComparisonKeyCases.h"

namespace tolvane {
namespace {

TEST(ComparisonKey, Normalisations) {
    for (const testing::KeyCase& c : testing::kKeyCases) {
        // Declared outside the inner loop so that state left over from "ab" could show up in the
        // key of "a b" after it.
        ComparisonKeyBuilder builder(c.switches);
        for (const testing::KeyExample& example : c.examples) {
            SCOPED_TRACE("text '" + example.text + "'");
            EXPECT_EQ(std::string(builder.MakeComparisonKey(example.text)), example.key);
        }
    }
}

}  // namespace
}  // namespace tolvane
