#include "game/authoring/sim_game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "engine/json/json_reader.h"
#include "engine/resources/resources.h"
#include "game/authoring/sim_invariants.h"
#include "game/authoring/sim_memory.h"
#include "game/authoring/sim_policy.h"
#include "game/authoring/sim_puzzles.h"
#include "game/authoring/sim_random.h"
#include "game/core/collaborator.h"
#include "game/core/save_participant.h"
#include "game/flow/save_manager.h"
#include "game/flow/video_file_manager.h"
#include "game/party/character_spawner.h"
#include "game/presentation/augment_texts.h"
#include "game/presentation/event_panel_controller.h"
#include "game/presentation/headless_event_view.h"
#include "game/save/save_data.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_file.h"
#include "game/scenes/game_scene_initializer.h"
#include "game/scenes/game_start.h"
#include "game/story/event_manager.h"
#include "game/story/game_session.h"
#include "game/story/location.h"
#include "game/story/map_manager.h"
#include "game/story/outcome_natures.h"
#include "game/story/story_collaborators.h"
#include "game/story/story_flow.h"
#include "game/story/story_tables.h"
#include "game/story/tool_data.h"

namespace lantern {
namespace {

constexpr float FRAME_SECONDS = 1.0f / 60;
// A visit that takes more steps than this goes round in circles.
constexpr int MAX_STEPS_PER_VISIT = 2000;
// Scales the patience of a run with the places it can tap: 5 places allow at least 40 visits in a
// row without a new state.
constexpr int STUCK_VISITS_PER_PLACE = 8;
// Counted in visits of one run, so the frame falls after visits 32, 64, 96 and so on, at the same
// points whenever a seed is replayed.
constexpr int64_t VISITS_PER_FRAME = 32;

// FNV-1a over the parts of a state; each part is closed so "ab"+"c" differs from "a"+"bc".
class StateHash {
public:
    // The closing 0xFF byte cannot occur inside UTF-8 text, so it marks the end of a part without
    // being mistaken for part of it.
    void Add(std::string_view text) {
        for (char c : text)
            Mix(static_cast<unsigned char>(c));
        Mix(0xFF);
    }
    // Takes the lowest byte first by shifting, so the result does not depend on the byte order of
    // the machine. The length is fixed and needs no closing byte.
    void Add(int64_t value) {
        for (int i = 0; i < 8; ++i)
            Mix(static_cast<unsigned char>(value >> (8 * i)));
    }
    // Takes its own copy to sort, so the order in which things were gained does not matter:
    // {"b","a"} hashes as {"a","b"}. The count comes first, which keeps one list from running into
    // the next.
    void Add(std::vector<std::string> texts) {
        std::sort(texts.begin(), texts.end());
        Add(static_cast<int64_t>(texts.size()));
        for (const std::string& text : texts)
            Add(text);
    }
    uint64_t Value() const { return hash_; }

private:
    // The xor comes before the multiplication; the other way round would be plain FNV-1, with
    // other values.
    void Mix(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 1099511628211ULL;
    }
    uint64_t hash_ = 1469598103934665603ULL;
};

// The headless view, telling the simulator each event it shows.
class SimEventView : public HeadlessEventView {
public:
    using HeadlessEventView::HeadlessEventView;
    std::function<void(const EventRef&)> onShown;
    // The callback runs before the base class shows the event, and a null event is passed on
    // without being reported.
    void ShowEvent(const EventRef& event, const ConsumedIndices& consumed,
                   bool playSlideIn) override {
        if (event && onShown) onShown(event);
        HeadlessEventView::ShowEvent(event, consumed, playSlideIn);
    }
};

// None means the run is still going. Stuck covers no place to tap, nothing new for too long, an
// event with its options used up and a visit that does not end; Unfinished means the visit limit
// was reached.
enum class RunEnd { None, Ending, GameOver, Stuck, Unfinished };

// One playthrough in progress.
struct Run {
    // The xor gives the policy a different seed from the one StartNewGame hands to the engine's
    // Random, which is the plain RunSeed of the same run.
    Run(int64_t runIndex, const SimOptions& options)
        : index(runIndex),
          random(SimRandom::RunSeed(options.seed, runIndex) ^ 0x5EED5EED5EED5EEDULL),
          policy(options.policy, random) {}

