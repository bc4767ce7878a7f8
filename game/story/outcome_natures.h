#pragma once
// The outcome natures (the "性质" column of rewards.json), one row each: how a plain
// option whose success reward has the nature goes on when it is chosen, what follows the
// reward's effects, whether the option is used up, and the puzzle it starts.  The
// dispatch, the outcome's continuation, lint, the story graph and the simulator all read
// these rows; a nature is added by its name in story_records.h and its row in
// outcome_natures.cpp (the compiler names every switch that must learn it).
#include <optional>
#include <string_view>

#include "game/story/puzzle_kinds.h"
#include "game/story/story_records.h"

namespace lantern {

// How a plain option goes on, decided by its success reward.
enum class OptionRoute {
    Close,               // the panel closes; the reward is not carried out
    RollWithBaseChance,  // no augment step: the option's own chance is rolled
    Puzzle,              // the protagonist takes the puzzle the reward starts
    Augment,             // the augment step, then the roll
};

// What follows a reward's effects (and its video).
enum class NatureContinuation {
    ReturnToWorld,           // back to the world map and the panel closes; no text
    OpenPuzzle,              // the nature's puzzle opens; no text
    TextThenJump,            // the text, then 跳转事件ID, else 移动, else the row's landing
    TextThenEarlierOptions,  // the text, then the option list of the event before
    TextThenEnding,          // the text as the last page, then the ending panel
};

// Where TextThenJump leaves the reader when no jump or sub-map takes them on.
enum class NatureLanding {
    Close,              // the panel closes
    OptionsOfItsEvent,  // the option list of the event the option belonged to
    OptionsOnScreen,    // the option list of the event on screen
};

struct OutcomeNatureRow {
    OptionRoute route;
    NatureContinuation continuation;
    NatureLanding landing;
    bool usesUpOption;  // the option is used up as the reward is carried out
    std::optional<PuzzleKind> puzzle;
};

// The row of `nature`: the table itself, one line a nature (outcome_natures.cpp).
OutcomeNatureRow NatureRowOf(RewardNature nature);
inline OutcomeNatureRow NatureRowOf(const RewardRow& reward) {
    return NatureRowOf(reward.Nature.Kind());
}

// The nature's name as the table writes it; empty for the ordinary outcome.
std::string_view NatureName(RewardNature nature);

// The route of a plain option with this success reward: one that moves to a sub-map
// always rolls the option's chance, whatever its nature.
OptionRoute RouteOf(const RewardRow& success);
// Whether choosing an option of this route rolls its chance.
bool RouteRolls(OptionRoute route);

// An ending's text is its last page; the game ends with it.
inline bool IsEnding(const RewardRow& reward) {
    return NatureRowOf(reward).continuation == NatureContinuation::TextThenEnding;
}

}  // namespace lantern
