/*
 * Completes a tween on the spot when ReadingSettings reports reduced motion, else leaves it
 * running.
 */
#include "game/reading/reduced_motion.h"

#include "game/reading/reading_settings.h"

namespace lantern {

bool EndAtOnceIfMotionReduced(Tween& motion) {
    if (!ReadingSettings::ReducedMotion()) return false;
    motion.Complete();
    return true;
}

}  // namespace lantern
