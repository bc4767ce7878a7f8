/*
 * Gives each test a fresh runtime, resets the process-wide state around it, and then drives frames
 * by hand. SetUp builds the runtime that the other helpers use, so it must run first. Click and
 * LabelText look nodes up by path and record a test failure, without ending the test, when they
 * find nothing usable.
 */
#include "support/headless_fixture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/main_thread_queue.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_router.h"

namespace lantern::testing {

void HeadlessTest::SetUp() {
    Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
    PointerRouter::Cancel();
    PointerRouter::EndHover();
    hook_ = std::make_unique<ScopedLogHook>([this](const LogLine& line) { logs_.push_back(line); });
    Storage::SetDataDir(dataDir_.Path());
    Storage::SetContentRoot(LANTERN_CONTENT_DIR);
    MainThreadQueue::Clear();
    runtime_ = std::make_unique<Runtime>();
}

void HeadlessTest::TearDown() {
    // The runtime goes while the log hook still listens. Reads are waited for before the queue is
    // cleared, so anything they post is dropped too. The hook must go here: it writes to logs_,
    // which is declared after it and would be destroyed first.
    runtime_.reset();
    random_.reset();
    Storage::WaitForPendingReads();
    MainThreadQueue::Clear();
    hook_.reset();
}

void HeadlessTest::ScriptRandom(std::vector<float> values, std::vector<int> integers) {
    // Ends the old scope first; assignment alone would build the new one while the old still
    // stood.
    random_.reset();
    random_ = std::make_unique<ScopedRandomSource>(
        std::make_unique<SequenceRandom>(std::move(values), std::move(integers)));
}

void HeadlessTest::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        runtime_->RunFrame(kStep);
        Input::EndFrame();
    }
}

void HeadlessTest::RunSeconds(double seconds) {
    // Whole frames; a fraction of a frame counts as one more.
    int frames = static_cast<int>(std::ceil(seconds / kStep - 1e-6));
    Frames(frames);
}

int HeadlessTest::IdleSeconds(double seconds) {
    int frames = 0;
    for (double left = seconds; left > 1e-6; ++frames) {
        const double until = runtime_->SecondsUntilFrameNeeded();
        // With a wait that stays at 0.4, one second passes as 0.4, 0.4 and 0.2: three frames. A
        // wait of zero or less takes a normal step, which may overrun the time left by under one
        // frame.
        const double step = until <= 0 ? kStep : std::min(until, left);
        runtime_->RunFrame(static_cast<float>(step));
        Input::EndFrame();
        left -= step;
    }
    return frames;
}

bool HeadlessTest::Logged(std::string_view text) const {
    for (auto& line : logs_) {
        if (line.message.find(text) != std::string::npos) return true;
    }
    return false;
}

bool HeadlessTest::LoggedAtLeast(LogLevel level) const {
    for (auto& line : logs_) {
        if (line.level >= level) return true;
    }
    return false;
}

bool HeadlessTest::Click(std::string_view path) {
    Node* node = Find(path);
    if (!node) {
        ADD_FAILURE() << "no node at " << path;
        return false;
    }
    if (!node->ActiveInHierarchy()) {
        ADD_FAILURE() << path << " is inactive";
        return false;
    }
    auto* button = node->GetComponent<Button>();
    if (!button) {
        ADD_FAILURE() << path << " has no Button";
        return false;
    }
    if (!button->IsInteractable()) {
        ADD_FAILURE() << "the button at " << path << " is not interactable";
        return false;
    }
    // May return false with no failure recorded here: that result is the button's own.
    return button->Click();
}

std::string HeadlessTest::LabelText(std::string_view path) {
    Node* node = Find(path);
    auto* label = node ? node->GetComponent<Label>() : nullptr;
    if (!label) {
        ADD_FAILURE() << "no Label at " << path;
        return {};
    }
    return label->text();
}

void HeadlessTest::TapAt(float x, float y) {
    PointerRouter::Tap({x, y});
}

}  // namespace lantern::testing
