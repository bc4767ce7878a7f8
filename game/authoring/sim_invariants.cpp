/*
 * Tests a running scene against the simulator's rules and returns each break as a rule name plus a
 * text saying what was found. Check first captures the managers' state into one shared SaveData,
 * then runs the party, tool, story-id, visit and view checks in turn, all appending to the same
 * list. The first three read that captured copy; the visit and view checks read the live objects,
 * because handles and row pointers must be tested where they are kept. Managers are looked up
 * again on every call, while the session and the set of place names are taken once at
 * construction.
 */
#include "game/authoring/sim_invariants.h"

#include <cstdio>
#include <optional>

#include "engine/core/node.h"
#include "game/core/collaborator.h"
#include "game/core/save_participant.h"
#include "game/party/bottom_menu.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/party/return_button_handler.h"
#include "game/party/tool_spawner.h"
#include "game/story/event_manager.h"
#include "game/story/game_session.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "game/story/map_manager.h"
#include "game/story/story_flow.h"

namespace lantern {
namespace {

// Uses %g so that whole values read short: 7.0 gives "7" and 5.5 gives "5.5", where std::to_string
// would give "7.000000".
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Destroyed, or queued for destruction with a node above it (the whole subtree goes).
bool OnItsWayOut(const Node* node) {
    // The walk starts at the node itself and goes up to the root, since a queued ancestor takes
    // this node with it even though the node's own flag is unset. A null node gives false.
    for (; node; node = node->Parent())
        if (node->IsDestroyPending()) return true;
    return false;
}
// A component can be queued by itself while its node stays, so its own flag is tested before the
// node chain. This pair of overloads lets Dangling take handles to nodes and to components alike.
bool OnItsWayOut(const Component* component) {
    return component->IsDestroyPending() || OnItsWayOut(component->GetNode());
}

// Why a handle dangles, or nothing when it is empty or its object is live.
template <class T>
std::optional<std::string> Dangling(const Ref<T>& handle) {
    // Get() gives null both for an empty handle and for one whose object is gone, so the id has to
    // be tested first: only a handle that still names something can dangle.
    if (handle.Id() == ObjectId{}) return std::nullopt;
    const T* target = handle.Get();
    if (!target) return "destroyed";
    if (OnItsWayOut(target)) return "being destroyed";
    return std::nullopt;
}

// Whether `row` is one of the rows of `table` (the table loaded now, not an old copy).
template <class Row>
bool IsRowOf(const Row* row, const std::vector<Row>& table) {
    // Compares addresses only and never reads through `row`, so a pointer left over from a
    // replaced table can be tested even if its memory is gone. A row with equal contents at
    // another address does not count.
    for (const Row& candidate : table)
        if (&candidate == row) return true;
    return false;
}

}  // namespace

SimInvariantChecker::SimInvariantChecker(Node* sceneRoot)
    : session_(GameSession::Of(sceneRoot)), sceneRoot_(sceneRoot) {
    std::vector<Location*> locations;
    // The true argument takes in inactive locations too; without it, an unlocked place that is
    // hidden at this moment would be reported as unknown. With no root the set stays empty, and
    // every place name is then reported.
    if (sceneRoot) sceneRoot->GetComponentsInChildren<Location>(locations, true);
    for (const Location* place : locations)
        places_.insert(place->locationName);
}

std::vector<SimInvariantBreak> SimInvariantChecker::Check(bool continueTextShown) const {
    std::vector<SimInvariantBreak> breaks;
    // Must come before the checks below, which read state_ and would otherwise judge an earlier
    // step. The buffer is a mutable member shared by all calls, so two Check calls on one checker
    // must not overlap.
    SaveParticipants::CaptureAll(state_);
    CheckParty(breaks);
    CheckTools(breaks);
    CheckStoryIds(breaks);
    CheckVisit(continueTextShown, breaks);
    CheckViews(breaks);
    return breaks;
}

void SimInvariantChecker::CheckParty(std::vector<SimInvariantBreak>& breaks) const {
    for (const CharacterState& member : state_.characterStates) {
        // Zero passes: a member at 0 HP is within the rule, and -1 is the first value reported.
        if (member.currentHp < 0)
            breaks.push_back(
                {HP_INVARIANT, "HP " + std::to_string(member.currentHp) + ": " + member.name});
    }
    const CharacterSpawner* team = CharacterSpawner::In(sceneRoot_);
    for (const std::string& name : state_.teamMembers) {
        // With no spawner in the scene no name can be confirmed, so each team member is reported
        // rather than passed over.
        if (!team || !team->Model().GetCharacterData(name))
            breaks.push_back(
                {KNOWN_IDS_INVARIANT, "team member not in the characters table: " + name});
    }
}

void SimInvariantChecker::CheckTools(std::vector<SimInvariantBreak>& breaks) const {
    const ToolSpawner* tools = ToolSpawner::In(sceneRoot_);
    for (const std::string& id : state_.ownedToolIDs) {
        if (!tools || !tools->Model().GetToolData(id))
            breaks.push_back({KNOWN_IDS_INVARIANT, "tool not in the tools table: " + id});
    }
    // The owned ids have been reported by now; without the tool table there is no maximum to
    // compare durability with.
    if (!tools) return;
    for (const ToolState& tool : state_.toolStates) {
        const ToolRow* row = tools->Model().GetToolData(tool.toolID);
        if (!row) continue;  // reported above, and it has no maximum to hold to
        const float maximum = MaxDurabilityOf(*row);
        // Both ends are allowed: with a maximum of 5, durabilities 0 and 5 pass, while 5.5 is
        // reported as "durability 5.5 of max 5".
        if (tool.currentDurability < 0 || tool.currentDurability > maximum)
            breaks.push_back({DURABILITY_INVARIANT, "durability " + Number(tool.currentDurability) +
                                                        " of max " + Number(maximum) + ": " +
                                                        row->Name});
    }
}

void SimInvariantChecker::CheckStoryIds(std::vector<SimInvariantBreak>& breaks) const {
    const InfoSpawner* infos = InfoSpawner::In(sceneRoot_);
    for (const std::string& id : state_.ownedInfoIDs) {
        if (!infos || !infos->Model().GetInfoData(id))
            breaks.push_back({KNOWN_IDS_INVARIANT, "info not in the info table: " + id});
    }
    for (const std::string& name : state_.unlockedLocations) {
        if (!places_.contains(name))
            breaks.push_back({KNOWN_IDS_INVARIANT, "unlocked place not in the scene: " + name});
    }
    const EventManager* events = session_ ? &session_->Events() : nullptr;
    // Place and event are tested separately, so one override with both names unknown yields two
    // breaks.
    for (const LocationEventOverride& placed : state_.locationEventOverrides) {
        if (!places_.contains(placed.locationName))
            breaks.push_back({KNOWN_IDS_INVARIANT,
                              "event placed at a place not in the scene: " + placed.locationName});
        if (!events || !events->GetEventById(placed.overrideEventID))
            breaks.push_back(
                {KNOWN_IDS_INVARIANT, "event placed at " + placed.locationName +
                                          " not in the event table: " + placed.overrideEventID});
    }
}

void SimInvariantChecker::CheckVisit(bool continueTextShown,
                                     std::vector<SimInvariantBreak>& breaks) const {
    // Without a session there is no flow and so no visit to judge.
    if (session_) CheckVisitRecord(session_->Flow().Visit(), continueTextShown, breaks);
}

// Lets a caller judge a record of its own without a capture, since the visit checks never read
// state_.
std::vector<SimInvariantBreak> SimInvariantChecker::CheckVisitRecord(const StoryVisit& visit,
                                                                     bool continueTextShown) const {
    std::vector<SimInvariantBreak> breaks;
    CheckVisitRecord(visit, continueTextShown, breaks);
    return breaks;
}

void SimInvariantChecker::CheckVisitRecord(const StoryVisit& visit, bool continueTextShown,
                                           std::vector<SimInvariantBreak>& breaks) const {
    auto dangles = [&breaks](const std::string& what) {
        breaks.push_back({REFERENCES_INVARIANT, what});
    };
    if (const auto why = Dangling(visit.location)) dangles("the visit's place " + *why);
    if (const auto why = Dangling(visit.puzzle.instance)) dangles("the visit's puzzle " + *why);

    const EventManager* events = session_ ? &session_->Events() : nullptr;
    auto checkEvent = [&](const EventRef& event, const char* which) {
        // Finding the id is not enough: the lookup must give back the very event the visit holds.
        // After a table reload, an event kept from the old table has a known id but compares
        // unequal, and is reported.
        if (event && (!events || events->GetEventById(event->EventID) != event))
            dangles(std::string("the visit's ") + which +
                    " event is not the table's: " + event->EventID);
    };
    checkEvent(visit.currentEvent, "current");
    checkEvent(visit.previousEvent, "previous");

    const CharacterSpawner* team = CharacterSpawner::In(sceneRoot_);
    const ToolSpawner* tools = ToolSpawner::In(sceneRoot_);
    auto checkMember = [&](const CharacterData* member, const char* which) {
        // A null member means nothing is selected, which is fine. The message gives only the role,
        // not the member's name, because a row outside the table may no longer be readable.
        if (member && (!team || !IsRowOf(member, team->Model().GetAllCharacters())))
            dangles(std::string(which) + " is not a row of the characters table");
    };
    auto checkTool = [&](const ToolRow* tool, const char* which) {
        if (tool && (!tools || !IsRowOf(tool, tools->Model().GetAllTools())))
            dangles(std::string(which) + " is not a row of the tools table");
    };
    checkMember(visit.currentSelectedCharacter, "the selected member");
    checkMember(visit.augmentSlots.member, "the member in the augment slot");
    checkMember(visit.puzzle.puzzleCharacter, "the puzzle's member");
    checkTool(visit.currentSelectedTool, "the selected tool");
    checkTool(visit.augmentSlots.tool, "the tool in the augment slot");
    // A continuation is kept for the continue text on screen; one kept past it would
    // run on a later click, in a visit that has moved on.
    if (visit.pendingContinue && !continueTextShown)
        dangles("a continuation kept with no continue text on screen");
}

void SimInvariantChecker::CheckViews(std::vector<SimInvariantBreak>& breaks) const {
    // Generic, because the views keep handles to different types; each goes through the same
    // Dangling test, and an empty one passes.
    auto check = [&breaks](const auto& handle, const std::string& what) {
        if (const auto why = Dangling(handle))
            breaks.push_back({REFERENCES_INVARIANT, what + " " + *why});
    };
    // The session's partner is known only through the BottomViews interface, so the cast finds out
    // whether it is a BottomMenu with these handles. No session, no partner or another
    // implementation all give null, and the menu is skipped.
    if (const auto* menu = dynamic_cast<const BottomMenu*>(
            session_ ? session_->Partners().Get<BottomViews>() : nullptr)) {
        check(menu->characters, "the bottom menu's party view");
        check(menu->tools, "the bottom menu's tool view");
        check(menu->infos, "the bottom menu's info view");
        check(menu->buttons, "the bottom menu's buttons");
    }
    // From here on, a view that the scene lacks is skipped, not reported: only handles that a
    // present view keeps can dangle.
    if (const CharacterSpawner* team = CharacterSpawner::In(sceneRoot_))
        check(team->characterListContainer, "the party view's list");
    if (const ToolSpawner* tools = ToolSpawner::In(sceneRoot_)) {
        check(tools->listContainer, "the tool view's list");
        check(tools->cellParent, "the tool view's cell parent");
    }
    if (const InfoSpawner* infos = InfoSpawner::In(sceneRoot_)) {
        check(infos->infoPanelRoot, "the info view's panel");
        check(infos->listContainer, "the info view's list");
        check(infos->mainUiParent, "the info view's picture parent");
        check(infos->sharedPanelRoot, "the info view's shared panel");
    }
    if (const MapManager* maps = MapManager::In(sceneRoot_)) {
        check(maps->worldMapRoot, "the world map");
        for (const Ref<Node>& subMap : maps->subMapRoots)
            check(subMap, "a sub-map");
    }
    if (const LocationUnlockManager* unlocks = LocationUnlockManager::In(sceneRoot_)) {
        // The name comes from the dictionary's key, so the report can say which place is gone
        // without reading the destroyed object.
        for (const auto& [name, place] : unlocks->LocationDict())
            check(place, "the unlock manager's place " + name);
    }
}

}  // namespace lantern
