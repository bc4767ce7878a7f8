#pragma once
// Small stand-ins for the managers the story asks about, for tests only.  The
// belongings record every change and view the story asks for, in order, in `calls`.
// A stand-in made inside a game scene answers that scene's session at once; one made
// before the scene (a fixture's member) answers it once Join() is called.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/core/collaborator.h"
#include "game/story/character_data.h"
#include "game/story/info_data.h"
#include "game/story/story_collaborators.h"
#include "game/story/tool_data.h"
#include "support/scene_session.h"

namespace lantern::testing {

// One panel serves every member whose detail is shown, so the count of tips runs over all of them
// together.
struct FakeDetailPanel : MemberDetailView {
    int tips = 0;
    void PlaySkillUnlockTip() override { ++tips; }
};

struct FakeBelongings : TeamQueries, ToolQueries, InfoQueries {
    // This constructor uses the member initialisers at the end of the struct, which try to join
    // the scene. The one below names the three handles in its own initialiser list, which replaces
    // those, so it never asks for the scene.
    FakeBelongings() = default;
    // The belongings of `partners`' session only, whatever scene is on screen.
    explicit FakeBelongings(SessionPartners& partners)
        : teamReg(partners.Register<TeamQueries>(this)),
          toolReg(partners.Register<ToolQueries>(this)),
          infoReg(partners.Register<InfoQueries>(this)) {}

    // The HP of 30 matches the starting `hp` field below. The name is what the HP methods compare
    // with, whereas "role01" is just the key in the table.
    static CharacterData Protagonist() {
        CharacterData row;
        row.id = "role01";
        row.name = "墨川";
        row.hp = 30;
        return row;
    }

    // With std::less<>, find and contains take a string_view directly. operator[] and erase get a
    // std::string built for them in the methods below.
    std::set<std::string, std::less<>> team, tools, infos;
    // The character table; the protagonist by default.
    std::map<std::string, CharacterData, std::less<>> characterData{{"role01", Protagonist()}};
    std::map<std::string, InfoItem, std::less<>> infoTable;
    std::vector<std::string> parentIds;  // what GetParentIdsFromOwned answers
    int32_t hp = 30;                     // the protagonist's
    std::map<std::string, int32_t, std::less<>> skillCosts;
    int32_t toolPages = 1;
    std::function<void()> deathCallback;
    FakeDetailPanel detailPanel;
    int snapshots = 0;
    // Not everything lands here: HP snapshots and tips are counted, and changes by
    // ModifyCharacterCurrentHp and ModifyToolCurrentDurability are summed in their own maps.
    std::vector<std::string> calls;
    // What the augment step reads and changes: the team and tools in order, the tool
    // table, costs, HP and durability changes as they were asked for.
    std::vector<std::string> teamOrder, toolOrder;
    std::map<std::string, ToolRow, std::less<>> toolRows;
    std::map<std::string, int32_t, std::less<>> hpChanges;  // summed deltas by name
    std::map<std::string, float, std::less<>> durability;
    Event<const std::string&> toolRemoved;

