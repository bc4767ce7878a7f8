#pragma once
// CharacterMainPanel: the detail panel of one team member (name, place in the team, HP
// for the protagonist, description, skill with icon, cost and effect text, portrait),
// with previous and next buttons, a talk button that shows a one-line speech bubble
// chosen from "Data/dialogues" by the open event, and the skill-unlock tip.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/tween/tween.h"
#include "game/core/gameplay_mode.h"
#include "game/core/team_queries.h"
#include "game/party/dialogue_row.h"
#include "game/story/character_data.h"

namespace lantern {

class Button;
class CanvasGroup;
class CharacterSpawner;
class Image;
class Label;

class CharacterMainPanel : public Component, public MemberDetailView {
public:
    // ---- Settings
    float bubbleDuration = 3;
    float tipFadeInDuration = 0.5f;
    float tipHoldDuration = 2;
    float tipFadeOutDuration = 0.5f;
    std::string tipAudioClip;  // sound resource path; empty for none
    std::string currentCharacterName;
    // The party it shows; set by the spawner that creates the panel.
    Ref<CharacterSpawner> spawner;

    // ---- Elements (wired by the template)
    Ref<Label> nameText;
    Ref<Label> teamPositionText;
    Ref<Label> hpText;
    Ref<Node> hpIcon;
    Ref<Label> descriptionText;
    Ref<Label> skillNameText;
    Ref<Label> skillCostText;
    Ref<Image> skillTypeImage;
    Ref<Label> skillTypeText;
    Ref<Label> skillDescText;
    Ref<Label> skillEffectText;
    Ref<Image> portraitImage;
    Ref<Button> prevButton;
    Ref<Button> nextButton;
    Ref<Button> talkButton;
    Ref<Node> bubble;
    Ref<Label> bubbleText;
    Ref<Image> tipImage;  // the tip's backing; the whole tip (label included) fades

    void Init(const CharacterData& data);
    void Refresh(const CharacterData* data);
    // The place in the team and the paging buttons' look, after the team changed.
    void RefreshTeamPlace();
    void UpdateCurrentCharacterData();
    void OnGameModeChanged(GameplayMode mode);
    void OnCharacterHpChanged(const std::string& name, int32_t hp);
    void OnPrevClicked();
    void OnNextClicked();
    void OnTalkButtonClicked();
    void ShowBubble(const std::string& text);
    static std::optional<std::vector<DialogueRow>> LoadDialogues();
    void PlaySkillUnlockTip() override;

    bool IsBubbleVisible() const;

    // The line a member says during an event: the first of his own lines for that event,
    // else his first general line; none when he has neither.
    static std::optional<std::string> SelectLine(const std::vector<DialogueRow>& rows,
                                                 const std::string& characterId,
                                                 const std::optional<std::string>& eventId);
    // The skill effect text for a member in a mode.
    static std::string SkillEffectText(const CharacterData& data, GameplayMode mode);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static CanvasGroup* GroupOf(Node* node);
    void StopBubble();

    Sequence bubbleSequence_;
    Sequence tipSequence_;
    Connection hpChanged_;
    Connection modeChanged_;
};

}  // namespace lantern
