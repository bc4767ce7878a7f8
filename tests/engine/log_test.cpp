/*
 * Logs one line at each of four levels under a ScopedLogHook and checks what it caught, with
 * nothing arriving after its scope.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <vector>

namespace lantern {

TEST(Log, HookSeesEveryLineWithLevelAndTrace) {
    std::vector<LogLine> seen;
    Log::SetStandardError(false);
    {
        ScopedLogHook hook([&](const LogLine& line) { seen.push_back(line); });
        Log::Info("a");
        Log::Warning("b");
        Log::Error("c");
        Log::Exception("d", "at frame 1");
    }
    Log::Info("after the hook is gone");
    // Restored before the ASSERT, which can leave the test early.
    Log::SetStandardError(true);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].level, LogLevel::Warning);
    EXPECT_EQ(seen[2].message, "c");
    EXPECT_EQ(seen[3].stackTrace, "at frame 1");
}

}  // namespace lantern
