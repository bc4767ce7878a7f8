#pragma once
// The process-wide tween runner.  The main loop calls Tick once per frame, after the
// components' updates; tests call it by hand.
#include <cstddef>

#include "engine/core/object.h"

namespace lantern {

class Tweens {
public:
    // Moves every running tween by one frame.  Tweens made during the tick (in a
    // callback) start on the next one.
    static void Tick(float scaledDelta, float unscaledDelta);
    // Ends the free-standing tweens bound to `target`; with `complete`, each first jumps
    // to its end and fires OnComplete.  Returns how many were ended.
    static int KillTarget(ObjectId target, bool complete = false);
    // Ends every tween (scene switches, tests), firing OnKill.
    static void KillAll();
    // How many free-standing tweens are still running.
    static std::size_t Count();
};

}  // namespace lantern
