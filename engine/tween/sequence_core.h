#pragma once
// A sequence: a timeline of child tweens.  Append starts a new step after everything
// so far, Join runs with the step last placed, Insert places at a time of its own.
// Internal to engine/tween: game code uses Sequence.
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace lantern::tween_detail {

class SequenceCore final : public TweenCore {
public:
    // Places `child` (a fresh free-standing tween, taken over by the sequence).
    void Append(std::shared_ptr<TweenCore> child);
    void Join(std::shared_ptr<TweenCore> child);
    void Insert(float at, std::shared_ptr<TweenCore> child);

    float Duration() const override { return end_; }
    void Release() override;

protected:
    void Render(float from, float to, bool announce) override;
    void Rewind() override;
    void MarkKilled() override;

private:
    struct Item {
        std::shared_ptr<TweenCore> core;
        float start;
        float end;
    };
    bool Adopt(TweenCore& child);
    void Place(float start, std::shared_ptr<TweenCore> child);

    std::vector<Item> items_;  // in the order placed; later items win on a shared value
    float stepStart_ = 0;      // where the last placed step starts (for Join)
    float end_ = 0;            // the end of everything placed
};

}  // namespace lantern::tween_detail