    int64_t index;
    SimRandom random;
    SimPolicy policy;
    std::vector<char> events, options, rewards;      // reached, by table position
    std::map<std::string, std::string> firstChoice;  // place → route key
    std::unordered_set<uint64_t> seenStates;
    int64_t choices = 0, visits = 0, resumes = 0;
    int deaths = 0, revives = 0;
    // Set by OnCharacterDied in the middle of a step and settled by ResolveDeath from the loop in
    // DriveVisit. Being a flag, it costs one revive even if a step reports two deaths.
    bool deathPending = false;
    std::string lastEventId, lastOption;  // where a death happens
    // Filled only while the solver works on a puzzle; OnCharacterDied uses it to blame the puzzle
    // instead of the last option.
    std::string solvingPuzzle;
    std::map<std::string, int64_t> deathSites;
    std::map<std::string, SimPuzzleTally> puzzles;
    std::set<std::string> brokenInvariants;
    int64_t heapPeak = 0;
    RunEnd end = RunEnd::None;
    std::string endingId, stuckState;
};

}  // namespace

class SimGame::World : public SaveSlots, public EndingPanels, public DeathHandler {
public:
    explicit World(const SimOptions& simOptions);
    ~World() override;

    // ---- SaveSlots: the simulator's games are never written anywhere.  With kills asked
    // for, slot 0 is kept in memory: the autosave a killed game resumes from.
    void SaveToSlot(int slot) override;
    // ---- EndingPanels: an ending ends the run.
    void ShowEndPanel(const RewardRef& reward) override;
    // ---- DeathHandler: counted, and revived (or not) once the step that killed is over.
    void OnCharacterDied() override;

    void PlayRun(int64_t index, SimTally& tally);

    SimOptions options;
    std::string error;
    SimTally tables;

private:
    void Build();
    void ListTables();
    void StartNewGame(Run& run);
    // Forgets the visit on screen: its event, choice, augment, puzzle and continuation.
    void ResetVisit();
    // Now and then (SimOptions::resumeChance) the game is killed and resumed from slot 0;
    // true when it was, and the visit with it is gone.
    bool KilledAndResumed(Run& run);
    std::vector<Location*> TappablePlaces() const;
    // The places a player can reach by way of the maps: those that can be tapped on the
    // world map and on every sub-map, shown or not.  A run wanders over all of them, so
    // the visits it may spend without news grow with all of them, not with the map it
    // happens to stand on.
    int PlacesOnEveryMap() const;
    std::vector<Ref<Node>> SubMaps() const;
    void DriveVisit(Run& run);
    void Choose(Run& run, size_t index);
    void ConfirmAugment(Run& run);
    SimPuzzleScreen* WaitingPuzzle() const;
    void PlayPuzzle(Run& run, SimPuzzleScreen& screen);
    void ResolveDeath(Run& run);
    uint64_t StateSignature() const;
    std::string DescribePlaces(const std::vector<Location*>& places) const;
    // What a traced run holds when it ends, so a stuck state can be read as the story's.
    void TraceBelongings(const Run& run) const;
    void Record(const Run& run, SimTally& tally) const;
    int Hp() const;
    void CountProblem(const LogLine& line);
    // After every step: the trace, the invariants and the heap, as the options ask.
    void AfterStep(Run& run, const std::string& step);
    void RecordMemory(const Run& run, SimTally& tally) const;

