#pragma once
// A content folder as lantern-lint sees it: every table read with the game's own record
// declarations and key matching, beside the positions of its rows in the text.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/authoring/lint_json_places.h"
#include "game/authoring/lint_report.h"
#include "game/flow/loading_tip_manager.h"
#include "game/party/dialogue_row.h"
#include "game/presentation/prompt_texts.h"
#include "game/puzzles/inference_tables.h"
#include "game/puzzles/password_table.h"
#include "game/scenes/game_scene_file.h"
#include "game/story/character_data.h"
#include "game/story/death_table.h"
#include "game/story/info_data.h"
#include "game/story/story_tables.h"
#include "game/story/tool_data.h"

namespace lantern {

// One table's text and where its values are.
struct LintTable {
    explicit LintTable(std::string path) : file(std::move(path)) {}
    LintTable(const LintTable&) = delete;  // the places point into the text
    LintTable& operator=(const LintTable&) = delete;

    std::string file;  // relative to the content folder
    bool present = false;
    bool readable = false;  // present, valid JSON and of the shape the game reads
    std::string text;
    JsonPlaces places;
    LineIndex lines;

    int LineOf(int node) const;
    // The line of the member at `path` below `object` (keys compared as the game's reader
    // compares them), or of the deepest part of the path that is there.
    int LineOf(int object, std::initializer_list<std::string_view> path) const;
    int MemberNode(int object, std::initializer_list<std::string_view> path) const;
    bool ignoreCase = false;  // how the game matches this table's keys
};

// Rows of one kind with the node each was read from (JsonPlaces::NONE when unknown).
template <typename Row>
struct LintRows {
    std::vector<Row> rows;
    std::vector<int> nodes;
    int NodeOf(std::size_t i) const { return i < nodes.size() ? nodes[i] : JsonPlaces::NONE; }
};

using IdSet = std::unordered_set<std::string, IdHash, std::equal_to<>>;

struct LintContent {
    std::filesystem::path folder;

    LintTable eventsTable{"Data/events.json"}, rewardsTable{"Data/rewards.json"},
        charactersTable{"Data/Character.json"}, toolsTable{"Data/Tools.json"},
        infoTable{"Data/Info.json"}, dialoguesTable{"Data/dialogues.json"},
        textsTable{"Data/texts.json"}, passwordTable{"Data/PasswordTable.json"},
        inferenceDataTable{"Data/InferenceData.json"},
        inferenceInfoTable{"Data/InferenceInfo.json"},
        inferenceFeedbackTable{"Data/InferenceFeedback.json"},
        inferenceOptionsTable{"Data/InferenceOptions.json"}, sceneTable{"Scenes/GameScene.json"},
        deathTable{"Data/DeathTable.json"}, loadingTable{"Data/loadingConfig.json"};

    std::vector<EventSheet> sheets;
    LintRows<EventRef> events;  // the used (first) sheet
    LintRows<RewardRef> rewards;
    LintRows<CharacterData> characters;
    LintRows<ToolRow> tools;
    LintRows<InfoItem> infos;
    LintRows<DialogueRow> dialogues;
    LintRows<SimpleTextRow> texts;
    LintRows<PasswordPuzzleData> passwords;
    LintRows<InferenceRow> rules;
    LintRows<InferenceInfoRow> clues;
    LintRows<InferenceFeedbackRow> feedbacks;
    LintRows<InferenceOptionRow> answers;
    GameSceneFile scene;
    LintRows<SceneLocationData> locations;
    LintRows<SceneMapData> subMaps;
    LintRows<DeathData> deaths;
    bool deathListGiven = false;  // the death table has its "deaths" list
    LintRows<LoadingConfigData> tips;

    // Lookups as the game makes them: the first event of an id, the lenient reward
    // index (the one that still finds rewards when the strict one refuses the table).
    EventIndex eventIndex;
    RewardIndex rewardIndex;
    IdSet infoIds, toolIds, roleIds, locationNames, mapNames, subMapNames, passwordIds, ruleGroups,
        clueIds;

    std::vector<LintTable*> Tables();
    bool IsEvent(std::string_view id) const { return eventIndex.contains(id); }
    bool IsReward(std::string_view id) const { return rewardIndex.contains(id); }
    // An id of either table; any id while one of them is unreadable, whose parse error
    // is the one problem to report.
    bool KnownId(std::string_view id) const {
        return IsEvent(id) || IsReward(id) || !eventsTable.readable || !rewardsTable.readable;
    }
    const RewardRow* Reward(std::string_view id) const;
    const EventRow* Event(std::string_view id) const;
};

// Reads every table of `folder`; parse errors, missing tables and values the reader
// refuses go into `report`.
void LoadLintContent(const std::filesystem::path& folder, LintContent& content, LintReport& report);

// The row's id as written (for findings about rows that the reader could not give one).
std::string RawMemberText(const LintTable& table, int object, std::string_view key);

}  // namespace lantern
