// Stages cut into parts: the calling thread keeps part 0, nested stages finish, and a part's
// failure reaches the caller only once every part has ended.
#include "engine/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

namespace tolvane {
namespace {

void Spin(int rounds) {
    std::atomic<int> sink{0};
    for (int i = 0; i < rounds; ++i)
        sink.fetch_add(1, std::memory_order_relaxed);
}

TEST(RunParts, TheCallerRunsPartZero) {
    // Part 0 is the one that may report to the window: it must never move to another thread,
    // however quickly the kept threads come for work.
    const std::thread::id caller = std::this_thread::get_id();
    for (int round = 0; round < 300; ++round) {
        std::thread::id ranZero;
        std::vector<std::atomic<int>> ran(8);
        RunParts(8, [&](unsigned part) {
            if (part == 0) ranZero = std::this_thread::get_id();
            Spin(200);
            ran[part].fetch_add(1);
        });
        ASSERT_EQ(ranZero, caller) << "round " << round;
        for (auto& count : ran)
            ASSERT_EQ(count.load(), 1);
    }
}

TEST(RunParts, NestedStagesFinish) {
    std::atomic<int> done{0};
    RunParts(4, [&](unsigned) {
        RunParts(6, [&](unsigned) { RunParts(3, [&](unsigned) { done.fetch_add(1); }); });
    });
    EXPECT_EQ(done.load(), 4 * 6 * 3);
}

TEST(RunParts, AFailureReachesTheCallerAfterEveryPart) {
    std::atomic<int> finished{0};
    EXPECT_THROW(RunParts(8,
                          [&](unsigned part) {
                              if (part == 3) throw std::bad_alloc();
                              Spin(20000);
                              finished.fetch_add(1);
                          }),
                 std::bad_alloc);
    EXPECT_EQ(finished.load(), 7);
}

}  // namespace
}  // namespace tolvane