    // First, so they outlast the game: this thread's own queue of main-thread actions,
    // and a quiet terminal (what the story logs is counted instead).
    MainThreadQueue::ThreadQueue threadQueue_;
    Log::QuietStandardError quiet_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    std::map<std::string, int64_t>* problemSink_ = nullptr;
    std::unique_ptr<ScopedLogHook> logHook_;
    std::unique_ptr<Runtime> runtime_;
    StartingBelongings starting_;
    std::string openingEventId_;
    std::unique_ptr<SimEventView> view_;
    StoryFlow* flow_ = nullptr;
    std::vector<Location*> locations_;
    std::unordered_map<const EventRow*, size_t> eventIndex_;
    std::unordered_map<const OptionData*, size_t> optionIndex_;
    std::unordered_map<std::string, size_t> rewardIndex_;
    std::unordered_set<std::string> closingRewards_;
    SimPuzzleSolver solver_;
    Run* run_ = nullptr;
    SimTally* runTally_ = nullptr;
    std::unique_ptr<SimInvariantChecker> invariants_;
    mutable SaveData capture_;
    SaveData slot0_;
    bool hasSlot0_ = false;
    Connection rewardConnection_;
    Collaborator<SaveSlots>::Registration saveSlots_;
    SessionPartners::Registration<EndingPanels> endings_;
    SessionPartners::Registration<DeathHandler> deaths_;
};

SimGame::World::World(const SimOptions& simOptions) : options(simOptions) {
    problemSink_ = &tables.setupProblems;
    logHook_ = std::make_unique<ScopedLogHook>([this](const LogLine& line) { CountProblem(line); });
    Build();
}

SimGame::World::~World() {
    rewardConnection_.Disconnect();
    view_.reset();
    runtime_.reset();
    Templates::Clear();
    Resources::ClearCache();
    logHook_.reset();
}

void SimGame::World::CountProblem(const LogLine& line) {
    if (line.level == LogLevel::Info || !problemSink_) return;
    // Lines of other threads (the video copier) are not the story's, and not in step.
    if (std::this_thread::get_id() != mainThread_) return;
    // Level and text form the key, so the same message logged again raises one count instead of
    // adding an entry.
    ++(*problemSink_)[std::string(LogLevelName(line.level)) + ": " + line.message];
}

void SimGame::World::Build() {
    runtime_ = std::make_unique<Runtime>();
    Resources::ClearCache();
    Templates::Clear();
    RegisterGameScene();
    Node* root = runtime_->SceneRoot();
    BuildGameScene(root);
    // The opening narrative is text only: each run reads it through the flow as its new
    // game starts, not on the scene's first frame.
    if (auto* initializer = root->GetComponentInChildren<GameSceneInitializer>(true)) {
        openingEventId_ = initializer->openingEventID;
        initializer->GetNode()->Destroy();
    }
    RegisterSimPuzzleTemplates();

    GameSceneFile spec;
    if (const auto text = Resources::LoadText("Scenes/GameScene")) {
        JsonReader reader;
        if (reader.ReadRecord(*text, spec, JsonKeyMatch::Exact))
            starting_ = {spec.startingBelongings.tools, spec.startingBelongings.infos};
    }

    GameSession* session = GameSession::Of(root);
    if (!session) {
        error = "the game scene has no story session";
        return;
    }
    flow_ = &session->Flow();
    solver_.partners = &session->Partners();
    // Outcome videos are skipped: nothing is watched.
    flow_->videoPlayerTemplate.clear();
    rewardConnection_ = flow_->OnRewardApplying.Subscribe([this](const RewardRef& reward) {
        if (!run_ || !reward) return;
        if (auto it = rewardIndex_.find(reward->RewardID); it != rewardIndex_.end())
            run_->rewards[it->second] = 1;
    });
    saveSlots_ = Collaborator<SaveSlots>::Register(this);
    endings_ = session->Partners().Register<EndingPanels>(this);
    deaths_ = session->Partners().Register<DeathHandler>(this);
    view_ = std::make_unique<SimEventView>(session);
    view_->onShown = [this](const EventRef& event) {
        if (!run_) return;
        if (auto it = eventIndex_.find(event.get()); it != eventIndex_.end())
            run_->events[it->second] = 1;
    };
    runtime_->RunFrame(FRAME_SECONDS);  // every location takes its look and its place
    // The video copier works on a thread of its own and reports through the main thread's
    // queue, at whatever frame it finishes; wait for it here, so that what it logs falls
    // before the first run in every process and a seed's report never depends on it.
    if (const VideoFileManager* videos = VideoFileManager::Instance()) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!videos->AllReady && std::chrono::steady_clock::now() < limit)
            runtime_->RunFrame(FRAME_SECONDS);
        runtime_->RunFrame(FRAME_SECONDS);
    }
    // A place takes its locked or unlocked look on its first frame, which for the
    // places of a sub-map comes once the sub-map is first shown; until then it would
    // answer a tap it must not.  Each sub-map is shown once now, so every run finds
    // every place the same, whichever maps the runs before it entered.
    if (MapNavigator* maps = session->Partners().Get<MapNavigator>()) {
        for (const Ref<Node>& subMap : SubMaps()) {
            maps->EnterSubMap(subMap.Get());
            runtime_->RunFrame(FRAME_SECONDS);
        }
        maps->ReturnToWorld();
        runtime_->RunFrame(FRAME_SECONDS);
    }
    root->GetComponentsInChildren<Location>(locations_, true);
    invariants_ = std::make_unique<SimInvariantChecker>(root);
    ListTables();
    if (tables.events.empty()) error = "the event table is empty or missing";
}

