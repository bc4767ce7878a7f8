// A child process autosaves in a loop and is killed with SIGKILL at a random moment, over
// and over: every slot file left behind must load (itself or its backup), and a new save
// manager sweeps away the temporary files the killed writers left.  200 kills here;
// LANTERN_SAVE_CRASH_RUNS sets another number (1,000 for a long run).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/storage/storage.h"
#include "game/flow/save_manager.h"
#include "support/headless_fixture.h"

namespace lantern::testing {
namespace {

class SaveCrash : public HeadlessTest {};

[[noreturn]] void AutosaveForever(SaveManager* saves) {
    saves->SaveToSlot(0);
    for (int i = 0;; ++i) {
        saves->CreateNewSave("新冒险 " + std::to_string(i) +
                             std::string(static_cast<size_t>(i % 997), 'x'));
        saves->SaveToSlot(0);
        saves->FlushPendingWrites();
    }
}

TEST_F(SaveCrash, AKilledAutosaveAlwaysLeavesALoadableSlot) {
    const char* runsText = std::getenv("LANTERN_SAVE_CRASH_RUNS");
    const int runs = runsText ? std::atoi(runsText) : 200;
    SaveManager* saves = SaveManager::Create(SceneRoot());
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    for (int run = 0; run < runs; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) AutosaveForever(saves);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!std::filesystem::exists(saves->GetSaveFilePath(0)))
            continue;  // killed before the first
        ASSERT_TRUE(saves->LoadFromSlot(0)) << "run " << run;
        EXPECT_FALSE(Logged("改用备份")) << "an atomic write never leaves a broken file";
    }
    // A restart: the new manager sweeps what the killed writers left.
    saves->GetNode()->Destroy();
    Frames(1);
    SaveManager::Create(SceneRoot());
    for (const auto& entry : std::filesystem::directory_iterator(DataDir() / "Saves"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
}

}  // namespace
}  // namespace lantern::testing
