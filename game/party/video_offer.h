#pragma once
// What the revive and the repair offers share about their video.  A status line under
// the message says that the video is on its way and, when none could be shown, that it
// could not, with the offer's buttons pressable again: without it a failed load left the
// player before a panel that did nothing and said nothing.  A video watched to its
// reward or closed before it settles the offer.
#include <functional>

#include "engine/core/ref.h"
#include "game/core/rewarded_video_ads.h"

namespace lantern {

class Label;

inline constexpr const char* VIDEO_LOADING_TEXT = "正在加载…";
inline constexpr const char* VIDEO_UNAVAILABLE_TEXT = "视频暂时无法播放，请稍后再试";

// Shows `text` on the line, or hides it for an empty text.  Nothing without a line.
void ShowVideoOfferLine(const Ref<Label>& line, const char* text);

// Takes the video's answer: rewarded logs `rewardedLog` and runs `onRewarded`, closed
// early runs `onNotRewarded`; both settle the offer (true).  A video that could not be
// shown puts VIDEO_UNAVAILABLE_TEXT on the line and leaves the offer open (false).
bool SettleVideoOffer(RewardVideoResult result, const Ref<Label>& line, const char* rewardedLog,
                      const std::function<void()>& onRewarded,
                      const std::function<void()>& onNotRewarded);

}  // namespace lantern
