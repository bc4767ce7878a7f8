#pragma once
// The checks of lantern-lint, one family per file; each adds what it finds to the report.
#include "game/authoring/lint_content.h"
#include "game/story/outcome_natures.h"

namespace lantern {

void CheckEventTable(const LintContent& content, LintReport& report);    // lint_event_checks
void CheckRewardTable(const LintContent& content, LintReport& report);   // lint_reward_checks
void CheckPartyTables(const LintContent& content, LintReport& report);   // lint_party_checks
void CheckPuzzleTables(const LintContent& content, LintReport& report);  // lint_puzzle_checks
void CheckSceneFile(const LintContent& content, LintReport& report);     // lint_scene_checks
void CheckReachability(const LintContent& content, LintReport& report);  // lint_reachability
void CheckTextFit(const LintContent& content, LintReport& report);       // lint_text_fit
void CheckTemplates(const LintContent& content, LintReport& report);     // lint_text_fit
void CheckEndingTables(const LintContent& content, LintReport& report);  // lint_ending_checks

// The ids (events and outcomes) a play can reach from the opening and the locations'
// starting events, as CheckReachability walks them (also the story graph's marks).
IdSet ReachableIds(const LintContent& content);

// Shared by the checks.
bool PictureExists(std::string_view path);
bool VideoExists(const LintContent& content, std::string_view name);  // Videos/<name>.mp4
// Keys of a row the game does not read (so a misspelt key is not silently dropped).
template <typename Record>
void CheckUnknownKeys(const LintTable& table, int object, const std::string& id,
                      LintReport& report);
// The owner table a prerequisite id is looked for in, as the game picks it by prefix.
bool PrerequisiteKnown(const LintContent& content, std::string_view id);

}  // namespace lantern

#include "game/authoring/lint_unknown_keys.h"