void SimGame::World::ListTables() {
    const EventManager* events = &flow_->Session().Events();
    for (const EventRef& event : events->CurrentSheetEvents()) {
        // Of rows sharing an id only the first is ever shown.
        if (events->GetEventById(event->EventID) != event) continue;
        eventIndex_[event.get()] = tables.events.size();
        tables.events.push_back(event->EventID);
        const std::vector<const OptionData*> options = event->GetOptions();
        for (size_t i = 0; i < options.size(); ++i) {
            optionIndex_[options[i]] = tables.options.size();
            tables.options.push_back(
                {event->EventID, static_cast<int32_t>(i), options[i]->displayText});
        }
    }
    std::vector<RewardRef> rewards;
    std::string parseError;
    if (const auto text = Resources::LoadText("Data/rewards"))
        ParseRewardRows(*text, rewards, parseError);
    for (const RewardRef& reward : rewards) {
        if (rewardIndex_.contains(reward->RewardID)) continue;
        rewardIndex_[reward->RewardID] = tables.rewards.size();
        tables.rewards.push_back(reward->RewardID);
        if (IsEnding(*reward)) tables.endingIds.push_back(reward->RewardID);
        if (RouteOf(*reward) == OptionRoute::Close) closingRewards_.insert(reward->RewardID);
    }
    tables.eventRuns.assign(tables.events.size(), 0);
    tables.optionRuns.assign(tables.options.size(), 0);
    tables.rewardRuns.assign(tables.rewards.size(), 0);
}

// ---- One run

void SimGame::World::PlayRun(int64_t index, SimTally& tally) {
    Run run(index, options);
    run.policy.events = &flow_->Session().Events();
    run.policy.partners = &flow_->Session().Partners();
    run.events.assign(tables.events.size(), 0);
    run.options.assign(tables.options.size(), 0);
    run.rewards.assign(tables.rewards.size(), 0);
    run_ = &run;
    runTally_ = &tally;
    problemSink_ = &tally.problems;
    StartNewGame(run);
    int sinceProgress = 0;
    while (run.end == RunEnd::None) {
        if (run.visits >= options.maxVisits) {
            run.end = RunEnd::Unfinished;
            break;
        }
        const std::vector<Location*> places = TappablePlaces();
        if (places.empty()) {
            run.end = RunEnd::Stuck;
            run.stuckState = "no place to tap on the map shown";
            break;
        }
        ++run.visits;
        const MapNavigator* maps = flow_->Session().Partners().Get<MapNavigator>();
        const Node* mapBefore = maps ? maps->GetCurrentMapRoot() : nullptr;
        const int64_t resumesBefore = run.resumes;
        Location* tapped = places[run.policy.ChoosePlace(places)];
        tapped->ExecuteClickAction();
        AfterStep(run, "tap " + tapped->locationName);
        DriveVisit(run);
        // A map just entered shows its places from the next frame on, as in play.
        if (maps && maps->GetCurrentMapRoot() != mapBefore) runtime_->RunFrame(FRAME_SECONDS);
        // Now and then a frame: routines and tweens go on (the reveals, the skill tip;
        // nothing the story waits for) and nodes destroyed on the way are freed.  A
        // frame per visit would cost more than the visit.
        if (run.visits % VISITS_PER_FRAME == 0) runtime_->RunFrame(FRAME_SECONDS);
        if (run.end != RunEnd::None) break;
        // A visit the game was killed in has undone itself: it says nothing of the story.
        const bool killed = run.resumes != resumesBefore;
        if (run.seenStates.insert(StateSignature()).second) {
            sinceProgress = 0;
        } else if (!killed &&
                   ++sinceProgress >= std::max<int>(options.stuckAfterVisits,
                                                    STUCK_VISITS_PER_PLACE * PlacesOnEveryMap())) {
            run.end = RunEnd::Stuck;
            run.stuckState = "nothing new from any place: " + DescribePlaces(places);
        }
    }
    if (run.index == options.traceRun) TraceBelongings(run);
    Record(run, tally);
    RecordMemory(run, tally);
    problemSink_ = nullptr;
    runTally_ = nullptr;
    run_ = nullptr;
}

void SimGame::World::StartNewGame(Run& run) {
    // The story's draws (the rolls, the numbers drawn into clues) follow the run.
    flow_->Session().Random().Seed(SimRandom::RunSeed(options.seed, run.index));
    ResetVisit();
    hasSlot0_ = false;
    // A new game, as the start menu starts one in a scene that is already built.
    if (SaveManager* saves = SaveManager::Instance()) {
        saves->ResetAllManagersForNewGame();
    } else {
        SaveParticipants::ResetAllForNewGame();
    }
    GiveStartingBelongings(runtime_->SceneRoot(), starting_);
    if (CharacterSpawner* team = CharacterSpawner::In(runtime_->SceneRoot()))
        team->ResetInvincible();
    flow_->ClaimDeathNotification();
    runtime_->RunFrame(FRAME_SECONDS);
    if (const EventRef opening = flow_->Session().Events().GetEventById(openingEventId_)) {
        if (auto it = eventIndex_.find(opening.get()); it != eventIndex_.end())
            run.events[it->second] = 1;
        // Read to its end as the player reads it: a visit of the flow whose close saves.
        if (!opening->Description.empty() && flow_->PlayOpeningNarrative(opening))
            view_->Continue();
    }
    run.seenStates.insert(StateSignature());
    AfterStep(run, "new game");
}

