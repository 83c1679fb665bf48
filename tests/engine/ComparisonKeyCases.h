// Comparison keys under the text switches: texts and the key each must give. The key test runs
// each group through one reused key builder, the differential test each text through the
// reference engine and a fresh builder.
#pragma once

#include <string>
#include <vector>

#include "engine/ComparisonOptions.h"

namespace tolvane::testing {

struct KeyExample {
    std::string text;
    std::string key;
};

struct KeyCase {
    KeySwitches switches;
    std::vector<KeyExample> examples;
};

namespace keyswitches {
inline constexpr KeySwitches kNone{};
inline constexpr KeySwitches kOuter{true, false, false};
inline constexpr KeySwitches kEmbedded{false, true, false};
inline constexpr KeySwitches kBoth{true, true, false};
inline constexpr KeySwitches kCase{false, false, true};
inline constexpr KeySwitches kAll{true, true, true};
}  // namespace keyswitches

inline const std::vector<KeyCase> kKeyCases = {
    {keyswitches::kNone, {{" MiXeD\t", " MiXeD\t"}, {" A\tb ", " A\tb "}}},
    {keyswitches::kOuter, {{"\tabc  ", "abc"}}},
    {keyswitches::kOuter, {{"a b", "a b"}, {"a  b", "a  b"}}},
    {keyswitches::kEmbedded, {{"a  b", "a b"}, {"a b", "a b"}, {"a\tb", "a b"}}},
    {keyswitches::kEmbedded, {{"ab", "ab"}, {"a b", "a b"}}},
    {keyswitches::kEmbedded, {{"  a", " a"}, {" a", " a"}}},
    {keyswitches::kEmbedded, {{"a", "a"}, {" a", " a"}}},
    {keyswitches::kBoth, {{"  a \t b  ", "a b"}}},
    {keyswitches::kOuter, {{"   ", ""}, {"", ""}}},
    {keyswitches::kCase, {{"ABC", "abc"}, {"abc", "abc"}}},
    // A byte above the ASCII range is neither white space nor a letter.
    {keyswitches::kCase, {{"\xC4", "\xC4"}}},
    {keyswitches::kEmbedded,
     {{"\xA0"
       "a",
       "\xA0"
       "a"}}},
    {keyswitches::kEmbedded, {{"a\fb", "a b"}, {"a\r\vb", "a b"}, {"a\r\v\fb", "a b"}}},
    // A form feed is white space to the embedded switch only.
    {keyswitches::kOuter, {{"\fa", "\fa"}, {"\fa\f", "\fa\f"}}},
    {keyswitches::kBoth, {{"\fa\f", " a "}}},
    {keyswitches::kAll, {{" \tA\f B\t", "a b"}, {" \tA  B\t", "a b"}}},
};

}  // namespace tolvane::testing
