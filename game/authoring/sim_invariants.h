#pragma once
// SimInvariantChecker: what must hold in a game scene after every step a player takes,
// checked by the story simulator (lantern-sim --invariants) on the real managers:
//   "HP ≥ 0"                     every team member's HP (the party has no maximum);
//   "durability within [0, max]" every owned tool with a row, against its row's maximum
//                                 (a tool with no durability entry wears nothing: fine);
//   "owned ids known"            team members, tools and infos in their tables; unlocked
//                                 places and placed events naming places of the scene and
//                                 events of the event table;
//   "no dangling references"     the visit's place, events, member, tool, puzzle and
//                                 continuation, and the handles the party, tool, info,
//                                 map and bottom-menu views keep, are empty or point at
//                                 live objects and rows of the tables loaded now.
// A handle (Ref) counts as dangling when it still names an object that has been
// destroyed or is about to be (its node or one above it is queued for destruction):
// reading it gives null, or a node on its way out, where the code that kept it expects
// the object.
#include <string>
#include <unordered_set>
#include <vector>

#include "game/save/save_data.h"

namespace lantern {

class Node;

inline constexpr const char* HP_INVARIANT = "HP ≥ 0";
inline constexpr const char* DURABILITY_INVARIANT = "durability within [0, max]";
inline constexpr const char* KNOWN_IDS_INVARIANT = "owned ids known";
inline constexpr const char* REFERENCES_INVARIANT = "no dangling references";

struct SimInvariantBreak {
    std::string invariant;  // one of the names above
    std::string found;      // what broke it, e.g. "durability 7 of max 5: 油灯"
};

class GameSession;
struct StoryVisit;

class SimInvariantChecker {
public:
    // Learns the scene's places (every Location under `sceneRoot`, active or not).
    explicit SimInvariantChecker(Node* sceneRoot);

    // Every break in the game as it is now.  `continueTextShown`: whether the event
    // view shows a continue text, the one time the visit may hold a continuation.
    std::vector<SimInvariantBreak> Check(bool continueTextShown) const;
    // The breaks of one visit record against this scene's tables (Check reads the flow's):
    // what it holds must be alive and the tables' own rows.
    std::vector<SimInvariantBreak> CheckVisitRecord(const StoryVisit& visit,
                                                    bool continueTextShown) const;

private:
    void CheckParty(std::vector<SimInvariantBreak>& breaks) const;
    void CheckTools(std::vector<SimInvariantBreak>& breaks) const;
    void CheckStoryIds(std::vector<SimInvariantBreak>& breaks) const;
    void CheckVisit(bool continueTextShown, std::vector<SimInvariantBreak>& breaks) const;
    void CheckVisitRecord(const StoryVisit& visit, bool continueTextShown,
                          std::vector<SimInvariantBreak>& breaks) const;
    void CheckViews(std::vector<SimInvariantBreak>& breaks) const;

    GameSession* session_ = nullptr;  // the scene's
    Node* sceneRoot_ = nullptr;       // where the scene's parts are found
    std::unordered_set<std::string> places_;
    mutable SaveData state_;
};

}  // namespace lantern
