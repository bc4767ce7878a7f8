#pragma once
// Small stand-ins for the managers the story asks about, for tests only.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/core/collaborator.h"
#include "game/party/character_data.h"
#include "game/party/tool_data.h"
#include "game/story/story_collaborators.h"

namespace lantern::testing {

struct FakeBelongings : TeamQueries, ToolQueries, InfoQueries {
    static CharacterData Protagonist() {
        CharacterData row;
        row.id = "role01";
        row.name = "墨川";
        return row;
    }

    std::set<std::string, std::less<>> team, tools, infos;
    // The character table; the protagonist by default.
    std::map<std::string, CharacterData, std::less<>> characterData{{"role01", Protagonist()}};
    int snapshots = 0;
    // What the augment step reads and changes: the team and tools in order, the tool
    // table, costs, HP and durability changes as they were asked for.
    std::vector<std::string> teamOrder, toolOrder;
    std::map<std::string, ToolRow, std::less<>> toolRows;
    std::map<std::string, int32_t, std::less<>> skillCosts, hp;
    std::map<std::string, float, std::less<>> durability;
    Event<const std::string&> toolRemoved;

    bool IsCharacterInTeam(std::string_view id) const override { return team.contains(id); }
    const CharacterData* GetCharacterDataById(std::string_view id) const override {
        auto it = characterData.find(id);
        return it == characterData.end() ? nullptr : &it->second;
    }
    void TakeHpSnapshot() override { ++snapshots; }
    bool HasTool(std::string_view id) const override { return tools.contains(id); }
    bool HasOwnedSubInfo(std::string_view id) const override { return infos.contains(id); }

    const std::vector<std::string>& GetTeamMembers() const override { return teamOrder; }
    const CharacterData* GetCharacterData(std::string_view name) const override {
        for (const auto& [id, row] : characterData)
            if (row.name == name) return &row;
        return nullptr;
    }
    int32_t GetCharacterCurrentSkillCost(std::string_view name) const override {
        auto it = skillCosts.find(name);
        return it == skillCosts.end() ? 0 : it->second;
    }
    void ModifyCharacterCurrentHp(std::string_view name, int32_t delta) override {
        hp[std::string(name)] += delta;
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
    void ModifyToolCurrentDurability(std::string_view id, float delta) override {
        durability[std::string(id)] += delta;
    }
    Event<const std::string&>& ToolRemoved() override { return toolRemoved; }

    Collaborator<TeamQueries>::Registration teamReg = Collaborator<TeamQueries>::Register(this);
    Collaborator<ToolQueries>::Registration toolReg = Collaborator<ToolQueries>::Register(this);
    Collaborator<InfoQueries>::Registration infoReg = Collaborator<InfoQueries>::Register(this);
};

struct FakeProgress : ConsumedOptions, SaveSlots, ReturnStateTarget {
    std::map<std::string, std::vector<int>, std::less<>> consumed;
    std::vector<int> saves;
    std::vector<std::string> returnStates;

    std::vector<int> GetConsumedIndicesForEvent(std::string_view id) const override {
        auto it = consumed.find(id);
        return it == consumed.end() ? std::vector<int>{} : it->second;
    }
    void MarkOptionConsumed(std::string_view id, int index) override {
        consumed[std::string(id)].push_back(index);
    }
    void SaveToSlot(int slot) override { saves.push_back(slot); }
    void ApplyReturnState(std::string_view state) override { returnStates.emplace_back(state); }

    Collaborator<ConsumedOptions>::Registration consumedReg =
        Collaborator<ConsumedOptions>::Register(this);
    Collaborator<SaveSlots>::Registration saveReg = Collaborator<SaveSlots>::Register(this);
    Collaborator<ReturnStateTarget>::Registration stateReg =
        Collaborator<ReturnStateTarget>::Register(this);
};

}  // namespace lantern::testing
