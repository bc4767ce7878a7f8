/*
 * Answers how an option proceeds from the nature of its reward, using one table row per nature.
 * RouteOf takes the route from that row unless the reward moves the reader to a sub-map, and
 * RouteRolls then tells whether that route involves chance.
 */
#include "game/story/outcome_natures.h"

namespace lantern {

OutcomeNatureRow NatureRowOf(RewardNature nature) {
    using R = OptionRoute;
    using C = NatureContinuation;
    using L = NatureLanding;
    using P = PuzzleKind;
    using N = RewardNature;
    // clang-format off
    switch (nature) {
        //                      route                  continuation               landing               used up  puzzle
        case N::Ordinary:        return {R::Augment,            C::TextThenJump,           L::Close,             false, {}};
        case N::Back:            return {R::Close,              C::TextThenJump,           L::Close,             false, {}};
        case N::MainMap:         return {R::RollWithBaseChance, C::ReturnToWorld,          L::Close,             false, {}};
        case N::Ask:             return {R::RollWithBaseChance, C::TextThenJump,           L::OptionsOnScreen,   true,  {}};
        case N::Must:            return {R::RollWithBaseChance, C::TextThenJump,           L::Close,             false, {}};
        // The two puzzle rows are the ones that fill the last field, which names the kind for
        // OpenPuzzle to open.
        case N::PuzzleCode:      return {R::Puzzle,             C::OpenPuzzle,             L::Close,             false, P::Password};
        case N::PuzzleReasoning: return {R::Puzzle,             C::OpenPuzzle,             L::Close,             false, P::Reasoning};
        case N::More:            return {R::Augment,            C::TextThenEarlierOptions, L::Close,             false, {}};
        case N::Single:          return {R::Augment,            C::TextThenJump,           L::OptionsOfItsEvent, true,  {}};
        case N::End:             return {R::Augment,            C::TextThenEnding,         L::Close,             false, {}};
    }
    // clang-format on
    return NatureRowOf(RewardNature::Ordinary);  // no other value is ever read
}

std::string_view NatureName(RewardNature nature) {
    for (const auto& name : JsonEnumNames<RewardNature>::names)
        if (name.value == nature) return name.name;
    // Reached when the names table has no entry for the nature.
    return {};
}

OptionRoute RouteOf(const RewardRow& success) {
    // A PuzzleCode reward with a Movement gets RollWithBaseChance instead of Puzzle, and a Back
    // reward rolls instead of closing. Only the route is overridden here; the row's continuation
    // stays as it is.
    if (!success.Movement.empty()) return OptionRoute::RollWithBaseChance;
    return NatureRowOf(success).route;
}

bool RouteRolls(OptionRoute route) {
    // Close carries out no reward and Puzzle leaves the result to the player's solving, so neither
    // has a chance to roll.
    switch (route) {
        case OptionRoute::Close:
        case OptionRoute::Puzzle:
            return false;
        case OptionRoute::RollWithBaseChance:
        case OptionRoute::Augment:
            return true;
    }
    return true;
}

}  // namespace lantern
