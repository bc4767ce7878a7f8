#include "game/party/video_offer.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/label.h"

namespace lantern {

void ShowVideoOfferLine(const Ref<Label>& line, const char* text) {
    Label* label = line.Get();
    if (!label) return;
    const bool shown = text && *text;
    label->SetText(shown ? text : "");
    label->GetNode()->SetActive(shown);
}

bool SettleVideoOffer(RewardVideoResult result, const Ref<Label>& line, const char* rewardedLog,
                      const std::function<void()>& onRewarded,
                      const std::function<void()>& onNotRewarded) {
    if (result == RewardVideoResult::Rewarded) {
        Log::Info(rewardedLog);
        if (onRewarded) onRewarded();
        return true;
    }
    Log::Info("广告观看失败或中途关闭");
    if (result == RewardVideoResult::NotRewarded) {
        if (onNotRewarded) onNotRewarded();
        return true;
    }
    // No video came: the player has decided nothing yet, so the offer stays.
    ShowVideoOfferLine(line, VIDEO_UNAVAILABLE_TEXT);
    return false;
}

}  // namespace lantern
