#include "engine/ComparisonKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

struct KeyCase {
    KeySwitches switches;
    std::vector<std::string> texts;
    std::vector<std::string> keys;
};

TEST(ComparisonKey, Normalisations) {
    const KeySwitches outer{true, false, false};
    const KeySwitches embedded{false, true, false};
    const KeySwitches both{true, true, false};
    const KeySwitches caseOnly{false, false, true};
    const KeySwitches none{};
    const std::vector<KeyCase> cases = {
        {outer, {"\tabc  "}, {"abc"}},
        {outer, {"a b", "a  b"}, {"a b", "a  b"}},
        {embedded, {"a  b", "a b", "a\tb"}, {"a b", "a b", "a b"}},
        {embedded, {"ab", "a b"}, {"ab", "a b"}},
        {embedded, {"  a", " a"}, {" a", " a"}},
        {embedded, {"a", " a"}, {"a", " a"}},
        {both, {"  a \t b  "}, {"a b"}},
        {outer, {"   ", ""}, {"", ""}},
        {caseOnly, {"ABC", "abc"}, {"abc", "abc"}},
        {caseOnly, {"\xC4"}, {"\xC4"}},
        {embedded, {"a\fb", "a\r\vb"}, {"a b", "a b"}},
        {outer, {"\fa"}, {"\fa"}},
        {none, {" MiXeD\t"}, {" MiXeD\t"}},
        {{true, true, true}, {" \tA\f B\t"}, {"a b"}},
    };
    for (const KeyCase& c : cases) {
        ComparisonKeyBuilder builder(c.switches);
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            SCOPED_TRACE("text '" + c.texts[i] + "'");
            EXPECT_EQ(std::string(builder.MakeComparisonKey(c.texts[i])), c.keys[i]);
        }
    }
}

}  // namespace
}  // namespace tolvane
