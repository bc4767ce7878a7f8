#pragma once
// StoryEndings: how the story ends and how a death is answered, for the scene's story
// flow.  An "End" outcome opens the ending panel ("Prefabs/EndPanel") with the
// ending's row of the death table, optionally offering a revive by video that shows the
// event before the ending again.  A death of the protagonist opens the revive panel;
// giving up shows the game-over panel "油尽灯枯", a revive replays the event on screen or
// restarts the puzzle in progress, and a video that failed or was closed early offers the
// revive panel again.  The continuation always reads the visit on screen
// from the flow, whichever location was tapped or woke last.
//
// One per game scene; it is the EndingPanels and the DeathHandler of its session's
// partners.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_part.h"
#include "game/core/session_partners.h"
#include "game/story/death_table.h"
#include "game/story/story_collaborators.h"

namespace lantern {

class GameSession;
class Node;
class StoryFlow;
class ReviveOffers;

class StoryEndings : public ScenePart<StoryEndings>, public EndingPanels, public DeathHandler {
public:
    static constexpr const char* END_PANEL_PREFAB = "Prefabs/EndPanel";
    static constexpr const char* GAME_OVER_TITLE = "油尽灯枯";
    static constexpr const char* GAME_OVER_TEXT = "这个人心力衰竭一头倒下了。啊哦，游戏结束";
    // The id a game over is counted under among the endings an unattended run reached.
    static constexpr const char* GAME_OVER_MILESTONE = "game-over";

    // ---- EndingPanels
    void ShowEndPanel(const RewardRef& reward) override;
    // ---- DeathHandler
    void OnCharacterDied() override;

    void ShowGameOverPanelInstance();

    const DeathTable* LoadDeathTable() { return deathTable.LoadDeathTable(); }
    const DeathData* GetDeathDataByRewardId(const std::string& rewardId) {
        return deathTable.GetDeathDataByRewardId(rewardId);
    }
    // The session whose deaths and endings these are; the scene builder hands it over
    // (left unset, the endings find their scene's session when they wake).
    GameSession* session = nullptr;

    // The ending or game-over panel open now, or null.
    Node* CurrentEndPanel() const { return currentEndPanel.Get(); }

protected:
    void AwakeInstance() override;
    void OnDestroyInstance() override;

private:
    StoryFlow* Flow();
    // The party's revive offers in the session, or null.
    ReviveOffers* Revive();
    // The UI root of the panels: "MainCanvas", else the first UI root of the scene
    // (remembered); null when the scene has none.
    Node* PanelRoot();
    // The revive panel for the protagonist: give up (game over) or watch a video.
    void OfferRevive(ReviveOffers& revive);
    void OnReviveAttemptFinished(bool success);

    DeathTableStore deathTable;
    Ref<Node> currentEndPanel;
    Ref<Node> cachedCanvas;
    SessionPartners::Registration<EndingPanels> endingRegistration;
    SessionPartners::Registration<DeathHandler> deathRegistration;
};

}  // namespace lantern
