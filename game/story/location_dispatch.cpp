// Location: the story flow of one visit — opening events, option clicks, the chance
// roll, routing ids, animation events and closing the panel.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/text/format.h"
#include "game/core/collaborator.h"
#include "game/story/event_manager.h"
#include "game/story/location.h"
#include "game/story/story_collaborators.h"
#include "game/story/story_conditions.h"

namespace lantern {

namespace {

bool IsOneOf(const std::string& value, std::initializer_list<std::string_view> choices) {
    for (std::string_view choice : choices) {
        if (value == choice) return true;
    }
    return false;
}

EventRef FindEvent(const std::string& id) {
    const EventManager* events = EventManager::Instance();
    return events ? events->GetEventById(id) : nullptr;
}

RewardRef FindReward(const std::string& id) {
    const EventManager* events = EventManager::Instance();
    return events ? events->GetRewardById(id) : nullptr;
}

}  // namespace

ConsumedIndices Location::ConsumedIndicesOf(const EventRow& event) const {
    const ConsumedOptions* progress = Collaborator<ConsumedOptions>::Get();
    if (!progress) return std::nullopt;
    const std::vector<int> indices = progress->GetConsumedIndicesForEvent(event.EventID);
    if (indices.empty()) return std::nullopt;
    return std::set<int>(indices.begin(), indices.end());
}

void Location::HandleEvent() {
    previousEvent = nullptr;
    currentEvent = nullptr;
    const EventRef event = FindEvent(eventID);
    if (!event) {
        Log::Warning("未找到事件 ID：" + eventID);
        return;
    }
    // The location's own event opens without a prerequisite test.
    if (event->IsAnimation()) {
        PlayEventAnimation(event);
    } else {
        ShowEventPanelInternal(event, true);
    }
}

void Location::ShowEventPanelInternal(const EventRef& event, bool playSlideIn) {
    if (!event) {
        Log::Error("ShowEventPanel 收到 null eventData");
        return;
    }
    if (!eventPanelController) {
        Log::Error("第一次：eventPanelController 为空，无法显示事件面板");
        return;
    }
    isInPuzzle = false;
    if (TeamQueries* team = Collaborator<TeamQueries>::Get()) team->TakeHpSnapshot();
    if (!eventPanel) {
        Log::Error("事件面板未正确引用！");
        return;
    }
    eventPanel->SetActive(true);
    previousEvent = currentEvent;
    currentEvent = event;
    ConsumedIndices consumed = ConsumedIndicesOf(*event);
    if (ReturnStateTarget* dayNight = Collaborator<ReturnStateTarget>::Get())
        dayNight->ApplyReturnState(event->ReturnState);
    Ref<Location> self = this;
    eventPanelController->OnOptionClicked = [self, event](const OptionData& option) {
        if (self) self->HandleOptionSelected(option, event);
    };
    eventPanelController->Setup(event, std::move(consumed), std::nullopt, playSlideIn);
}

bool Location::CheckCondition(const OptionData& option) const {
    return lantern::CheckCondition(option);
}

bool Location::CheckSingleCondition(std::string_view conditionType, std::string_view id) const {
    return lantern::CheckSingleCondition(conditionType, id);
}

bool Location::CheckEventPrerequisites(const EventRow& event) const {
    return lantern::CheckEventPrerequisites(event);
}

void Location::HandleOptionSelected(const OptionData& option, const EventRef& event) {
    lastSkillCostPaid = 0;
    lastDurabilityDecrease = 0;

    if (!option.conditionType.empty()) {
        const bool holds = CheckCondition(option);
        const std::string next = holds ? option.hasIdBranch : option.noIdBranch;
        if (next.empty()) {
            Log::Warning(
                FormatText("条件分支选项缺少跳转ID，hasCondition={0}", holds ? "True" : "False"));
            CloseEventPanel();
            return;
        }
        if (holds && event) {
            // Only a branch whose conditions held uses the option up.
            const auto options = event->GetOptions();
            for (size_t i = 0; i < options.size(); ++i) {
                if (options[i] != &option) continue;
                if (ConsumedOptions* progress = Collaborator<ConsumedOptions>::Get())
                    progress->MarkOptionConsumed(event->EventID, static_cast<int>(i));
                break;
            }
        }
        ProcessNextId(next, event, &option, true, false);
        return;
    }

    if (!option.successId.empty()) {
        const RewardRef success = FindReward(option.successId);
        if (success) {
            if (success->Nature == "Back") {
                CloseEventPanel();
                return;
            }
            if (!success->Movement.empty() ||
                IsOneOf(success->Nature, {"mainmap", "Ask", "Must"})) {
                ProceedWithAdjustedProbability(option, event, option.successProbability, false);
                return;
            }
            if (IsOneOf(success->Nature, {"Puzzle-code", "Puzzle-reasoning"})) {
                const TeamQueries* team = Collaborator<TeamQueries>::Get();
                const CharacterData* protagonist =
                    team ? team->GetCharacterDataById("role01") : nullptr;
                if (!protagonist) {
                    Log::Error("未找到ID为 role01 的角色（墨川），无法进行谜题");
                    CloseEventPanel();
                    return;
                }
                currentSelectedCharacter = protagonist;
                currentSelectedTool = nullptr;
                lastSkillCostPaid = 0;
                lastDurabilityDecrease = 0;
                ProcessNextId(option.successId, event, &option, true, false);
                return;
            }
        }
        // A success id that names no reward cannot say how to go on; like any other
        // plain option it goes through the augment step.
    }

    if (!eventPanelController) return;
    eventPanelController->ShowAugment(option, event);
    Ref<Location> self = this;
    eventPanelController->OnAugmentConfirmed = [self](const OptionData& opt, const EventRef& evt,
                                                      float adjusted, int skillCost,
                                                      float durability) {
        if (!self) return;
        self->lastSkillCostPaid = skillCost;
        self->lastDurabilityDecrease = durability;
        self->ProceedWithAdjustedProbability(opt, evt, adjusted, true);
    };
}

void Location::ProceedWithAdjustedProbability(const OptionData& option, const EventRef& currentEv,
                                              float probability, bool fromAugment) {
    const EventPanelController* panel = EventPanelController::Instance();
    currentSelectedCharacter = panel ? panel->SelectedCharacter() : nullptr;
    currentSelectedTool = panel ? panel->SelectedTool() : nullptr;

    const bool success = probability >= 1 || Random::Value() < probability;
    const std::string& next = success ? option.successId : option.failId;
    if (next.empty()) {
        CloseEventPanel();
        return;
    }
    ProcessNextId(next, currentEv, &option, success, fromAugment);
}

void Location::ProcessNextId(const std::string& nextId, const EventRef& currentEv,
                             const OptionData* option, bool isSuccess, bool fromAugment) {
    if (const EventRef event = FindEvent(nextId)) {
        ShowEventPanelInternal(event, false);
        return;
    }
    if (const RewardRef reward = FindReward(nextId)) {
        HandleReward(reward, currentEv, option, isSuccess, fromAugment);
        return;
    }
    Log::Warning("未找到 ID：" + nextId);
    CloseEventPanel();
}

void Location::HandleReward(const RewardRef& reward, const EventRef&, const OptionData*, bool,
                            bool) {
    // Outcomes are applied by the rewards subsystem; until it is in, an outcome ends
    // the visit so the player is never stuck.
    Log::Info("[Location] 奖励暂未处理，关闭事件面板：" + reward->RewardID);
    CloseEventPanel();
}

void Location::ReturnToOptionList() {
    if (!currentEvent || !eventPanelController) return;
    eventPanelController->ShowOptionsOnly(currentEvent, ConsumedIndicesOf(*currentEvent));
}

void Location::CloseEventPanel() {
    if (eventPanel) {
        eventPanel->SetActive(false);
        if (eventPanelController) eventPanelController->ResetPanel();
    }
    if (UnlockQueries* unlocks = Collaborator<UnlockQueries>::Get())
        unlocks->TryPlayPendingAnimations();
    if (SaveSlots* saves = Collaborator<SaveSlots>::Get()) saves->SaveToSlot(0);
}

// ---- Animation events

void Location::PlayEventAnimation(const EventRef& event) {
    StartRoutine(PlayEventAnimationRoutine(event));
}

Routine Location::PlayEventAnimationRoutine(EventRef event) {
    const std::string fileName = event->EventID + ".mp4";
    const VideoFiles* videos = Collaborator<VideoFiles>::Get();
    const std::string path = videos ? videos->GetVideoPath(fileName) : std::string();
    if (videoPlayerTemplate.empty()) {
        Log::Error("未设置视频预制体");
    } else if (!videos || !videos->VideoFileExists(path)) {
        Log::Error("动画视频不存在: " + fileName);
    } else if (!cachedCanvas) {
        Log::Error("Canvas 引用丢失");
    } else if (Node* created = Templates::Instantiate(videoPlayerTemplate, cachedCanvas.Get())) {
        Ref<Node> video = created;
        VideoPlayback* player = nullptr;
        for (size_t i = 0; i < created->ComponentCount() && !player; ++i)
            player = dynamic_cast<VideoPlayback*>(created->ComponentAt(i));
        if (player) co_await player->PlayAsync(path, false);
        if (video) video->Destroy();
    }
    ContinueAfterAnimation(event);
}

void Location::ContinueAfterAnimation(const EventRef& event) {
    const auto options = event->GetOptions();
    const OptionData* option = nullptr;
    std::string next;
    if (options.empty()) {
        if (event->NextEventIDs.empty()) {
            Log::Warning("动画事件没有配置选项或后续事件，直接关闭面板");
            CloseEventPanel();
            return;
        }
        next = event->NextEventIDs.front();
    } else if (!options.front()->successId.empty()) {
        option = options.front();
        next = option->successId;
    } else if (!event->NextEventIDs.empty()) {
        next = event->NextEventIDs.front();
    } else {
        Log::Warning("动画事件没有配置 successId 或 NextEventID，直接关闭面板");
        CloseEventPanel();
        return;
    }
    ProcessNextId(next, event, option, true, false);
}

}  // namespace lantern
