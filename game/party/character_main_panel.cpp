/*
 * Fills a panel with one party member's texts, portrait, skill and team place, and lets that
 * member speak a line in a bubble. Between calls the panel keeps the member's name, not the data:
 * a hit point or mode change looks the data up in the spawner again and passes it through Refresh,
 * as Init does with the data it is given. Paging clicks are handed to the spawner. The bubble and
 * the skill-unlock tip each run their own fade sequence, killed before a new one starts and when
 * the panel is destroyed.
 */
#include "game/party/character_main_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/attribute_icons.h"
#include "game/core/collaborator.h"
#include "game/core/current_event_source.h"
#include "game/core/gameplay_mode_source.h"
#include "game/core/sound_effects.h"
#include "game/party/character_spawner.h"
#include "game/party/dimmed_look.h"
#include "game/story/game_session.h"

namespace lantern {
namespace {

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

constexpr float BUBBLE_FADE_SECONDS = 0.3f;

// Gives an empty string when the panel's session offers no icons, and Refresh then sets that as
// the sprite.
std::string AttributeIcon(const Node* panel, std::string_view attribute) {
    const AttributeIcons* icons = PartnerOf<AttributeIcons>(panel);
    return icons ? icons->GetIcon(attribute) : std::string();
}

// No value also covers a session without an event source; SelectLine then considers general lines
// only.
std::optional<std::string> CurrentEventId(const Node* panel) {
    const CurrentEventSource* source = PartnerOf<CurrentEventSource>(panel);
    return source ? source->CurrentEventId() : std::nullopt;
}

// Stays silent for an empty clip name or while no SoundEffects is registered.
void PlaySfx(const std::string& clip) {
    if (clip.empty()) return;
    if (SoundEffects* sounds = Collaborator<SoundEffects>::Get()) sounds->PlaySFX(clip);
}

}  // namespace

void CharacterMainPanel::Start() {
    // OnDestroy disconnects the spawner and mode subscriptions but not the button listeners, so
    // each callback tests this reference before it calls the panel.
    Ref<CharacterMainPanel> self(this);
    if (prevButton)
        prevButton->AddListener([self] {
            if (self) self->OnPrevClicked();
        });
    if (nextButton)
        nextButton->AddListener([self] {
            if (self) self->OnNextClicked();
        });
    if (talkButton)
        talkButton->AddListener([self] {
            if (self) self->OnTalkButtonClicked();
        });
    if (spawner) {
        hpChanged_ = spawner->OnCharacterCurrentHpChanged.Subscribe(
            [self](const std::string& name, int32_t hp) {
                if (self) self->OnCharacterHpChanged(name, hp);
            });
    }
    // A label wired beforehand wins; otherwise the first one found under the bubble is used. With
    // neither, ShowBubble does nothing.
    if (!bubbleText && bubble) bubbleText = bubble->GetComponentInChildren<Label>(true);
    if (bubble) bubble->SetActive(false);
    modeChanged_ = SubscribeModeChanged([self](GameplayMode mode) {
        if (self) self->OnGameModeChanged(mode);
    });
}

void CharacterMainPanel::OnDestroy() {
    hpChanged_.Disconnect();
    modeChanged_.Disconnect();
    bubbleSequence_.Kill();
    tipSequence_.Kill();
}

// The data is read during the call and no pointer to it is kept, so later refreshes fetch it by
// name.
void CharacterMainPanel::Init(const CharacterData& data) {
    currentCharacterName = data.name;
    Refresh(&data);
}

// Modern mode words the bonus without a number; otherwise initialSkillProbability is shown as a
// percentage. With a value of 20 the hero's text ends in "成功率提升20%" and a companion's in "成功率20%".
std::string CharacterMainPanel::SkillEffectText(const CharacterData& data, GameplayMode mode) {
    const bool hero = data.name == CharacterSpawner::MainCharacterName;
    if (mode == GameplayMode::Modern) {
        return hero ? "使用后" + data.skillType + "类事件成功率明显提升"
                    : "使墨川在" + data.skillType + "类事件中成功率明显提升";
    }
    return hero ? FormatText("使用后{0}类事件成功率提升{1}%", data.skillType,
                             data.initialSkillProbability)
                : FormatText("使墨川在{0}类事件中成功率{1}%", data.skillType,
                             data.initialSkillProbability);
}

// Null leaves the panel as it was, so callers can pass a spawner lookup straight in. Widgets that
// are not wired are skipped one by one.
void CharacterMainPanel::Refresh(const CharacterData* data) {
    if (!data) return;
    // Done before the name changes, so a line never stands beside another member's name. A hit
    // point or mode change for the same member ends the line too.
    if (IsBubbleVisible()) StopBubble();
    currentCharacterName = data->name;
    const bool hero = data->name == CharacterSpawner::MainCharacterName;
    // The spaced form is for display only; currentCharacterName keeps data->name, which the
    // comparisons and lookups need.
    SetText(nameText, hero ? "墨 川" : data->name);

    const CharacterSpawner* party = spawner.Get();
    // Searches the team for currentCharacterName, so that must be set first.
    RefreshTeamPlace();
    if (hero) {
        const int32_t hp = party ? party->GetCharacterCurrentHp(data->name) : 0;
        if (hpText) {
            // The same widgets serve every member, so both branches set visibility: going from a
            // companion back to the hero has to bring these back.
            hpText->GetNode()->SetActive(true);
            hpText->SetText(FormatText("心力{0}", hp));
        }
        if (hpIcon) hpIcon->SetActive(true);
    } else {
        if (hpText) hpText->GetNode()->SetActive(false);
        if (hpIcon) hpIcon->SetActive(false);
    }
    SetText(descriptionText, data->desc);
    SetText(skillNameText, data->skillName);
    SetText(skillTypeText, data->skillType);
    SetText(skillDescText, data->skillDesc);
    if (skillTypeImage) skillTypeImage->SetSprite(AttributeIcon(GetNode(), data->skillType));
    if (portraitImage) {
        const std::string path = CHARACTER_PORTRAIT_FOLDER + data->id;
        // Looked up first, so that a missing picture is logged and the image cleared instead of
        // still showing the previous member's portrait.
        if (Resources::FindPicture(path)) {
            portraitImage->SetSprite(path);
        } else {
            Log::Warning("未找到头像：" + path);
            portraitImage->SetSprite({});
        }
    }
    if (skillCostText) {
        const int32_t cost = party ? party->GetCharacterCurrentSkillCost(data->name) : 0;
        skillCostText->SetText(std::to_string(cost));
    }
    SetText(skillEffectText, SkillEffectText(*data, CurrentGameplayMode()));
}

// The place in the team, and the paging buttons faded when they lead back to the same
// member (a team of one) or nowhere (a member not in the team).  They keep taking
// clicks, which refresh the member shown.
void CharacterMainPanel::RefreshTeamPlace() {
    const CharacterSpawner* party = spawner.Get();
    // Without a spawner the team is empty. The conditional yields a temporary, which this
    // reference keeps alive to the end of the function, so the iterators below stay valid.
    const auto& team = party ? party->GetTeamMembers() : std::vector<std::string>{};
    auto it = std::find(team.begin(), team.end(), currentCharacterName);
    const int size = static_cast<int>(team.size());
    if (teamPositionText) {
        // The index counts from 0, hence the + 1: index 2 in a team of 5 reads "队伍 (3/5)", and a
        // member outside that team reads "队伍 (?/5)".
        teamPositionText->SetText(
            it == team.end() ? FormatText("队伍 (?/{0})", size)
                             : FormatText("队伍 ({0}/{1})", (it - team.begin()) + 1, size));
    }
    const bool elsewhere = it != team.end() && size > 1;
    for (const Ref<Button>* paging : {&prevButton, &nextButton})
        if (Button* button = paging->Get()) SetDimmed(button->GetNode(), !elsewhere);
}

void CharacterMainPanel::UpdateCurrentCharacterData() {
    if (currentCharacterName.empty()) return;
    if (spawner) Refresh(spawner->GetCharacterData(currentCharacterName));
}

// The mode passed in is not used: Refresh asks CurrentGameplayMode(), which must already give the
// new mode when this signal arrives.
void CharacterMainPanel::OnGameModeChanged(GameplayMode /*mode*/) {
    UpdateCurrentCharacterData();
}

// Hit points are shown for the hero alone, so the hero must be both the member shown and the one
// changed. The new value is read back from the spawner in Refresh, which therefore has to hold it
// before signalling.
void CharacterMainPanel::OnCharacterHpChanged(const std::string& name, int32_t /*hp*/) {
    if (currentCharacterName != CharacterSpawner::MainCharacterName ||
        name != CharacterSpawner::MainCharacterName) {
        return;
    }
    if (spawner) Refresh(spawner->GetCharacterData(name));
}

void CharacterMainPanel::OnPrevClicked() {
    if (spawner) spawner->SwitchToPrevCharacter();
}

void CharacterMainPanel::OnNextClicked() {
    if (spawner) spawner->SwitchToNextCharacter();
}

// ---- Talk

std::optional<std::vector<DialogueRow>> CharacterMainPanel::LoadDialogues() {
    std::optional<std::string> text = Resources::LoadText("Data/dialogues");
    if (!text) {
        Log::Warning("未找到 dialogues.json");
        return std::nullopt;
    }
    // A missing text or a parse error gives no value, and any rows already read are dropped; an
    // empty array gives an empty list. The talk button treats all of these as nothing to say.
    std::vector<DialogueRow> rows;
    JsonReader reader;
    if (!reader.ReadArray(*text, rows, JsonKeyMatch::Exact)) {
        Log::Warning("dialogues.json 解析失败：" + reader.Error());
        return std::nullopt;
    }
    return rows;
}

// One pass serves both kinds of row: a row for the current event returns at once, while the first
// row without an EventID is only remembered. With rows (no event, A), (E1, B), (E2, C), event E2
// gives C, and E3 or no event gives A. Later duplicates are ignored.
std::optional<std::string> CharacterMainPanel::SelectLine(
    const std::vector<DialogueRow>& rows, const std::string& characterId,
    const std::optional<std::string>& eventId) {
    const DialogueRow* general = nullptr;
    for (const DialogueRow& row : rows) {
        if (row.CharacterID != characterId) continue;
        if (!row.EventID.empty()) {
            if (eventId && row.EventID == *eventId) return row.Text;
        } else if (!general) {
            general = &row;
        }
    }
    if (general) return general->Text;
    return std::nullopt;
}

void CharacterMainPanel::OnTalkButtonClicked() {
    if (currentCharacterName.empty()) return;
    const CharacterData* data = spawner ? spawner->GetCharacterData(currentCharacterName) : nullptr;
    if (!data) return;
    // Read anew on every click, so edited lines show without a restart.
    std::optional<std::vector<DialogueRow>> rows = LoadDialogues();
    if (!rows || rows->empty()) return;
    // When no line fits, nothing is touched, so a bubble still on screen runs on.
    if (auto line = SelectLine(*rows, data->id, CurrentEventId(GetNode()))) ShowBubble(*line);
}

// Adds the group on first use, so the bubble and the tip can fade without the template supplying
// one. The node must not be null.
CanvasGroup* CharacterMainPanel::GroupOf(Node* node) {
    auto* group = node->GetComponent<CanvasGroup>();
    return group ? group : node->AddComponent<CanvasGroup>();
}

bool CharacterMainPanel::IsBubbleVisible() const {
    return bubble && bubble->ActiveSelf();
}

void CharacterMainPanel::StopBubble() {
    // The callback that hides the bubble belongs to the sequence being killed, so the bubble is
    // hidden here directly.
    bubbleSequence_.Kill();
    if (bubble) bubble->SetActive(false);
}

void CharacterMainPanel::ShowBubble(const std::string& text) {
    if (!bubble || !bubbleText) return;
    // A click during a running bubble replaces it. Left alive, the old sequence would keep writing
    // the same alpha and hide the new line too early.
    bubbleSequence_.Kill();
    bubbleText->SetText(text);
    bubble->SetActive(true);
    CanvasGroup* group = GroupOf(bubble.Get());
    // Starts transparent whatever alpha an interrupted fade left behind, so the text does not
    // flash up before the first step.
    group->alpha = 0;
    Ref<CanvasGroup> groupRef(group);
    Ref<Node> bubbleRef(bubble);
    auto setAlpha = [groupRef](float a) {
        if (groupRef) groupRef->alpha = a;
    };
    bubbleSequence_ = Sequence::Create();
    // With a bubbleDuration of 2 the bubble is up for 0.3 + 2 + 0.3 = 2.6 seconds.
    bubbleSequence_.Append(Tween::FromTo(0.0f, 1.0f, BUBBLE_FADE_SECONDS, setAlpha))
        .AppendInterval(bubbleDuration)
        .Append(Tween::FromTo(1.0f, 0.0f, BUBBLE_FADE_SECONDS, setAlpha))
        .AppendCallback([bubbleRef] {
            if (bubbleRef) bubbleRef->SetActive(false);
        })
        .BindTo(bubble->Id());
}

// ---- Skill-unlock tip

void CharacterMainPanel::PlaySkillUnlockTip() {
    if (!tipImage) {
        Log::Warning("未设置技能解锁提示图");
        return;
    }
    // A second unlock restarts the tip from transparent instead of queueing behind the one
    // showing.
    tipSequence_.Kill();
    // The whole tip fades, its text with its backing.
    Ref<Node> tip(tipImage->GetNode());
    Ref<CanvasGroup> group(GroupOf(tip.Get()));
    group->alpha = 0;
    tip->SetActive(true);
    auto setAlpha = [group](float a) {
        if (group) group->alpha = a;
    };
    tipSequence_ = Sequence::Create();
    tipSequence_.Append(Tween::FromTo(0.0f, 1.0f, tipFadeInDuration, setAlpha))
        .AppendInterval(tipHoldDuration)
        .Append(Tween::FromTo(1.0f, 0.0f, tipFadeOutDuration, setAlpha))
        .AppendCallback([tip] {
            // Alpha 0 alone would leave the node active, so it is switched off as well.
            if (tip) tip->SetActive(false);
        })
        .BindTo(tip->Id());
    PlaySfx(tipAudioClip);
}

}  // namespace lantern
