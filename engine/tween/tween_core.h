#pragma once
// The shared state behind a Tween handle.  Internal to engine/tween: game code uses
// Tween, Sequence and Tweens.
//
// A tween keeps one playhead: seconds since it started, delay included.  Moving the
// playhead (Goto) shows the tween there; a sequence moves its children's playheads in
// turn.  Because positions are absolute, no time is lost between frames or between
// the steps of a sequence: whatever a finished step did not use carries into the next.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"

namespace lantern::tween_detail {

// Float frame deltas do not add up exactly (78 frames of 1/60 s sum to about 1.2999994 s,
// not 1.3 s), so a playhead this close to an end counts as having reached it.
inline constexpr double kEndTolerance = 1e-5;

inline constexpr Ease kDefaultEase = Ease::OutQuad;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // ---- Settings (before the tween starts) ----
    Ease ease = kDefaultEase;
    float delay = 0;  // before the first loop only
    int loops = 1;    // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool bound = false;  // dies with `target`
    ObjectId target;
    std::function<void()> onComplete, onUpdate, onKill;

    // ---- State ----
    bool killed = false;
    bool nested = false;  // owned by a sequence, which moves it
    bool paused = false;

    // Seconds of one loop.
    virtual float Duration() const = 0;
    // Delay plus all loops; infinite for endless loops.
    double Total() const;
    // Whether settings that change the timing may still change.
    bool Configurable() const { return !killed && !nested && !begun_; }
    bool TargetAlive() const;

    // One frame of a free-standing tween; it dies at its end.
    void Advance(float seconds);
    // Moves the playhead; a negative target means "before the start" (shows the start).
    // `announce`: callbacks fire (content playing forwards, not rewinding).
    void Goto(double target, bool announce);
    void Complete();
    // Ends the tween; `announce` fires OnKill.
    void Die(bool announce);
    // Drops callbacks and children once the tween is gone, breaking any cycle of a
    // callback that holds its own tween's handle.
    virtual void Release();

protected:
    // Captures start values on the first frame past the delay.
    virtual void Begin() {}
    // Shows the content between positions `from` and `to` (seconds within one loop),
    // ending at `to`.
    virtual void Render(float from, float to, bool announce) = 0;
    // Shows the start of the content (before the first frame of a loop).
    virtual void Rewind() {}
    virtual void MarkKilled() { killed = true; }

private:
    struct LoopPos {
        int64_t loop;
        float local;  // seconds into that loop
        bool operator<(const LoopPos& o) const {
            return loop < o.loop || (loop == o.loop && local < o.local);
        }
    };
    LoopPos Locate(double playhead) const;
    void Play(LoopPos from, LoopPos to, bool announce);
    void Span(int64_t loop, float from, float to, bool announce);

    double playhead_ = 0;
    bool begun_ = false;
    bool done_ = false;               // OnComplete fired for the current pass
    int busy_ = 0;                    // inside Goto
    bool completeRequested_ = false;  // Complete() called from the tween's own callback
};

// A typed value from `from` to `to` through a setter; without a start value the getter
// gives it on the first frame.
template <class T>
class PropertyCore final : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from{}, to{};
    bool hasFrom = false;
    float duration = 0;

    float Duration() const override { return duration; }
    void Release() override;

protected:
    void Begin() override;
    void Render(float from, float to, bool announce) override;
    void Rewind() override;
};

// Nothing to show: a wait; with OnComplete and no duration, a callback.
class IntervalCore final : public TweenCore {
public:
    float duration = 0;
    float Duration() const override { return duration; }

protected:
    void Render(float, float, bool) override {}
};

// Calls a user callback; the tween may die inside it, and stays valid until the
// manager drops it after the frame.
inline void Fire(const std::function<void()>& callback) {
    if (callback) callback();
}

// The manager's side (tweens.cpp): puts a new free-standing tween on the run list.
void Register(std::shared_ptr<TweenCore> core);

}  // namespace lantern::tween_detail
