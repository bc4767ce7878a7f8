#pragma once
// ReviveOffers: what the story's death handling asks of the team's revive flow (the
// revive panel with its rewarded video, the invincible state that follows a death, the
// revive itself).  CharacterSpawner implements it and sets it in its session's partners
// (session_partners.h).
#include <functional>
#include <string>

namespace lantern {

class ReviveOffers {
public:
    virtual ~ReviveOffers() = default;
    // A revive panel is open now (there is at most one).
    virtual bool IsAnyRevivePanelOpen() const = 0;
    // Opens the revive panel for the dead member through the main-thread queue.
    // `onGiveUp` runs when the player gives up (or no panel can be shown);
    // `onReviveAttemptFinished` runs after a video with whether it earned the revive,
    // the protagonist's HP already restored on success.
    virtual void ShowRevivePanel(const std::string& deadName, std::function<void()> onGiveUp,
                                 std::function<void(bool)> onReviveAttemptFinished) = 0;
    // Ends the state in which further deaths are not reported.
    virtual void ResetInvincible() = 0;
    // The protagonist's HP becomes 30.
    virtual void ReviveMainCharacter() = 0;
};

}  // namespace lantern