void SimGame::World::ResetVisit() {
    flow_->CloseCurrentPuzzle();
    view_->Close();
    flow_->ResetVisit();
}

void SimGame::World::SaveToSlot(int slot) {
    if (options.resumeChance <= 0 || slot != 0) return;
    SaveParticipants::CaptureAll(slot0_);
    hasSlot0_ = true;
}

bool SimGame::World::KilledAndResumed(Run& run) {
    if (options.resumeChance <= 0 || !hasSlot0_) return false;
    const double draw = static_cast<double>(run.random.Next() >> 11) * 0x1.0p-53;
    if (draw >= options.resumeChance) return false;
    ++run.resumes;
    run.deathPending = false;  // the revive offer went with the process
    // A new process: nothing of the visit is left, and the managers hold what slot 0
    // held, as the game scene's start restores it.
    ResetVisit();
    const SaveData record = slot0_;  // a restore may save, and so capture, again
    SaveParticipants::RestoreAll(record);
    if (CharacterSpawner* team = CharacterSpawner::In(runtime_->SceneRoot()))
        team->ResetInvincible();
    flow_->ClaimDeathNotification();
    runtime_->RunFrame(FRAME_SECONDS);
    AfterStep(run, "killed, resumed from slot 0");
    return true;
}

std::vector<Ref<Node>> SimGame::World::SubMaps() const {
    const MapManager* maps = MapManager::In(runtime_->SceneRoot());
    return maps ? maps->subMapRoots : std::vector<Ref<Node>>{};
}

// Worked out anew before each tap, since visits unlock places and change the map. The order
// follows locations_, so the same policy draw picks the same place when a run is repeated.
std::vector<Location*> SimGame::World::TappablePlaces() const {
    std::vector<Location*> places;
    for (Location* place : locations_) {
        if (place->GetNode()->ActiveInHierarchy() && place->IsTappable() && place->IsInCurrentMap())
            places.push_back(place);
    }
    return places;
}

int SimGame::World::PlacesOnEveryMap() const {
    int count = 0;
    for (const Location* place : locations_) {
        if (place->IsTappable()) ++count;
    }
    return count;
}

void SimGame::World::DriveVisit(Run& run) {
    using Showing = HeadlessEventView::Showing;
    for (int step = 0; step < MAX_STEPS_PER_VISIT; ++step) {
        // Killed at any step, a revive offer on screen included.
        if (run.end == RunEnd::None && KilledAndResumed(run)) return;
        if (run.deathPending) {
            ResolveDeath(run);
            continue;
        }
        if (run.end != RunEnd::None) return;
        if (SimPuzzleScreen* screen = WaitingPuzzle()) {
            PlayPuzzle(run, *screen);
            continue;
        }
        switch (view_->Shows()) {
            case Showing::Options: {
                const std::optional<size_t> choice = run.policy.ChooseOption(*view_, Hp());
                if (!choice) {
                    run.end = RunEnd::Stuck;
                    run.stuckState = "every option of " + view_->ShownEvent()->EventID + " used up";
                    return;
                }
                Choose(run, *choice);
                break;
            }
            case Showing::Augment:
                ConfirmAugment(run);
                break;
            case Showing::ContinueText:
                view_->Continue();
                AfterStep(run, "continue");
                break;
            case Showing::Nothing:
                return;
        }
    }
    run.end = RunEnd::Stuck;
    run.stuckState = "a visit that never ends, at " +
                     (view_->ShownEvent() ? view_->ShownEvent()->EventID : std::string("?"));
}

void SimGame::World::Choose(Run& run, size_t index) {
    const OptionData& option = *view_->Options()[index];
    const EventRef event = view_->ShownEvent();
    ++run.choices;
    if (auto it = optionIndex_.find(&option); it != optionIndex_.end()) run.options[it->second] = 1;
    // An outcome whose option only closes the panel ("Back") is not carried out:
    // choosing it reaches it.
    if (option.conditionType.empty() && closingRewards_.contains(option.successId)) {
        if (auto it = rewardIndex_.find(option.successId); it != rewardIndex_.end())
            run.rewards[it->second] = 1;
    }
    const Location* place = flow_->Visit().location.Get();
    const std::string placeName = place ? place->locationName : std::string("(story)");
    if (!run.firstChoice.contains(placeName))
        run.firstChoice[placeName] = placeName + "\t" + event->EventID + "\t" + option.displayText;
    run.lastEventId = event->EventID;
    run.lastOption = option.displayText;
    view_->Choose(index);
    AfterStep(run, "choose at " + placeName + ", " + event->EventID + ": " + option.displayText);
}

