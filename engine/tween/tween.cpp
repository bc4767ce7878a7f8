/*
 * Builds tweens and sequences and forwards the calls on their handles to a shared core. The
 * factories fill in a core, register it with the manager and return a handle; copies of the handle
 * share that core, so an option set through one applies to all. Timing options go through
 * Configurable, which refuses them once the core has begun, ended or joined a sequence.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_core.h"

namespace lantern {

using tween_detail::IntervalCore;
using tween_detail::PropertyCore;
using tween_detail::SequenceCore;
using tween_detail::TweenCore;

// ---- Making ----

template <TweenValue T>
Tween Tween::MakeProperty(Getter<T> getter, Setter<T> setter, const T* start, T end,
                          float duration) {
    // The start value is copied because the pointer may refer to a caller's local, as in FromTo.
    // Without one, hasFrom stays false and the core reads the getter when it begins.
    auto core = std::make_shared<PropertyCore<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    if (start) core->from = *start;
    core->hasFrom = start != nullptr;
    core->to = end;
    core->duration = std::max(duration, 0.0f);
    tween_detail::Register(core);
    return Tween(std::move(core));
}

// The template's body is visible only in this source, so each TweenValue type needs its
// instantiation here to link.
template Tween Tween::MakeProperty<float>(Getter<float>, Setter<float>, const float*, float, float);
template Tween Tween::MakeProperty<Vec2>(Getter<Vec2>, Setter<Vec2>, const Vec2*, Vec2, float);
template Tween Tween::MakeProperty<Vec3>(Getter<Vec3>, Setter<Vec3>, const Vec3*, Vec3, float);
template Tween Tween::MakeProperty<Color>(Getter<Color>, Setter<Color>, const Color*, Color, float);

Tween Tween::Interval(float duration) {
    auto core = std::make_shared<IntervalCore>();
    core->duration = std::max(duration, 0.0f);
    tween_detail::Register(core);
    return Tween(std::move(core));
}

// ---- Options ----

TweenCore* Tween::Configurable(const char* option) const {
    if (!core_) return nullptr;
    if (core_->Configurable()) return core_.get();
    Log::Warning(std::string("Tween: ") + option +
                 " ignored: the tween has started, ended or belongs to a sequence");
    return nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    // Allowed after the start too: a property core reads ease at each render, so a change shows
    // from the next one.
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* core = Configurable("SetDelay")) core->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* core = Configurable("SetLoops")) {
        // Any negative count means endless, and 0 becomes 1.
        core->loops = count < 0 ? -1 : std::max(count, 1);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::BindTo(ObjectId target) {
    if (core_) {
        core_->target = target;
        core_->bound = true;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // A killed core takes no new callback: it would not fire, and one holding this handle could
    // keep the core alive in a cycle.
    if (core_ && !core_->killed) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_ && !core_->killed) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (core_ && !core_->killed) core_->onKill = std::move(callback);
    return *this;
}

// ---- Control ----

void Tween::Kill(bool complete) {
    if (!core_ || core_->nested) return;
    if (complete) {
        core_->Complete();
    } else {
        core_->Die(true);
    }
}

void Tween::Complete() {
    if (core_) core_->Complete();
}

void Tween::Pause() {
    if (core_) core_->paused = true;
}

void Tween::Play() {
    if (core_) core_->paused = false;
}

bool Tween::IsActive() const {
    return core_ && !core_->killed;
}
bool Tween::IsPlaying() const {
    return IsActive() && !core_->paused;
}
ObjectId Tween::Target() const {
    return core_ && core_->bound ? core_->target : ObjectId{};
}
bool Tween::IsBoundTo(ObjectId target) const {
    return core_ && core_->bound && core_->target == target;
}

// ---- Sequences ----

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    tween_detail::Register(core);
    return Sequence(std::move(core));
}

SequenceCore* Sequence::Core() const {
    return static_cast<SequenceCore*>(core_.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    // Set the tween's delay and loops before this call: its total length is fixed into the
    // timeline here, and later timing changes are refused.
    if (core_) Core()->Append(tween.core_);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_) Core()->Join(tween.core_);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (core_) Core()->Insert(at, tween.core_);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    return Append(Tween::Interval(seconds));
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A wait of zero length fires its OnComplete when the playhead reaches it going forwards, and
    // does not lengthen the sequence.
    return Append(Tween::Interval(0).OnComplete(std::move(callback)));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    // The callback also counts as the step placed last, so a following Join starts at its time.
    return Insert(at, Tween::Interval(0).OnComplete(std::move(callback)));
}

}  // namespace lantern
