#include "engine/tween/sequence_core.h"

#include <algorithm>

#include "engine/core/log.h"

namespace lantern::tween_detail {

// ---- Building ----

bool SequenceCore::Adopt(TweenCore& child) {
    if (!Configurable()) {
        Log::Warning("Sequence: steps can only be added before the sequence starts");
        return false;
    }
    // A fresh tween only: this also rules out cycles (a sequence placed into itself or
    // into one of its own steps), because those are no longer free-standing.
    if (&child == this || !child.Configurable()) {
        Log::Warning("Sequence: a step must be a new tween that has not started");
        return false;
    }
    if (child.loops < 0) {
        Log::Warning("Sequence: an endless step plays once");
        child.loops = 1;
    }
    child.nested = true;
    return true;
}

void SequenceCore::Place(float start, std::shared_ptr<TweenCore> child) {
    const float end = start + static_cast<float>(child->Total());
    items_.push_back({std::move(child), start, end});
    stepStart_ = start;
    end_ = std::max(end_, end);
}

void SequenceCore::Append(std::shared_ptr<TweenCore> child) {
    if (child && Adopt(*child)) Place(end_, std::move(child));
}

void SequenceCore::Join(std::shared_ptr<TweenCore> child) {
    if (child && Adopt(*child)) Place(stepStart_, std::move(child));
}

void SequenceCore::Insert(float at, std::shared_ptr<TweenCore> child) {
    if (child && Adopt(*child)) Place(std::max(at, 0.0f), std::move(child));
}

// ---- Playing ----

// Forwards, every step that overlaps [from, to] moves to `to`, in the order placed, so a
// step that ended in the meantime shows its end before the next one starts.  Backwards
// (yoyo, rewinding) the same in reverse order.
void SequenceCore::Render(float from, float to, bool announce) {
    if (to >= from) {
        for (std::size_t i = 0; i < items_.size() && !killed; ++i) {
            const Item& item = items_[i];
            if (item.start <= to && item.end >= from) item.core->Goto(to - item.start, announce);
        }
    } else {
        for (std::size_t i = items_.size(); i-- > 0 && !killed;) {
            const Item& item = items_[i];
            if (item.start > from || item.end < to) continue;
            // At or before its start a step shows its start and may fire again later.
            item.core->Goto(to <= item.start ? -1.0 : to - item.start, false);
        }
    }
}

void SequenceCore::Rewind() {
    for (std::size_t i = items_.size(); i-- > 0 && !killed;)
        items_[i].core->Goto(-1.0, false);
}

// ---- Ending ----

void SequenceCore::MarkKilled() {
    TweenCore::MarkKilled();
    for (Item& item : items_)
        item.core->Die(false);
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (Item& item : items_)
        item.core->Release();
    items_.clear();
}

}  // namespace lantern::tween_detail
