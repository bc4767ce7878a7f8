// OutcomeApplier: one outcome carried out.  Its effects are applied first, in a fixed order and
// before anything is shown (information, map switches, tool, HP, skill cost, team, post events),
// then its video plays, then it goes on by its nature: back to the world map, a puzzle, or the
// outcome text and, after the reader's click, the next event, a sub-map, an option list, an ending
// or the close.  What it gained is shown last.
#include "game/story/reward_application.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/play_milestones.h"
#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "engine/text/format.h"
#include "game/core/collaborator.h"
#include "game/core/revive_offers.h"
#include "game/core/saturating.h"
#include "game/story/character_data.h"
#include "game/story/game_session.h"
#include "game/story/info_data.h"
#include "game/story/location.h"
#include "game/story/main_canvas.h"
#include "game/story/outcome_natures.h"
#include "game/story/puzzle_runner.h"
#include "game/story/story_collaborators.h"
#include "game/story/story_conditions.h"
#include "game/story/story_flow.h"
#include "game/story/tool_data.h"
#include "game/story/video_playback.h"

namespace lantern {
namespace {

// The HP change and the skill tutorial find the protagonist by this name and not by a role id, so
// it has to match the name the team keeps for that character.
constexpr std::string_view MAIN_CHARACTER_NAME = "墨川";
// The information list shows four parent entries a page.
constexpr int32_t INFO_PARENTS_PER_PAGE = 4;

// The search resumes behind the inserted value, so a value that itself contains the placeholder is
// not expanded again and the loop ends. In "{ToolName}!" with the value "rope" the match at 0 is
// replaced and the next search starts at 4. The placeholder must not be empty: an empty one
// matches at every position and the loop would not end.
void ReplaceEvery(std::string& text, std::string_view placeholder, std::string_view value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

}  // namespace

// ---- The pieces of an outcome

std::string ReplaceSelectionPlaceholders(std::string text, const CharacterData* member,
                                         const ToolRow* tool) {
    // The member's name goes in before the tool is looked for, so the second pass also scans the
    // inserted name.
    if (member) ReplaceEvery(text, "{CharacterName}", member->name);
    if (tool) ReplaceEvery(text, "{ToolName}", tool->Name);
    return text;
}

// The exception changes only how the outcome reads; application.isSuccess keeps the roll. The
// option is recognised by its event id together with its displayed text, so rewording that option
// in the data also needs ALWAYS_FAILED_OPTION changed. Without an event or an option the roll
// stands.
bool CountsAsSuccess(const RewardApplication& application) {
    const bool alwaysFails =
        application.currentEvent && application.currentEvent->EventID == ALWAYS_FAILED_EVENT &&
        application.option && application.option->displayText == ALWAYS_FAILED_OPTION;
    return application.isSuccess && !alwaysFails;
}

// The lines come from the outcome row and not from the newly-added sets, so a tool the player
// already owned still gives its "获得工具" line.
std::vector<std::string> OutcomeLines(const RewardApplication& application,
                                      const TeamQueries* team) {
    const RewardRow& reward = *application.reward;
    std::vector<std::string> lines;
    // An ending's text is its last page: it closes in the story's own words, with no
    // report of the roll or of what was gained (the game ends with it).
    if (IsEnding(reward)) return lines;
    if (application.fromAugment)
        lines.emplace_back(CountsAsSuccess(application) ? "行动成功" : "行动失败");
    if (reward.ToolChanges && !reward.ToolChanges->ToolId.empty())
        lines.emplace_back(reward.ToolChanges->Symbol == "+" ? "获得工具" : "失去工具");
    if (reward.InformationObtained && !reward.InformationObtained->InfoId.empty())
        lines.emplace_back(reward.InformationObtained->Symbol == "+" ? "获得信息" : "失去信息");
    if (reward.RoleChange && !reward.RoleChange->RoleId.empty()) {
        const std::string& roleId = reward.RoleChange->RoleId;
        // Without a team, or when the team does not know the role, the line falls back to the raw
        // role id, so the change is still reported.
        const CharacterData* member = team ? team->GetCharacterDataById(roleId) : nullptr;
        lines.push_back((member ? member->name : roleId) +
                        (reward.RoleChange->Symbol == "+" ? "加入队伍" : "离开队伍"));
    }
    return lines;
}

// Each line brings its own leading newline, so an empty list returns the text untouched, which
// keeps an ending's page bare. "A" with the one line "行动成功" becomes "A", a newline, then
// OUTCOME_LINE_OPEN, the line and OUTCOME_LINE_CLOSE.
std::string AppendOutcomeLines(std::string text, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        text += '\n';
        text += OUTCOME_LINE_OPEN;
        text += line;
        text += OUTCOME_LINE_CLOSE;
    }
    return text;
}

NegativeEffectsInfo OutcomeNegativeEffects(const RewardApplication& application,
                                           const CharacterData* member, int skillCostPaid) {
    NegativeEffectsInfo info;
    // The HP was paid all the same; an ending only does not report it (see OutcomeLines).
    if (IsEnding(*application.reward)) return info;
    // This is the change the row asks for, before the clamp at 0: a loss of 30 from 20 HP is
    // reported as -30. ApplyImmediateEffects sets it, so it must have run first.
    info.rewardHpChange = application.rewardHpChange;
    // A cost of 0 means that no skill was paid for in this action, and the skill fields keep their
    // defaults.
    if (skillCostPaid >= 1 && member) {
        info.skillHpCost = skillCostPaid;
        info.skillName = member->skillName.empty() ? member->name : member->skillName;
    }
    return info;
}

// ---- HandleReward

void OutcomeApplier::HandleReward(const RewardRef& reward, const EventRef& currentEvent,
                                  const OptionData* option, bool isSuccess, bool fromAugment) {
    if (!reward) return;
    // Raised before any effect is applied, so a listener still sees the state the outcome starts
    // from.
    onApplying.Invoke(reward);
    // Shared by the continuation that waits in the view for the reader's click.
    auto application = std::make_shared<RewardApplication>();
    application->reward = reward;
    application->currentEvent = currentEvent;
    // The option arrives as a plain pointer and is read again after the video, so whatever owns it
    // has to stay alive until then.
    application->option = option;
    application->isSuccess = isSuccess;
    application->fromAugment = fromAugment;

    // Has to come before the continuation: it fills in the HP change and the newly-added sets that
    // the outcome text and AutoShowNewItems read later.
    ApplyImmediateEffects(*application);

    if (reward->VideoPlay.empty()) {
        ContinueByNature(application);
        return;
    }
    if (EventView* view = steps.View(); view && view->IsOpen()) view->SetPanelActive(false);
    const LifeBound<OutcomeApplier> self(this, steps.Lifetime());
    // The callback may run inside this call, when there is nothing to play, or much later, when
    // the video ends. It therefore checks that the applier still exists, and it brings the panel
    // back before the continuation, which may need it for the outcome text.
    PlayRewardVideo(reward->VideoPlay, [self, application] {
        if (!self) return;
        if (EventView* view = self->steps.View(); view && !view->IsOpen())
            view->SetPanelActive(true);
        self->ContinueByNature(application);
    });
}

// ---- Step A: the effects, in their fixed order

void OutcomeApplier::ApplyImmediateEffects(RewardApplication& application) {
    // Each partner is optional: a missing one skips its own effects and leaves the others running.
    const RewardRow& reward = *application.reward;
    InfoQueries* infos = session.Partners().Get<InfoQueries>();
    ToolQueries* tools = session.Partners().Get<ToolQueries>();
    TeamQueries* team = session.Partners().Get<TeamQueries>();

    if (const auto& info = reward.InformationObtained; info && !info->InfoId.empty() && infos) {
        if (info->Symbol == "+") {
            // Ownership has to be asked before the item is added; afterwards the answer could not
            // tell a new item from an old one. Only a new one is put in the set that opens the
            // information list at the end.
            const bool owned = infos->HasOwnedSubInfo(info->InfoId);
            infos->AddOwnedSubInfo(info->InfoId);
            if (!owned) application.newlyAddedInfos.insert(info->InfoId);
        } else if (info->Symbol == "-") {
            infos->RemoveOwnedSubInfo(info->InfoId);
        }
    }

    if (UnlockQueries* unlocks = session.Partners().Get<UnlockQueries>()) {
        // The switches run in row order, so when two entries name the same place the later one is
        // applied last.
        for (const MapSwitchData& change : reward.MapSwitch) {
            if (change.Location.empty()) continue;
            if (change.Symbol == "+") {
                unlocks->Unlock(change.TargetName());
            } else if (change.Symbol == "-") {
                unlocks->Lock(change.TargetName());
            }
        }
    }

    if (const auto& tool = reward.ToolChanges; tool && !tool->ToolId.empty() && tools) {
        if (tool->Symbol == "+") {
            // As with information, asked before the add so that a tool already owned does not open
            // the tool list.
            const bool owned = tools->HasTool(tool->ToolId);
            tools->AddTool(tool->ToolId);
            if (!owned) application.newlyAddedTools.insert(tool->ToolId);
        } else if (tool->Symbol == "-") {
            tools->RemoveTool(tool->ToolId);
        }
    }

    // HP is the one attribute carried out here; with another the reported change stays as it was.
    // The change is recorded even without a team, and it hits the protagonist, not the member who
    // took the option.
    if (const auto& change = reward.AttributeChanges; change && change->AttributeId == "HP") {
        application.rewardHpChange = SignedChange(change->Symbol, change->Value);
        // A fall to 0 runs the death handler inside this call; the rest of the outcome
        // still follows (a revive offer waits for the next frame).
        if (team) {
            const int32_t current = team->GetCharacterCurrentHp(MAIN_CHARACTER_NAME);
            // With 20 HP and a change of -30 the sum is -10 and 0 is stored. No upper limit is
            // applied at this point.
            team->SetCharacterCurrentHp(
                MAIN_CHARACTER_NAME,
                std::max<int32_t>(0, SaturatingAdd(current, application.rewardHpChange)));
        }
    }

    // Unlike the HP change, this goes to the member assigned to the option; with nobody assigned
    // it is skipped.
    if (const auto& cost = reward.SkillCostChange; cost && visit.currentSelectedCharacter && team) {
        team->ModifyCharacterCurrentSkillCost(visit.currentSelectedCharacter->name,
                                              SignedChange(cost->Symbol, cost->Value));
    }

    if (const auto& role = reward.RoleChange; role && !role->RoleId.empty() && team) {
        // Rows name a role by id while the team adds and removes by name, so the id is resolved
        // first and an unknown one changes nothing.
        const CharacterData* member = team->GetCharacterDataById(role->RoleId);
        if (!member) {
            Log::Warning("角色增减：未找到 ID 为 " + role->RoleId + " 的角色数据");
        } else if (role->Symbol == "+") {
            const bool inTeam = team->IsCharacterInTeam(member->name);
            team->AddCharacterToTeam(member->name);
            // Holds the name and not the role id, because AutoShowNewItems hands it straight to
            // ShowCharacterDetail.
            if (!inTeam) application.newlyAddedCharacters.insert(member->name);
        } else if (role->Symbol == "-") {
            team->RemoveCharacterFromTeam(member->name);
        }
    }

    // Kept last so that the prerequisites of the post events are checked after this outcome's
    // information, map, tool and team changes.
    PlacePostEvents(reward);
}

// Each id stands alone: one that is empty, unknown, not yet allowed or without a location is
// passed over and the next is still tried. Without UnlockQueries no location can be found, so
// nothing is placed.
void OutcomeApplier::PlacePostEvents(const RewardRow& reward) {
    const UnlockQueries* unlocks = session.Partners().Get<UnlockQueries>();
    for (const std::string& id : reward.PostEventIDs) {
        if (id.empty()) continue;
        const EventRef event = session.Events().GetEventById(id);
        if (!event) {
            Log::Warning("后置事件ID [" + id + "] 对应的事件数据不存在");
            continue;
        }
        if (!CheckEventPrerequisites(session.Partners(), *event)) continue;  // the test logs why
        Location* location =
            unlocks ? unlocks->FindLocation(event->EventLocation.TargetName()) : nullptr;
        if (!location) continue;
        // Opens at the location's next tap; a later id for the same place wins.
        location->SetEventID(id);
        // Reached only once the event has been placed, so a skill event whose prerequisites fail
        // unlocks nothing and shows no tutorial.
        if (IsSkillUnlockEvent(id)) {
            session.Model().SetSkillUnlocked(true);
            if (PromptBanner* prompt = session.Partners().Get<PromptBanner>())
                prompt->ShowById("Prompt001");
            ShowSkillUnlockTutorial();
        }
    }
}

void OutcomeApplier::ShowSkillUnlockTutorial() {
    TeamQueries* team = session.Partners().Get<TeamQueries>();
    if (!team || !team->IsCharacterInTeam(MAIN_CHARACTER_NAME)) {
        Log::Warning("墨川不在队伍中，无法自动展示技能提示面板");
        return;
    }
    // The tip needs the open panel, so when the team returns none no routine is started.
    if (MemberDetailView* panel = team->ShowCharacterDetail(MAIN_CHARACTER_NAME))
        steps.StartRoutine(SkillUnlockTipRoutine(panel));
}

Routine OutcomeApplier::SkillUnlockTipRoutine(MemberDetailView* panel) {
    // A panel that is a scene object may be closed during the wait; it is asked for
    // its tip only while it still exists.
    Object* object = dynamic_cast<Object*>(panel);
    const Ref<Object> alive(object);
    co_await Seconds(SKILL_TIP_DELAY);
    // A panel that is not an engine Object cannot be tracked by a Ref, so object is null and the
    // tip is played without this check. Testing alive alone would wrongly stop that case.
    if (object && !alive) co_return;
    panel->PlaySkillUnlockTip();
}

// ---- The reward video

void OutcomeApplier::PlayRewardVideo(const std::string& videoName,
                                     std::function<void()> onComplete) {
    // Every early exit calls onComplete itself, and the routine calls it after playback.
    // HandleReward may have hidden the event panel by now, so an exit that forgot the call would
    // leave the story stuck behind it.
    if (videoTemplate.empty() || !Templates::Has(videoTemplate)) {
        onComplete();
        return;
    }
    const std::string fileName = videoName + ".mp4";
    const VideoFiles* videos = Collaborator<VideoFiles>::Get();
    // Without VideoFiles the path is empty, and the test below stops before it is used.
    const std::string path = videos ? videos->GetVideoPath(fileName) : std::string();
    if (!videos || !videos->VideoFileExists(path)) {
        Log::Error("奖励视频不存在: " + fileName);
        onComplete();
        return;
    }
    if (!MainCanvas()) {
        onComplete();
        return;
    }
    steps.StartRoutine(PlayRewardVideoRoutine(path, std::move(onComplete)));
}

// The path is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle once playback suspends.
Routine OutcomeApplier::PlayVideoInTemplate(std::string path, Node* canvas) {
    Node* created = Templates::Instantiate(videoTemplate, canvas);
    if (!created) co_return;
    // Playback can take long enough for the node to be destroyed by something else, such as its
    // canvas going away. The Ref notices that, and the raw pointer is not used after the wait.
    Ref<Node> video = created;
    VideoPlayback* player = nullptr;
    for (size_t i = 0; i < created->ComponentCount() && !player; ++i)
        player = dynamic_cast<VideoPlayback*>(created->ComponentAt(i));
    // A template without a player is taken down again and the story goes on.
    if (player) co_await player->PlayAsync(path, false);
    if (video) video->Destroy();
}

// Both arguments are owned by the coroutine until playback ends. The callback also runs when the
// template could not be created, because PlayVideoInTemplate then simply finishes.
Routine OutcomeApplier::PlayRewardVideoRoutine(std::string path, std::function<void()> onComplete) {
    co_await PlayVideoInTemplate(std::move(path), MainCanvas());
    onComplete();
}

// ---- Step B: the continuation by nature

void OutcomeApplier::ContinueByNature(const std::shared_ptr<RewardApplication>& application) {
    const OutcomeNatureRow nature = NatureRowOf(*application->reward);
    // Used up at once, before the text: a revive replays the list without it.  It is
    // saved once the chain is back at the list or the panel closes.
    if (nature.usesUpOption && application->currentEvent && application->option)
        StoryFlow::MarkConsumed(*application->currentEvent, *application->option);
    const LifeBound<OutcomeApplier> self(this, steps.Lifetime());
    // The first two natures act at once and show no outcome text, so what they gained is not
    // opened in a view afterwards. The other three hand ShowOutcomeText a continuation that waits
    // for the reader's click and checks self, as the applier may be gone by then.
    switch (nature.continuation) {
        case NatureContinuation::ReturnToWorld:
            if (MapNavigator* maps = session.Partners().Get<MapNavigator>()) {
                maps->ReturnToWorld();
            } else {
                Log::Warning("MapManager.Instance 为空，无法返回大地图");
            }
            // The panel closes whether or not there was a navigator to leave the map with.
            steps.CloseEventPanel();
            return;
        case NatureContinuation::OpenPuzzle:
            // PuzzleRunner closes the event panel itself once the puzzle is open; if it cannot
            // open, the panel stays.
            puzzles.Start(*application);
            return;
        case NatureContinuation::TextThenEarlierOptions:
            ShowOutcomeText(application, [self] {
                if (!self) return;
                // The earlier event is preferred; with none recorded the reader returns to the
                // options of the current one. With neither, or without a view to show them in, the
                // panel closes.
                const EventRef& back = self->visit.previousEvent ? self->visit.previousEvent
                                                                 : self->visit.currentEvent;
                if (!back || !self->steps.View()) {
                    self->steps.CloseEventPanel();
                    return;
                }
                self->steps.ShowOptionList(back);
            });
            return;
        case NatureContinuation::TextThenEnding:
            // The reward is captured on its own because the ending panel needs the row after the
            // click.
            ShowOutcomeText(application, [self, reward = application->reward] {
                if (!self) return;
                EndingPanels* endings = self->session.Partners().Get<EndingPanels>();
                if (!endings) {
                    self->steps.CloseEventPanel();
                    Log::Info("[StoryFlow] 结局 " + reward->RewardID +
                              " 暂无结局面板，只关闭事件面板");
                    return;
                }
                // A revive from the ending replays the event before it, so the chain
                // that led there is not over.
                self->steps.CloseKeepingChain();
                // Shown after the event panel has closed, so the two are not open together.
                endings->ShowEndPanel(reward);
            });
            return;
        case NatureContinuation::TextThenJump:
            // Capturing the shared application keeps it alive until the click, long after
            // HandleReward has returned.
            ShowOutcomeText(application, [self, application] {
                if (self) self->ContinueAfterText(*application);
            });
            return;
    }
}

// The next event is tried first, then the sub-map, then the landing of the nature. A row that
// names an event which cannot be shown goes directly to its landing: its Movement is not tried as
// a second choice.
void OutcomeApplier::ContinueAfterText(const RewardApplication& application) {
    const RewardRow& reward = *application.reward;
    const NatureLanding landing = NatureRowOf(reward).landing;
    // Where the reader lands when no jump happens.
    auto stayOrLeave = [&] {
        switch (landing) {
            case NatureLanding::OptionsOnScreen:
                steps.ReturnToOptionList();
                return;
            case NatureLanding::OptionsOfItsEvent:
                // Without the event or a view there is no list to show, and the case falls out of
                // the switch to the close.
                if (application.currentEvent && steps.View()) {
                    steps.ShowOptionList(application.currentEvent);
                    return;
                }
                break;
            case NatureLanding::Close:
                break;
        }
        steps.CloseEventPanel();
    };

    if (!reward.NextEventID.empty()) {
        const std::string& id = reward.NextEventID;
        const EventRef next = session.Events().GetEventById(id);
        // The null test comes first because the prerequisites are read from the event itself.
        if (next && CheckEventPrerequisites(session.Partners(), *next)) {
            steps.ShowStep(next);
            return;
        }
        // This switch chooses only the log message; stayOrLeave makes the actual move, by the same
        // landing.
        switch (landing) {
            case NatureLanding::OptionsOnScreen:
                Log::Info("Ask跳转失败：事件 " + id + " 不可用，回到选项列表");
                break;
            case NatureLanding::OptionsOfItsEvent:
                if (!next) {
                    Log::Warning("跳转事件ID不存在：" + id);
                } else {
                    Log::Info("跳转事件 " + id + " 前置条件不满足，返回当前事件选项列表");
                }
                break;
            case NatureLanding::Close:
                if (!next) {
                    Log::Warning("跳转事件ID不存在：" + id);
                } else {
                    Log::Info("跳转事件 " + id + " 前置条件不满足，取消跳转");
                }
                break;
        }
        stayOrLeave();
        return;
    }
    if (!reward.Movement.empty()) {
        if (MapNavigator* maps = session.Partners().Get<MapNavigator>())
            maps->EnterSubMap(std::string_view(reward.Movement));
        // Closes even when no navigator is present, so the reader is not left on a finished
        // outcome.
        steps.CloseEventPanel();
        return;
    }
    stayOrLeave();
}

// ---- Step C: the outcome text

void OutcomeApplier::ShowOutcomeText(const std::shared_ptr<RewardApplication>& application,
                                     std::function<void()> continuation) {
    const RewardRow& reward = *application->reward;
    // Placeholders are filled in the description alone, before the lines are added, so names in
    // those lines are not searched for placeholders.
    const std::string text = AppendOutcomeLines(
        ReplaceSelectionPlaceholders(reward.Description, visit.currentSelectedCharacter,
                                     visit.currentSelectedTool),
        OutcomeLines(*application, session.Partners().Get<TeamQueries>()));
    // The skill cost is read from the visit now, while it still belongs to this action, and not
    // after the click.
    const NegativeEffectsInfo negative = OutcomeNegativeEffects(
        *application, visit.currentSelectedCharacter, visit.lastSkillCostPaid);
    const LifeBound<OutcomeApplier> self(this, steps.Lifetime());
    steps.ShowDescriptionWithContinue(
        text,
        [self, application, continuation = std::move(continuation)] {
            if (!self) return;
            // The story moves on first and the gained items open afterwards; in the other order
            // the next step or the closing panel would come after the view just opened.
            continuation();
            self->AutoShowNewItems(application->newlyAddedTools, application->newlyAddedInfos,
                                   application->newlyAddedCharacters);
        },
        negative, reward.BackgroundImage);
}

// ---- What was gained

void OutcomeApplier::AutoShowNewItems(const std::set<std::string>& newTools,
                                      const std::set<std::string>& newInfos,
                                      const std::set<std::string>& newChars) {
    // At most one view opens: information before tools, tools before a new member. A missing
    // partner or an empty set passes the turn to the next, and with nothing new no view opens.
    if (InfoQueries* infos = session.Partners().Get<InfoQueries>(); infos && !newInfos.empty()) {
        infos->ShowInfoList(GetTargetPageForNewInfos(newInfos));
    } else if (ToolQueries* tools = session.Partners().Get<ToolQueries>();
               tools && !newTools.empty()) {
        // Pages count from 0, so 3 pages give page 2; the max turns the -1 of an empty list into
        // 0.
        tools->ShowToolList(std::max(0, tools->TotalPages() - 1));
    } else if (TeamQueries* team = session.Partners().Get<TeamQueries>();
               team && !newChars.empty()) {
        // A row changes at most one role, so the set holds no more than this one name.
        team->ShowCharacterDetail(*newChars.begin());
    }
}

// The ids are tried in the set's string order, not the order gained. One without data is skipped;
// the first with data decides the page. Page 0 is the answer whenever no position can be found.
int32_t OutcomeApplier::GetTargetPageForNewInfos(const std::set<std::string>& newInfoIds) const {
    const InfoQueries* infos = session.Partners().Get<InfoQueries>();
    if (!infos || newInfoIds.empty()) return 0;
    const std::vector<std::string> parents = infos->GetParentIdsFromOwned();
    if (parents.empty()) return 0;
    for (const std::string& id : newInfoIds) {
        const InfoItem* item = infos->GetInfoData(id);
        if (!item) continue;
        // An item whose parent is empty or "0" is itself a top entry, so it is looked up under its
        // own id.
        const std::string& key =
            !item->parentId.empty() && item->parentId != "0" ? item->parentId : item->id;
        const auto at = std::find(parents.begin(), parents.end(), key);
        if (at == parents.end()) return 0;
        // The integer division turns a position into a page counted from 0: position 3 is still on
        // page 0, position 4 opens page 1 and position 9 is on page 2.
        return static_cast<int32_t>((at - parents.begin()) / INFO_PARENTS_PER_PAGE);
    }
    return 0;
}

}  // namespace lantern
