#pragma once
// What 减少动态 does to a motion that leads somewhere (a reveal, a press, a popup): it
// ends at once where it would have ended, its OnComplete fired, so whatever follows the
// motion still follows it.  Motions that only decorate are left out by their owners.
#include "engine/tween/tween.h"

namespace lantern {

// Completes `motion` now when the reader asked for reduced motion; returns whether it did.
bool EndAtOnceIfMotionReduced(Tween& motion);

}  // namespace lantern
