#pragma once
// The corner the settings gear keeps on every screen, and the room the screens leave
// it.  Canvas units: 1080 high, as wide as the window's shape (1920 for 16:9).
//
// The gear stands at the bottom right, centred on the game scene's bottom bar.  Every
// other corner holds something a player taps: the mode icon at the top left, the close
// buttons of the full-screen picture, the diary and the advertisement at the top right,
// and the belongings views down the right above the bar.  Down there it sits right of
// the bar's return and page buttons, and right of the cards over the map (the event,
// the code lock, the deduction board), which end at least CARD_CLEARANCE from the
// right edge of the narrowest canvas.
#include "engine/core/math.h"

namespace lantern::gear_corner {

constexpr float REFERENCE_WIDTH = 1920;  // the narrowest canvas: a 16:9 window
constexpr float BOTTOM_BAR_HEIGHT = 140;
constexpr Vec2 GEAR_SIZE{100, 100};  // the whole of it takes the finger
constexpr float GEAR_RIGHT_MARGIN = 12;
// Anchored at the bottom-right corner of the screen, pivot there.
constexpr Vec2 GEAR_POSITION{-GEAR_RIGHT_MARGIN, -(BOTTOM_BAR_HEIGHT - GEAR_SIZE.y) / 2};
// How far the gear reaches in from the right edge.
constexpr float GEAR_REACH = GEAR_RIGHT_MARGIN + GEAR_SIZE.x;
// The strip right of a card: the gear and a gap.
constexpr float CARD_CLEARANCE = GEAR_REACH + 8;
// A centred card leaves that strip on both sides.
constexpr float MAX_CENTRED_CARD_WIDTH = REFERENCE_WIDTH - 2 * CARD_CLEARANCE;

}  // namespace lantern::gear_corner