    // With "墨川" in the team, both "墨川" and "role01" answer true, the second through its table row.
    // It does not work in reverse: a team holding just "role01" does not contain "墨川".
    bool IsCharacterInTeam(std::string_view id) const override {
        if (team.contains(id)) return true;
        auto row = characterData.find(id);  // a role id stands for its member
        return row != characterData.end() && team.contains(row->second.name);
    }
    const CharacterData* GetCharacterDataById(std::string_view id) const override {
        auto it = characterData.find(id);
        return it == characterData.end() ? nullptr : &it->second;
    }
    void TakeHpSnapshot() override { ++snapshots; }
    // Only the protagonist has HP here; any other name reads 0, even for a character in the table.
    int32_t GetCharacterCurrentHp(std::string_view name) const override {
        return name == "墨川" ? hp : 0;
    }
    // The call is logged with the value as asked, before the name check and the clamp. From 30, a
    // value of -5 logs -5, stores 0 and then runs the callback, which already sees 0. Setting 0
    // again does not run it, since the old value is no longer at least 1.
    void SetCharacterCurrentHp(std::string_view name, int32_t value) override {
        calls.push_back("SetHp " + std::string(name) + " " + std::to_string(value));
        if (name != "墨川") return;
        const int32_t old = hp;
        hp = std::max<int32_t>(0, value);
        if (hp == 0 && old >= 1 && deathCallback) deathCallback();
    }
    void ModifyCharacterCurrentSkillCost(std::string_view name, int32_t delta) override {
        calls.push_back("SkillCost " + std::string(name) + " " + std::to_string(delta));
        skillCosts[std::string(name)] += delta;
    }
    void AddCharacterToTeam(std::string_view name) override {
        calls.push_back("Join " + std::string(name));
        team.emplace(name);
    }
    // Erases exactly the text given. Unlike IsCharacterInTeam it does not translate ids, so
    // removing "role01" leaves "墨川" in the team.
    void RemoveCharacterFromTeam(std::string_view name) override {
        calls.push_back("Leave " + std::string(name));
        team.erase(std::string(name));
    }
    void SetOnCharacterDiedCallback(std::function<void()> callback) override {
        deathCallback = std::move(callback);
    }
    // Gives the panel for any name, in the team or not, so it never returns null.
    MemberDetailView* ShowCharacterDetail(std::string_view name) override {
        calls.push_back("ShowCharacterDetail " + std::string(name));
        return &detailPanel;
    }

    bool HasTool(std::string_view id) const override { return tools.contains(id); }
    // Adding a tool twice logs two calls but keeps one entry, so repeats can be seen only in
    // `calls`.
    void AddTool(std::string_view id) override {
        calls.push_back("AddTool " + std::string(id));
        tools.emplace(id);
    }
    void RemoveTool(std::string_view id) override {
        calls.push_back("RemoveTool " + std::string(id));
        tools.erase(std::string(id));
    }
    int32_t TotalPages() const override { return toolPages; }
    // A missing page is logged as -1, which tells "ShowToolList -1" from a request for a certain
    // page. ShowInfoList does the same.
    void ShowToolList(std::optional<int32_t> page) override {
        calls.push_back("ShowToolList " + std::to_string(page.value_or(-1)));
    }

    bool HasOwnedSubInfo(std::string_view id) const override { return infos.contains(id); }
    void AddOwnedSubInfo(std::string_view id) override {
        calls.push_back("AddInfo " + std::string(id));
        infos.emplace(id);
    }
    void RemoveOwnedSubInfo(std::string_view id) override {
        calls.push_back("RemoveInfo " + std::string(id));
        infos.erase(std::string(id));
    }
    // Set by the test alone; adding or removing infos does not change it.
    std::vector<std::string> GetParentIdsFromOwned() const override { return parentIds; }
    const InfoItem* GetInfoData(std::string_view id) const override {
        auto it = infoTable.find(id);
        return it == infoTable.end() ? nullptr : &it->second;
    }
    void ShowInfoList(std::optional<int32_t> page) override {
        calls.push_back("ShowInfoList " + std::to_string(page.value_or(-1)));
    }

