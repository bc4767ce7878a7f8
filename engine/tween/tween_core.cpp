#include "engine/tween/tween_core.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace lantern::tween_detail {

// ---- Timing ----

double TweenCore::Total() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(Duration()) * loops;
}

bool TweenCore::TargetAlive() const {
    return !bound || object_registry::Resolve(target);
}

TweenCore::LoopPos TweenCore::Locate(double playhead) const {
    const double d = Duration();
    const double t = playhead - delay;
    const int64_t last = loops < 0 ? std::numeric_limits<int64_t>::max() : loops - 1;
    if (t <= 0) return {0, 0};
    if (d <= 0) return {last, 0};
    int64_t loop = static_cast<int64_t>(std::floor(t / d));
    double local = t - static_cast<double>(loop) * d;
    if (d - local < kEndTolerance) {  // at the end of a loop: the start of the next
        ++loop;
        local = 0;
    }
    if (loop > last) return {last, static_cast<float>(d)};
    return {loop, static_cast<float>(local)};
}

// ---- Moving the playhead ----

void TweenCore::Advance(float seconds) {
    if (killed || nested || paused) return;
    if (!TargetAlive()) return Die(false);
    Goto(playhead_ + seconds, true);
    if (completeRequested_) return Complete();
    if (!killed && playhead_ >= Total()) Die(true);
}

void TweenCore::Goto(double target, bool announce) {
    if (killed) return;
    if (!TargetAlive()) {
        // A free-standing tween dies with its target; a step of a sequence just stops
        // touching it.
        if (!nested) Die(false);
        return;
    }
    struct Busy {
        int& depth;
        explicit Busy(int& d) : depth(++d) {}
        ~Busy() { --depth; }
    } busy(busy_);  // Complete() from a callback waits until the frame is shown

    if (target < 0) {
        playhead_ = 0;
        done_ = false;
        if (begun_) Rewind();
        return;
    }
    const double total = Total();
    if (target > total - kEndTolerance) target = total;
    const double previous = playhead_;
    playhead_ = target;
    if (!begun_) {
        if (target < delay) return;  // still waiting
        if (loops < 0 && Duration() <= 0) {
            Log::Warning("Tween: an endless loop without duration plays once");
            loops = 1;
        }
        begun_ = true;
        Begin();
        if (killed) return;
    }
    Play(Locate(previous), Locate(target), announce);
    if (killed) return;
    Fire(onUpdate);
    if (killed) return;
    if (target < total) {
        done_ = false;
    } else if (!done_ && announce) {
        done_ = true;
        Fire(onComplete);
    }
}

// Walks loop by loop from one position to another, so that every loop boundary restarts
// (or turns round) the content in order.
void TweenCore::Play(LoopPos from, LoopPos to, bool announce) {
    const float d = Duration();
    int64_t loop = from.loop;
    float local = from.local;
    if (!(to < from)) {
        while (loop < to.loop && !killed) {
            Span(loop, local, d, announce);
            // After a long stall only the last whole loop plays out; the earlier ones
            // would show nothing new.
            loop = to.loop - loop > 2 ? to.loop - 1 : loop + 1;
            if (loopType == LoopType::Restart) Rewind();
            local = 0;
        }
    } else {
        // Backwards: only a sequence rewinding or turning round (yoyo) moves a child so.
        while (loop > to.loop && !killed) {
            Span(loop, local, 0, false);
            --loop;
            // The previous loop ended with its whole content played.
            if (loopType == LoopType::Restart) Span(loop, 0, d, false);
            local = d;
        }
    }
    if (!killed) Span(loop, local, to.local, announce);
}

void TweenCore::Span(int64_t loop, float from, float to, bool announce) {
    const float d = Duration();
    if (loopType == LoopType::Yoyo && loop % 2 == 1) {
        from = d - from;
        to = d - to;
    }
    Render(from, to, announce && to >= from);
}

// ---- Ending ----

void TweenCore::Complete() {
    if (killed || nested) return;
    if (busy_ > 0) {  // from one of its own callbacks: finish the frame first
        completeRequested_ = true;
        return;
    }
    completeRequested_ = false;
    if (loops < 0) loops = static_cast<int>(Locate(playhead_).loop) + 1;  // end this loop
    Goto(Total(), true);
    Die(true);
}

void TweenCore::Die(bool announce) {
    if (killed) return;
    MarkKilled();
    if (announce && TargetAlive()) Fire(onKill);
}

void TweenCore::Release() {
    onComplete = nullptr;
    onUpdate = nullptr;
    onKill = nullptr;
}

// ---- Typed values ----

template <class T>
void PropertyCore<T>::Begin() {
    if (!hasFrom && getter) from = getter();
    hasFrom = true;
}

template <class T>
void PropertyCore<T>::Render(float, float position, bool) {
    const float progress = duration > 0 ? position / duration : 1.0f;
    if (setter) setter(Lerp(from, to, Evaluate(ease, progress)));
}

template <class T>
void PropertyCore<T>::Rewind() {
    if (setter) setter(from);
}

template <class T>
void PropertyCore<T>::Release() {
    TweenCore::Release();
    getter = nullptr;
    setter = nullptr;
}

template class PropertyCore<float>;
template class PropertyCore<Vec2>;
template class PropertyCore<Vec3>;
template class PropertyCore<Color>;

}  // namespace lantern::tween_detail
