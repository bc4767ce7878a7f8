#pragma once
// The ranges of a save record's values, and what the reader does with one outside them.
// A slot file is outside input (a disk error, a hand edit, another build): a value the
// game could never have written is clamped to its range or dropped, never kept, and each
// change is described in `repairs` with the field named as the file names it
// ("characterStates[0].currentHp: …").  A record the game wrote itself needs none.
//
//   field                          range                         outside it
//   gameplayMode                   0 Classic, 1 Modern           0
//   saveTime                       "yyyy-MM-dd HH:mm:ss"         dropped (null: reported)
//   screenshotName, storyFlags     never set: null, {}           dropped
//   teamMembers                    names, each once, 墨川 among   empty and repeated names
//                                  them                          dropped; 墨川 put first
//   characterStates                one per member                others dropped; a member
//                                                                without one gets his start
//   currentHp, currentSkillCost    0 to MAX_SAVED_POINTS         clamped
//   ownedToolIDs, ownedInfoIDs,    ids, each once                empty and repeated ids
//   unlockedLocations                                            dropped
//   toolStates                     one per owned tool            others dropped
//   currentDurability              0 to the tool's maximum       above: the maximum; below
//                                  (a tool the tables do not     0 or no number: the
//                                  know: 0 and above)            maximum (unknown tool: 0)
//   repairCount                    0 to 3 (cracks)               clamped
//   eventConsumedOptions           one entry per event           the later one counts (as
//                                                                the game reads them)
//   consumedIndices                option positions 0 to 4,      dropped
//                                  each once
//   locationEventOverrides         one per location, both set    the later one counts
//   infoRandomNumbers              1 to 999999999 (up to nine    dropped (drawn again when
//                                  digits), named by an id       the text is next shown)
#include <optional>
#include <string>
#include <vector>

#include "game/flow/save_content_rules.h"
#include "game/save/save_data.h"

namespace lantern {

// HP and skill costs have no upper bound in play, but they move by single digits (墨川
// starts at 40, a revive gives 30): a saved value of a million or more comes from a
// damaged file, and would not fit the panels that show it.
inline constexpr int32_t MAX_SAVED_POINTS = 999'999;
// An event offers at most five options (Option1 … Option5), so positions 0 to 4.
inline constexpr int32_t SAVED_OPTION_COUNT = 5;
// Drawn numbers have one to nine digits.
inline constexpr int32_t MAX_INFO_RANDOM_NUMBER = 999'999'999;

// Brings `record` into range.  `savedDurabilities[i]` is toolStates[i]'s durability as
// the file wrote it (none when it was missing or no finite number), so a value beyond the
// float range is still told from a saved 0.
void RepairSaveRecord(SaveData& record, const std::vector<std::optional<double>>& savedDurabilities,
                      const SaveContentRules& rules, std::vector<std::string>& repairs);

// "yyyy-MM-dd HH:mm:ss" with a real month, day, hour, minute and second.
bool IsSaveTimeText(const std::string& text);

}  // namespace lantern