    // Compares the whole entry, argument included: "AddTool" does not match "AddTool T1". For
    // order or number of calls, look at `calls` itself.
    bool Called(std::string_view call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    const std::vector<std::string>& GetTeamMembers() const override { return teamOrder; }
    // Searches the rows in id order, so the smallest id wins if two rows share a name.
    const CharacterData* GetCharacterData(std::string_view name) const override {
        for (const auto& [id, row] : characterData)
            if (row.name == name) return &row;
        return nullptr;
    }
    int32_t GetCharacterCurrentSkillCost(std::string_view name) const override {
        auto it = skillCosts.find(name);
        return it == skillCosts.end() ? 0 : it->second;
    }
    // Only adds up what was asked: -3 and then -4 leave -7 here, while `hp` stays the same and the
    // death callback does not run.
    void ModifyCharacterCurrentHp(std::string_view name, int32_t delta) override {
        hpChanges[std::string(name)] += delta;
    }
    const std::vector<std::string>& GetOwnedToolIDs() const override { return toolOrder; }
    const ToolRow* GetToolData(std::string_view id) const override {
        auto it = toolRows.find(id);
        return it == toolRows.end() ? nullptr : &it->second;
    }
    float GetToolCurrentDurability(std::string_view id) const override {
        auto it = durability.find(id);
        return it == durability.end() ? 0 : it->second;
    }
    // The sum has no lower limit, and reaching 0 neither removes the tool nor raises toolRemoved.
    void ModifyToolCurrentDurability(std::string_view id, float delta) override {
        durability[std::string(id)] += delta;
    }
    Event<const std::string&>& ToolRemoved() override { return toolRemoved; }

    // The belongings of `partners`' session (by default the scene's) from now on.
    void Join(SessionPartners* partners = nullptr) {
        // Without an argument the scene's session is used. If there is none, the method returns
        // and the handles stay as they were.
        if (!partners) {
            GameSession* session = SceneSession();
            if (!session) return;
            partners = &session->Partners();
        }
        teamReg = partners->Register<TeamQueries>(this);
        toolReg = partners->Register<ToolQueries>(this);
        infoReg = partners->Register<InfoQueries>(this);
    }

    // The handles are declared last, so they are set up after the data above and destroyed before
    // it; the data exists for as long as a handle is held.
    SessionPartners::Registration<TeamQueries> teamReg = JoinScene<TeamQueries>(this);
    SessionPartners::Registration<ToolQueries> toolReg = JoinScene<ToolQueries>(this);
    SessionPartners::Registration<InfoQueries> infoReg = JoinScene<InfoQueries>(this);
};

struct FakeProgress : ConsumedOptions, SaveSlots, ReturnStateTarget {
    // The settled marks (what a save would hold) and those of the chain in progress.
    std::map<std::string, std::vector<int>, std::less<>> consumed;
    std::vector<std::pair<std::string, int>> pending;
    std::vector<int> saves;
    std::vector<std::string> returnStates;

    // Settled marks come first, then pending ones in marking order, with no sorting and no removal
    // of repeats: settled {2} and pending 0 give {2, 0}.
    std::vector<int> GetConsumedIndicesForEvent(std::string_view id) const override {
        auto it = consumed.find(id);
        std::vector<int> shown = it == consumed.end() ? std::vector<int>{} : it->second;
        for (const auto& [event, index] : pending)
            if (event == id) shown.push_back(index);
        return shown;
    }
    void MarkOptionConsumed(std::string_view id, int index) override {
        consumed[std::string(id)].push_back(index);
    }
    void MarkOptionPending(std::string_view id, int index) override {
        pending.emplace_back(std::string(id), index);
    }
    // Settles the first pending mark of this event and all after it. With A, B, C pending, "B"
    // moves B and C and leaves A. If the event has no pending mark, `first` is the end and nothing
    // happens.
    void CommitPendingFrom(std::string_view id) override {
        auto first = std::find_if(pending.begin(), pending.end(),
                                  [id](const auto& mark) { return mark.first == id; });
        for (auto it = first; it != pending.end(); ++it)
            MarkOptionConsumed(it->first, it->second);
        pending.erase(first, pending.end());
    }
    // Starting from the first mark's own id settles the whole list. The conditional makes a
    // temporary string that lives until the call returns, so erasing the marks does not take the
    // id away.
    void CommitPending() override { CommitPendingFrom(pending.empty() ? "" : pending[0].first); }
    void SaveToSlot(int slot) override { saves.push_back(slot); }
    void ApplyReturnState(std::string_view state) override { returnStates.emplace_back(state); }

    // These two register with Collaborator and not with a scene's session, so they need no Join();
    // only the return state does.
    Collaborator<ConsumedOptions>::Registration consumedReg =
        Collaborator<ConsumedOptions>::Register(this);
    Collaborator<SaveSlots>::Registration saveReg = Collaborator<SaveSlots>::Register(this);
    // The day-night target of the scene's session from now on.
    void Join() { stateReg = JoinScene<ReturnStateTarget>(this); }

    SessionPartners::Registration<ReturnStateTarget> stateReg = JoinScene<ReturnStateTarget>(this);
};

}  // namespace lantern::testing