void SimGame::World::ConfirmAugment(Run& run) {
    const OptionData& option = *view_->AugmentOption();
    const bool skills = flow_->Model().SkillUnlocked();
    const AugmentSelection help = run.policy.ChooseHelp(option, skills, Hp());
    // The flow works out the chance, pays for the help and rolls, as on screen.
    view_->ConfirmAugment(help);
    AfterStep(run, "augment " + option.displayText + " with " +
                       (help.member ? help.member->name : std::string("no member")) + ", " +
                       (help.tool ? help.tool->Name : std::string("no tool")));
}

SimPuzzleScreen* SimGame::World::WaitingPuzzle() const {
    Node* node = flow_->Visit().puzzle.instance.Get();
    if (!node || node->IsDestroyPending()) return nullptr;
    SimPuzzleScreen* screen = node->GetComponent<SimPuzzleScreen>();
    return screen && screen->waiting ? screen : nullptr;
}

void SimGame::World::PlayPuzzle(Run& run, SimPuzzleScreen& screen) {
    // Cleared before solving, or DriveVisit would find the same screen waiting and play it again.
    // ResolveDeath sets it once more when a revive starts the puzzle over.
    screen.waiting = false;
    SimPuzzleTally& tally = run.puzzles[screen.puzzleId];
    // Counts starts, including those after a revive. One death and then a solution gives started
    // 2, solved 1 and unsolved 0, so the difference is the attempts that ended in death.
    ++tally.started;
    run.solvingPuzzle = screen.puzzleId;
    // The last argument lets the solver stop as soon as one of its tries has killed the character.
    const SimPuzzleResult result =
        solver_.Solve(screen, options.policy, run.random, options.puzzleBudget,
                      [&run] { return run.deathPending; });
    run.solvingPuzzle.clear();
    tally.tries += result.tries;
    Node* node = screen.GetNode();
    // Closes only if the story still holds this puzzle. Reporting success may already have closed
    // it or put another in its place, which must stay open.
    auto close = [this, node] {
        if (flow_->Visit().puzzle.instance.Get() == node) flow_->CloseCurrentPuzzle();
    };
    switch (result.kind) {
        case SimPuzzleResult::Kind::Solved:
            ++tally.solved;
            // What the real screens do: report the event, then close.
            screen.Controller().OnSuccess.Invoke(result.eventId);
            close();
            break;
        case SimPuzzleResult::Kind::EndedBare:
            ++tally.solved;
            close();
            break;
        case SimPuzzleResult::Kind::Unsolved:
            // The player gives up and closes the puzzle.
            ++tally.unsolved;
            close();
            break;
        // The puzzle stays open and deathPending is still set, so the next step of DriveVisit goes
        // to ResolveDeath.
        case SimPuzzleResult::Kind::Died:
            break;  // the revive decides
    }
    const char* outcome = result.kind == SimPuzzleResult::Kind::Unsolved ? "unsolved"
                          : result.kind == SimPuzzleResult::Kind::Died   ? "died"
                                                                         : "solved";
    AfterStep(run, "puzzle " + screen.puzzleId + " " + outcome + " after " +
                       std::to_string(result.tries) + " tries");
}

// Only takes notes, as it is called from inside a story step. The site is "puzzle" and the puzzle
// id while one is being solved, otherwise the last event id and option text, joined by a tab.
void SimGame::World::OnCharacterDied() {
    if (!run_) return;
    ++run_->deaths;
    run_->deathPending = true;
    const std::string site = !run_->solvingPuzzle.empty()
                                 ? "puzzle\t" + run_->solvingPuzzle
                                 : run_->lastEventId + "\t" + run_->lastOption;
    ++run_->deathSites[site];
}

void SimGame::World::ResolveDeath(Run& run) {
    run.deathPending = false;
    if (run.revives >= options.maxRevives) {
        run.end = RunEnd::GameOver;
        AfterStep(run, "death: game over");
        return;
    }
    ++run.revives;
    // A watched revive video: HP back to 30, deaths heard again, then the event on
    // screen from its start, or the puzzle in progress started over.
    CharacterSpawner* team = CharacterSpawner::In(runtime_->SceneRoot());
    if (team) {
        team->ReviveMainCharacter();
        team->ResetInvincible();
    }
    const StoryVisit& visit = flow_->Visit();
    if (visit.puzzle.isInPuzzle) {
        if (team) team->TakeHpSnapshot();
        Node* node = visit.puzzle.instance.Get();
        SimPuzzleScreen* screen = node ? node->GetComponent<SimPuzzleScreen>() : nullptr;
        if (screen) screen->waiting = true;
    } else if (visit.currentEvent) {
        flow_->ShowNextStep(visit.currentEvent);
    } else {
        Log::Error("复活后 currentEvent 为 null，无法恢复事件面板");
    }
    flow_->ClearPuzzleInProgress();
    AfterStep(run, "death: revive " + std::to_string(run.revives));
}

