#include "engine/tween/tweens.h"

#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace lantern {
namespace {

using tween_detail::TweenCore;

// The run list.  Ended tweens stay in it, marked killed, until the next tick drops
// them, so a tween may be killed from anywhere (its own callbacks included).
struct Runner {
    std::vector<std::shared_ptr<TweenCore>> tweens;
    ~Runner() {
        for (auto& core : tweens)
            core->Release();
    }
    void DropEnded() {
        std::erase_if(tweens, [](const std::shared_ptr<TweenCore>& core) {
            if (core->killed) core->Release();
            return core->killed || core->nested;
        });
    }
};

Runner& TheRunner() {
    thread_local Runner runner;
    return runner;
}

}  // namespace

void tween_detail::Register(std::shared_ptr<TweenCore> core) {
    TheRunner().tweens.push_back(std::move(core));
}

void Tweens::Tick(float scaledDelta, float unscaledDelta) {
    Runner& runner = TheRunner();
    runner.DropEnded();
    // Only the tweens present when the tick starts; new ones are appended behind.
    const std::size_t count = runner.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: callbacks may add tweens and so move the list.
        std::shared_ptr<TweenCore> core = runner.tweens[i];
        core->Advance(core->unscaled ? unscaledDelta : scaledDelta);
    }
    runner.DropEnded();
}

int Tweens::KillTarget(ObjectId target, bool complete) {
    Runner& runner = TheRunner();
    int ended = 0;
    const std::size_t count = runner.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> core = runner.tweens[i];
        if (core->killed || core->nested || !core->bound || !(core->target == target)) continue;
        if (complete) {
            core->Complete();
        } else {
            core->Die(true);
        }
        ++ended;
    }
    return ended;
}

void Tweens::KillAll() {
    Runner& runner = TheRunner();
    const std::size_t count = runner.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> core = runner.tweens[i];
        if (!core->nested) core->Die(true);
    }
}

std::size_t Tweens::Count() {
    std::size_t running = 0;
    for (const auto& core : TheRunner().tweens)
        running += !core->killed && !core->nested;
    return running;
}

}  // namespace lantern
