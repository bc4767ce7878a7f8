#include "support/headless_fixture.h"

#include <cmath>

#include "engine/core/main_thread_queue.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"

namespace lantern::testing {

void HeadlessTest::SetUp() {
    hook_ = std::make_unique<ScopedLogHook>([this](const LogLine& line) { logs_.push_back(line); });
    Storage::SetDataDir(dataDir_.Path());
    Storage::SetContentRoot(LANTERN_CONTENT_DIR);
    MainThreadQueue::Clear();
    runtime_ = std::make_unique<Runtime>();
}

void HeadlessTest::TearDown() {
    runtime_.reset();
    random_.reset();
    Storage::WaitForPendingReads();
    MainThreadQueue::Clear();
    hook_.reset();
}

void HeadlessTest::ScriptRandom(std::vector<float> values, std::vector<int> integers) {
    random_.reset();
    random_ = std::make_unique<ScopedRandomSource>(
        std::make_unique<SequenceRandom>(std::move(values), std::move(integers)));
}

void HeadlessTest::Frames(int count) {
    for (int i = 0; i < count; ++i)
        runtime_->RunFrame(kStep);
}

void HeadlessTest::RunSeconds(double seconds) {
    // Whole frames; a fraction of a frame counts as one more.
    int frames = static_cast<int>(std::ceil(seconds / kStep - 1e-6));
    Frames(frames);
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

}  // namespace lantern::testing