void SimGame::World::ShowEndPanel(const RewardRef& reward) {
    // The first end stands: a later ending panel in the same run, or one after a game over,
    // changes nothing.
    if (!run_ || !reward || run_->end != RunEnd::None) return;
    run_->end = RunEnd::Ending;
    run_->endingId = reward->RewardID;
}

void SimGame::World::AfterStep(Run& run, const std::string& step) {
    if (run.index == options.traceRun)
        std::fprintf(stderr, "run %lld, visit %lld, HP %d: %s\n", static_cast<long long>(run.index),
                     static_cast<long long>(run.visits), Hp(), step.c_str());
    // Sampled after steps only, so a peak that comes and goes within one step is not seen.
    if (options.measureMemory) run.heapPeak = std::max(run.heapPeak, LiveHeapBytes());
    if (!options.checkInvariants || !runTally_) return;
    // What the check's own reading logs (a tool with no row has no durability to read)
    // is not the story's.
    std::map<std::string, int64_t>* sink = std::exchange(problemSink_, nullptr);
    // The checker is told whether a continue text is on show, the one thing about the view it gets
    // from here.
    std::vector<SimInvariantBreak> breaks =
        invariants_->Check(view_->Shows() == HeadlessEventView::Showing::ContinueText);
    problemSink_ = sink;
    for (SimInvariantBreak& broken : breaks) {
        if (run.index == options.traceRun)
            std::fprintf(stderr, "  broken: %s: %s\n", broken.invariant.c_str(),
                         broken.found.c_str());
        SimInvariantTally& tally = runTally_->invariants[broken.invariant];
        ++tally.breaks;
        // A break counts each time it is found, but a run only once for an invariant: found after
        // 3 steps of run 7 it gives breaks 3 and runs 1.
        if (!run.brokenInvariants.insert(broken.invariant).second) continue;
        ++tally.runs;
        // Keeps the lowest run index whatever order the runs are played in; a negative firstRun
        // means none so far. The text is moved out here, after the trace has printed it.
        if (tally.firstRun < 0 || run.index < tally.firstRun) {
            tally.firstRun = run.index;
            tally.firstFound = std::move(broken.found) + " (after: " + step + ")";
        }
    }
}

// Compares the heap early and late in the series. With 1000 runs and a window of 100, runs 0 to 99
// go to the first and 900 to 999 to the last; in a short series a run can fall in both.
void SimGame::World::RecordMemory(const Run& run, SimTally& tally) const {
    if (!options.measureMemory || tally.memory.empty()) return;
    SimMemoryTally& memory = tally.memory.back();
    const int64_t window = SimMemoryWindow(options.runs);
    if (run.index < window) {
        ++memory.firstWindowRuns;
        memory.firstWindowPeak = std::max(memory.firstWindowPeak, run.heapPeak);
    }
    if (run.index >= options.runs - window) {
        ++memory.lastWindowRuns;
        memory.lastWindowPeak = std::max(memory.lastWindowPeak, run.heapPeak);
    }
}

int SimGame::World::Hp() const {
    const CharacterSpawner* team = CharacterSpawner::In(runtime_->SceneRoot());
    return team ? team->GetCharacterCurrentHp(PartyModel::MainCharacterName) : 0;
}

// Only what is added here counts as progress in PlayRun. A field left out makes visits that change
// just that field look like nothing new; one that changes at every visit would keep a run from
// being found stuck.
uint64_t SimGame::World::StateSignature() const {
    SaveParticipants::CaptureAll(capture_);
    StateHash hash;
    hash.Add(capture_.teamMembers);
    hash.Add(capture_.ownedToolIDs);
    hash.Add(capture_.ownedInfoIDs);
    hash.Add(capture_.unlockedLocations);
    std::vector<std::string> consumed, overrides;
    for (const EventConsumedData& used : capture_.eventConsumedOptions) {
        std::string entry = used.eventID;
        std::vector<int32_t> indices = used.consumedIndices;
        // Sorted so that using option 2 and then 0 gives the same entry, "E1,0,2", as using 0 and
        // then 2.
        std::sort(indices.begin(), indices.end());
        for (int32_t i : indices)
            entry += "," + std::to_string(i);
        consumed.push_back(std::move(entry));
    }
    for (const LocationEventOverride& placed : capture_.locationEventOverrides)
        overrides.push_back(placed.locationName + "=" + placed.overrideEventID);
    hash.Add(consumed);
    hash.Add(overrides);
    hash.Add(capture_.currentMapName.value_or(""));
    hash.Add(static_cast<int64_t>(capture_.isInWorldMap));
    hash.Add(static_cast<int64_t>(capture_.skillUnlocked));
    return hash.Value();
}

