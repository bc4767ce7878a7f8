#pragma once
// The line under a video offer's message (the revive and the repair panels): it says
// that the video is on its way, and, when none could be shown, that it could not, with
// the offer's buttons pressable again.  Without it a failed load left the player
// before a panel that did nothing and said nothing.
#include "engine/core/ref.h"

namespace lantern {

class Label;

inline constexpr const char* VIDEO_LOADING_TEXT = "正在加载…";
inline constexpr const char* VIDEO_UNAVAILABLE_TEXT = "视频暂时无法播放，请稍后再试";

// Shows `text` on the line, or hides it for an empty text.  Nothing without a line.
void ShowVideoOfferLine(const Ref<Label>& line, const char* text);

}  // namespace lantern
