// The comparison engine's edge cases: pairs of files and the conditional text each must give.
// The comparison test runs them through the engine, the differential test through the
// reference engine and the engine both.
#pragma once

#include <string>
#include <vector>

namespace tolvane::testing {

// The marker lines as they must read, written out rather than taken from the engine.
inline const std::string kIfNDef = "#ifndef __TOLVANE__";
inline const std::string kIfDef = "#ifdef __TOLVANE__";
inline const std::string kElse = "#else /* __TOLVANE__ */";
inline const std::string kEndIf = "#endif /* not __TOLVANE__ */";

// The work-harder settings a case holds for.
enum class Harder { Either, Off, On };

inline std::vector<bool> WorkHarderSettings(Harder harder) {
    switch (harder) {
        case Harder::Off:
            return {false};
        case Harder::On:
            return {true};
        case Harder::Either:
            break;
    }
    return {false, true};
}

struct EngineEdgeCase {
    const char* name;
    std::vector<std::string> first;
    std::vector<std::string> second;
    Harder harder;
    std::vector<std::string> expected;
};

inline const std::vector<EngineEdgeCase> kEngineEdgeCases = {
    {"both empty", {}, {}, Harder::Either, {}},
    {"identical", {"A", "B", "C"}, {"A", "B", "C"}, Harder::Either, {"A", "B", "C"}},
    {"only added", {}, {"A", "B"}, Harder::Either, {kIfDef, "A", "B", kEndIf}},
    {"only deleted", {"A", "B"}, {}, Harder::Either, {kIfNDef, "A", "B", kEndIf}},
    {"one changed",
     {"A", "B", "C"},
     {"A", "X", "C"},
     Harder::Either,
     {"A", kIfNDef, "B", kElse, "X", kEndIf, "C"}},
    {"all changed",
     {"A", "B"},
     {"X", "Y"},
     Harder::Either,
     {kIfNDef, "A", "B", kElse, "X", "Y", kEndIf}},
    {"swapped",
     {"A", "B"},
     {"B", "A"},
     Harder::Either,
     {kIfDef, "B", kEndIf, "A", kIfNDef, "B", kEndIf}},
    {"repeat added", {"A", "B"}, {"A", "B", "B"}, Harder::Off, {"A", "B", kIfDef, "B", kEndIf}},
    {"repeat added, work harder",
     {"A", "B"},
     {"A", "B", "B"},
     Harder::On,
     {"A", kIfDef, "B", kEndIf, "B"}},
    // Marker-like input is written unchanged.
    {"marker-like line",
     {kIfNDef, "A"},
     {kIfNDef, "B"},
     Harder::Either,
     {kIfNDef, kIfNDef, "A", kElse, "B", kEndIf}},
};

}  // namespace tolvane::testing