void SimGame::World::TraceBelongings(const Run& run) const {
    SaveParticipants::CaptureAll(capture_);
    const auto list = [](const std::vector<std::string>& ids) {
        std::string text;
        for (const std::string& id : ids)
            text += (text.empty() ? "" : " ") + id;
        return text.empty() ? std::string("-") : text;
    };
    std::fprintf(stderr, "run %lld ends%s%s\n  team: %s\n  tools: %s\n  information: %s\n",
                 static_cast<long long>(run.index),
                 run.stuckState.empty() ? "" : ", stuck: ", run.stuckState.c_str(),
                 list(capture_.teamMembers).c_str(), list(capture_.ownedToolIDs).c_str(),
                 list(capture_.ownedInfoIDs).c_str());
}

std::string SimGame::World::DescribePlaces(const std::vector<Location*>& places) const {
    std::vector<std::string> parts;
    for (const Location* place : places) {
        parts.push_back(place->type == LocationObjectType::Map
                            ? place->locationName + " (map)"
                            : place->locationName + " → " + place->GetCurrentEventID());
    }
    // Sorted because the text is a key of stuckStates: runs stuck before the same places with the
    // same events must share one entry.
    std::sort(parts.begin(), parts.end());
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

void SimGame::World::Record(const Run& run, SimTally& tally) const {
    ++tally.runs;
    tally.choices += run.choices;
    tally.visits += run.visits;
    tally.deaths += run.deaths;
    tally.revives += run.revives;
    tally.resumes += run.resumes;
    if (run.deaths > 0) ++tally.runsWithDeath;
    switch (run.end) {
        case RunEnd::Ending:
            ++tally.endings[run.endingId];
            break;
        case RunEnd::GameOver:
            ++tally.gameOvers;
            break;
        case RunEnd::Stuck: {
            ++tally.stuckRuns;
            SimStuckTally& stuck = tally.stuckStates[run.stuckState];
            ++stuck.runs;
            if (stuck.firstRun < 0 || run.index < stuck.firstRun) stuck.firstRun = run.index;
            break;
        }
        case RunEnd::Unfinished:
        case RunEnd::None:
            ++tally.unfinished;
            break;
    }
    if (tally.revivesNeeded.size() <= static_cast<size_t>(run.revives))
        tally.revivesNeeded.resize(static_cast<size_t>(run.revives) + 1, 0);
    ++tally.revivesNeeded[static_cast<size_t>(run.revives)];
    for (const auto& [place, key] : run.firstChoice) {
        SimRouteTally& route = tally.routes[key];
        ++route.runs;
        if (run.deaths > 0) ++route.runsWithDeath;
        if (run.end == RunEnd::GameOver) ++route.gameOvers;
    }
    for (size_t i = 0; i < run.events.size(); ++i)
        tally.eventRuns[i] += run.events[i];
    for (size_t i = 0; i < run.options.size(); ++i)
        tally.optionRuns[i] += run.options[i];
    for (size_t i = 0; i < run.rewards.size(); ++i)
        tally.rewardRuns[i] += run.rewards[i];
    for (const auto& [site, count] : run.deathSites)
        tally.deathSites[site] += count;
    for (const auto& [id, puzzle] : run.puzzles) {
        SimPuzzleTally& into = tally.puzzles[id];
        into.started += puzzle.started;
        into.solved += puzzle.solved;
        into.unsolved += puzzle.unsolved;
        into.tries += puzzle.tries;
    }
}

// ---- SimGame

SimGame::SimGame(const SimOptions& options) : world_(std::make_unique<World>(options)) {}
// Defaulted here because the unique_ptr can delete a World only where that class is complete.
SimGame::~SimGame() = default;

bool SimGame::Ready() const {
    return world_->error.empty();
}

const std::string& SimGame::Error() const {
    return world_->error;
}

// Copies the names, zeroed counters and set-up problems. The memory entry exists only when memory
// is measured, and RecordMemory writes to the last one.
SimTally SimGame::NewTally() const {
    SimTally tally = world_->tables;
    if (world_->options.measureMemory) tally.memory.push_back({LiveHeapMeasure()});
    return tally;
}

// Does nothing when the set-up failed, so the tally stays as it was; Error tells why.
void SimGame::PlayRun(int64_t index, SimTally& tally) {
    if (Ready()) world_->PlayRun(index, tally);
}

}  // namespace lantern
