#pragma once
// Runs the engine without a window or sound: a fresh runtime per test, a fixed
// 60 fps step, log capture and helpers to reach nodes by path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "support/temp_folder.h"

namespace lantern::testing {

class HeadlessTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Advance the engine by whole frames or by (at least) so much game time.
    void Frames(int count);
    void RunSeconds(double seconds);
    // Lets `seconds` of game time pass as the real-time loop does when no input comes:
    // a frame only when the runtime says one is needed (each as long as the wait before
    // it), so what it would have missed asleep is missed here too.  Returns the frames run.
    int IdleSeconds(double seconds);

    Node* SceneRoot() const { return runtime_->SceneRoot(); }
    Node* Find(std::string_view path) const { return runtime_->FindNode(path); }
    Node* MakeNode(std::string name) { return SceneRoot()->AddChild(std::move(name)); }

    // Captured log lines, and whether one contains `text`.
    const std::vector<LogLine>& Logs() const { return logs_; }
    bool Logged(std::string_view text) const;
    bool LoggedAtLeast(LogLevel level) const;

    Runtime& runtime() { return *runtime_; }

    // Replaces the process-wide random generator for the rest of the test: draws
    // come from `values` in turn (starting over when they run out).
    void ScriptRandom(std::vector<float> values, std::vector<int> integers = {});
    // The private writable folder of this test, fresh and empty at the start.
    const std::filesystem::path& DataDir() const { return dataDir_.Path(); }

    // ---- UI, as a player would use it
    // Clicks the Button at `path`; fails the test (and returns false) when the node is
    // missing, inactive, has no button or the button is not interactable.
    bool Click(std::string_view path);
    // The text of the Label at `path` (as set, tags included); fails when there is none.
    std::string LabelText(std::string_view path);
    // Pointer down and up at a screen point (the 1920×1080 canvas by default).
    void TapAt(float x, float y);

private:
    TempFolder dataDir_;
    std::unique_ptr<ScopedRandomSource> random_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<ScopedLogHook> hook_;
    std::vector<LogLine> logs_;
};

}  // namespace lantern::testing
