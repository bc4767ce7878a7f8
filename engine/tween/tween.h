#pragma once
// Tweens: values animated over time with an easing curve, and sequences of them.
//
//   Tween fade = Tween::To([&] { return sprite.alpha; }, [&](float a) { sprite.alpha = a; },
//                          0.0f, 0.8f)
//                    .SetEase(Ease::InOutSine)
//                    .BindTo(sprite.Id())
//                    .OnComplete([&] { sprite.visible = false; });
//
// A tween starts on the next Tweens::Tick and is dropped when it completes or is
// killed.  Handles are cheap to copy and safe to keep: once the tween is gone they
// read inactive and every call does nothing.  A tween bound to an object dies
// silently (no callbacks) when the object is destroyed; bind every tween whose
// setter touches an object that may go away.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/easing.h"

namespace lantern {

namespace tween_detail {
class TweenCore;
class SequenceCore;
}  // namespace tween_detail

enum class LoopType {
    Restart,  // every loop starts again from the start
    Yoyo,     // every other loop plays backwards
};

// The value types a tween can animate (a colour's alpha is a float tween).
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color>;

template <class T>
using Getter = std::type_identity_t<std::function<T()>>;
template <class T>
using Setter = std::type_identity_t<std::function<void(T)>>;

class Tween {
public:
    Tween() = default;  // an empty handle, never active

    // ---- Making ----
    // From the getter's value on the first frame to `end`.
    template <TweenValue T>
    static Tween To(Getter<T> getter, Setter<T> setter, T end, float duration);
    // From `start` to `end`.
    template <TweenValue T>
    static Tween FromTo(T start, std::type_identity_t<T> end, float duration, Setter<T> setter);
    // Does nothing for `duration` seconds; with OnComplete, a delayed call.
    static Tween Interval(float duration);

    // ---- Options (timing ones before the tween starts) ----
    Tween& SetEase(Ease ease);  // default OutQuad; ignored by sequences
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // count -1: endless
    Tween& SetUpdate(bool unscaledTime = true);  // true: unaffected by the time scale
    Tween& BindTo(ObjectId target);
    Tween& OnComplete(std::function<void()> callback);  // at the end of the last loop
    Tween& OnUpdate(std::function<void()> callback);    // every frame it moves
    Tween& OnKill(std::function<void()> callback);      // when it ends, completed or not

    // ---- Control (a step of a sequence follows its sequence instead) ----
    // Ends the tween; with `complete`, first jumps to the end and fires OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (of the current loop when endless), fires OnComplete, ends.
    void Complete();
    void Pause();
    void Play();
    bool IsActive() const;   // not yet completed or killed
    bool IsPlaying() const;  // active and not paused

    ObjectId Target() const;
    bool IsBoundTo(ObjectId target) const;

protected:
    explicit Tween(std::shared_ptr<tween_detail::TweenCore> core) : core_(std::move(core)) {}
    // The core while it may still change its timing; null (with a warning) otherwise.
    tween_detail::TweenCore* Configurable(const char* option) const;

    std::shared_ptr<tween_detail::TweenCore> core_;
    friend class Sequence;  // takes over the cores of the tweens placed in it

private:
    // `start` null: from the getter's value.
    template <TweenValue T>
    static Tween MakeProperty(Getter<T> getter, Setter<T> setter, const T* start, T end,
                              float duration);
};

// Steps of tweens that run together: Append starts a new step after everything placed
// so far, Join adds to the step placed last.  Each tween placed must be new and not yet
// started; the sequence takes it over (its own control calls then do nothing).
class Sequence : public Tween {
public:
    Sequence() = default;  // an empty handle
    static Sequence Create();

    // ---- Steps ----
    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);              // with the step placed last
    Sequence& Insert(float at, const Tween& tween);  // at `at` seconds from the start
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    // ---- Options, as on Tween (chaining keeps the Sequence type) ----
    Sequence& SetEase(Ease) = delete;  // ease the steps instead
    Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Chain(Tween::SetLoops(count, type));
    }
    Sequence& SetUpdate(bool unscaledTime = true) { return Chain(Tween::SetUpdate(unscaledTime)); }
    Sequence& BindTo(ObjectId target) { return Chain(Tween::BindTo(target)); }
    Sequence& OnComplete(std::function<void()> f) { return Chain(Tween::OnComplete(std::move(f))); }
    Sequence& OnUpdate(std::function<void()> f) { return Chain(Tween::OnUpdate(std::move(f))); }
    Sequence& OnKill(std::function<void()> f) { return Chain(Tween::OnKill(std::move(f))); }

private:
    explicit Sequence(std::shared_ptr<tween_detail::TweenCore> core) : Tween(std::move(core)) {}
    Sequence& Chain(Tween&) { return *this; }
    tween_detail::SequenceCore* Core() const;
};

// ---- Typed factories ----

template <TweenValue T>
Tween Tween::To(Getter<T> getter, Setter<T> setter, T end, float duration) {
    return MakeProperty<T>(std::move(getter), std::move(setter), nullptr, end, duration);
}

template <TweenValue T>
Tween Tween::FromTo(T start, std::type_identity_t<T> end, float duration, Setter<T> setter) {
    return MakeProperty<T>(nullptr, std::move(setter), &start, end, duration);
}

}  // namespace lantern
