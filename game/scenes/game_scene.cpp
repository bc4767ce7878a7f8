#include "game/scenes/game_scene.h"

#include <cmath>
#include <map>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/text/format.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_factory.h"
#include "game/core/collaborator.h"
#include "game/core/palette.h"
#include "game/party/character_spawner.h"
#include "game/presentation/attribute_icon_config.h"
#include "game/presentation/event_panel_controller.h"
#include "game/scenes/game_scene_file.h"
#include "game/scenes/game_scene_initializer.h"
#include "game/scenes/map_overlay.h"
#include "game/scenes/night_look.h"
#include "game/scenes/persistent_managers.h"
#include "game/services/audio_manager.h"
#include "game/services/global_click_sound.h"
#include "game/services/ui_adapter.h"
#include "game/story/game_session.h"
#include "game/story/location.h"
#include "game/story/location_unlock_manager.h"
#include "game/story/map_manager.h"
#include "game/story/story_endings.h"
#include "game/story/story_flow.h"
#include "game/story/world_scaler.h"
#include "game/templates/flow_templates.h"
#include "game/templates/panel_templates.h"
#include "game/templates/party_templates.h"
#include "game/templates/password_puzzle_template.h"
#include "game/templates/reasoning_templates.h"
#include "game/templates/start_menu_templates.h"
#include "game/templates/story_templates.h"

namespace lantern {
namespace {

Vec2 ToVec2(const std::vector<float>& v, Vec2 fallback = {}) {
    return v.size() >= 2 ? Vec2(v[0], v[1]) : fallback;
}

// The picture path when it exists; a named but missing picture is reported and drawn
// as nothing, so the rest of the scene still builds.
std::string CheckedPicture(const std::string& path, const std::string& owner) {
    if (path.empty()) return path;
    if (Resources::FindPicture(path)) return path;
    Log::Warning("场景图片不存在：" + path + "（" + owner + "）");
    return {};
}

// The camera's half-height in world units.  The maps are about 10 units high; a size of
// 0 or less shows nothing, and a huge one shrinks the world to a dot.
float CheckedCameraSize(float size) {
    constexpr float kLargest = 1000;
    if (std::isfinite(size) && size > 0 && size <= kLargest) return size;
    const float fallback = SceneCameraData{}.orthographicSize;
    Log::Error(FormatText("相机 orthographicSize 无效：{0}，使用默认值 {1}", size, fallback));
    return fallback;
}

Node* BuildMap(Node* root, const SceneMapData& spec, int order) {
    Node* map = root->AddChild(spec.name);
    auto* sprite = map->AddComponent<SpriteRenderer>();
    sprite->sprite = CheckedPicture(spec.picture, spec.name);
    sprite->size = ToVec2(spec.size, {19.2f, 10.8f});
    sprite->sortingOrder = order;
    return map;
}

Location* BuildLocation(GameSession& session, const SceneLocationData& spec, Node* parent,
                        const std::map<std::string, Node*, std::less<>>& maps) {
    Node* node = parent->AddChild(spec.locationName);
    // Configured before the location wakes: it reads its fields on creation.
    node->SetActive(false);
    const Vec2 position = ToVec2(spec.position);
    node->localPosition = {position.x, position.y, 0};
    const Vec2 size = ToVec2(spec.size, {2, 1.5f});

    auto* sprite = node->AddComponent<SpriteRenderer>();
    sprite->sprite = CheckedPicture(spec.originalPicture, spec.locationName);
    sprite->size = size;
    sprite->sortingOrder = spec.sortingOrder;
    node->AddComponent<BoxTapArea>()->size = size;

    auto* location = node->AddComponent<Location>();
    location->session = &session;
    location->locationName = spec.locationName;
    location->type = spec.type == "Map" ? LocationObjectType::Map : LocationObjectType::Event;
    location->requireUnlock = spec.requireUnlock;
    location->eventID = spec.eventID;
    location->lockedSprite = CheckedPicture(spec.lockedPicture, spec.locationName);
    location->hiddenWhileLocked = spec.hiddenWhileLocked;
    if (!spec.subMap.empty()) {
        auto it = maps.find(spec.subMap);
        if (it != maps.end()) {
            location->subMapRoot = it->second;
        } else {
            Log::Warning("子地图不存在：" + spec.subMap + "（" + spec.locationName + "）");
        }
    }
    if (!spec.children.empty()) {
        Node* children = node->AddChild("Children");
        for (const SceneChildData& childSpec : spec.children) {
            Node* child = children->AddChild(childSpec.name);
            const Vec2 at = ToVec2(childSpec.position);
            child->localPosition = {at.x, at.y, 0};
            auto* childSprite = child->AddComponent<SpriteRenderer>();
            childSprite->sprite = CheckedPicture(childSpec.picture, spec.locationName);
            childSprite->size = ToVec2(childSpec.size, {1, 0.5f});
            childSprite->sortingOrder = spec.sortingOrder + 1;
        }
        location->subObjectsRoot = children;
    }
    node->SetActive(true);
    return location;
}

// The scene file's team is the team every new game of this scene starts with.
void ConfigureStartingTeam(Node* menu, const SceneBelongingsData& start) {
    auto* characters = menu ? menu->GetComponentInChildren<CharacterSpawner>(true) : nullptr;
    if (characters && !start.teamMembers.empty())
        characters->defaultTeamMembers = start.teamMembers;
}

// The map manager shows the world map and hides the sub-maps; the unlock manager
// collects the locations, so it comes once they are all built, and before their first
// frame, when each asks whether it is unlocked.
void AddMapManagers(GameSession& session, Node* sceneRoot, Node* worldMap,
                    const std::vector<Ref<Node>>& subMaps) {
    Node* node = sceneRoot->AddChild("MapManager");
    node->SetActive(false);
    auto* maps = node->AddComponent<MapManager>();
    maps->worldMapRoot = worldMap;
    maps->subMapRoots = subMaps;
    maps->session = &session;
    node->SetActive(true);
    Node* unlocksNode = sceneRoot->AddChild("LocationUnlockManager");
    unlocksNode->SetActive(false);
    unlocksNode->AddComponent<LocationUnlockManager>()->session = &session;
    unlocksNode->SetActive(true);
}

}  // namespace

// The music bed plays from the first game scene on; a later one (a new game, a loaded
// save) keeps it going instead of starting it over.
void StartMusicBed() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    AudioSource* music = audio->musicSource.Get();
    if (!music || music->IsPlaying()) return;
    if (AudioClipPtr clip = Audio::LoadClip(GAME_MUSIC_BED)) audio->PlayMusic(clip);
}

void RegisterGameScene() {
    RegisterStoryTemplates();
    // The puzzles an outcome opens over the scene.
    RegisterPasswordPuzzleTemplate();
    RegisterReasoningTemplates();
    RegisterFlowTemplates();
    RegisterPanelTemplates();
    RegisterStartMenuTemplates();
    SceneManager::Register(GAME_SCENE_NAME, BuildGameScene, PrepareGameScene);
}

void PrepareGameScene(const std::shared_ptr<SceneLoadOperation>& operation) {
    // The tables the build reads, read ahead on the storage thread; the build then parses
    // them without touching the disk.  Each counts as one piece of the load.
    for (const char* table : GAME_SCENE_TABLES) {
        operation->BeginWork();
        std::weak_ptr<SceneLoadOperation> weak = operation;
        Resources::PrefetchText(table, [weak](bool) {
            if (auto op = weak.lock()) op->FinishWork();
        });
    }
}

void BuildGameScene(Node* sceneRoot) {
    // Registered with every build, not at program start: one diary book is registered per
    // diary row of the information table, which is readable only once the content root is.
    RegisterPartyTemplates();
    // The session comes first: its tables are read by every location and panel from the
    // start, and its flow owns the story on screen before any location can be tapped.
    GameSession& session = sceneRoot->AddComponent<GameSessionOwner>()->Session();
    session.Flow().videoPlayerTemplate = VIDEO_PLAYER_TEMPLATE;
    // Where an ending and a death go: the ending, revive and game-over panels.
    Node* endingsNode = sceneRoot->AddChild("StoryEndings");
    endingsNode->SetActive(false);
    endingsNode->AddComponent<StoryEndings>()->session = &session;
    endingsNode->SetActive(true);
    sceneRoot->AddComponent<AttributeIconConfig>();
    // The process-wide managers (saves, audio, used-up options, videos, ads) are
    // normally made by the start menu; a game scene opened first makes the same group.
    EnsurePersistentManagers(sceneRoot);
    StartMusicBed();

    GameSceneFile spec = LoadGameSceneFile();

    Node* cameraNode = sceneRoot->AddChild("Main Camera");
    const Vec2 cameraAt = ToVec2(spec.camera.position);
    cameraNode->localPosition = {cameraAt.x, cameraAt.y, 0};
    spec.camera.orthographicSize = CheckedCameraSize(spec.camera.orthographicSize);
    auto* camera = cameraNode->AddComponent<OrthoCamera>();
    camera->orthographicSize = spec.camera.orthographicSize;
    // A screen with fewer pixels than the reference sees more of the world than the maps
    // cover; around them lies the night the other scenes are set in, not a black void.
    camera->backgroundColor = palette::NIGHT_SKY;
    // The scene file's view is the view at the reference screen; other screens widen it.
    cameraNode->AddComponent<WorldScaler>()->referenceWorldHeight =
        spec.camera.orthographicSize * 2;

    std::map<std::string, Node*, std::less<>> maps;
    Node* worldMap = maps[spec.worldMap.name] = BuildMap(sceneRoot, spec.worldMap, 0);
    std::vector<Ref<Node>> subMapRoots;
    for (const SceneMapData& subMap : spec.subMaps) {
        // A second map of the same name would take the first one's place for every
        // location that names it (a sub-map called like the world map hides them all).
        if (maps.contains(subMap.name)) {
            Log::Error("地图名称重复，保留第一张：" + subMap.name);
            continue;
        }
        Node* map = BuildMap(sceneRoot, subMap, 1);
        // Sub-maps wait hidden until the player enters one.
        map->SetActive(false);
        maps[subMap.name] = map;
        subMapRoots.emplace_back(map);
    }

    Node* canvas = ui::CreateCanvas(sceneRoot, "MainCanvas");
    canvas->AddComponent<UIAdapter>();
    canvas->AddComponent<GlobalClickSound>();
    // Over the maps, under the menus and panels.
    spec.nightLook.beamPicture = CheckedPicture(spec.nightLook.beamPicture, "nightLook");
    BuildNightLook(sceneRoot, canvas, maps, spec.nightLook);
    // The places' names and the way back from a sub-map: over the night, under the menus.
    Node* mapOverlay = BuildMapOverlay(canvas);
    // Below the event panel: an open event covers the screen and takes every tap, and the
    // bar comes back once the panel closes.
    ConfigureStartingTeam(Templates::Instantiate(BOTTOM_MENU_TEMPLATE, canvas),
                          spec.startingBelongings);
    // The mode of the running game, in the top left corner; under the event panel.
    Templates::Instantiate(MODE_SWITCH_TEMPLATE, canvas);
    Node* eventPanel = Templates::Instantiate(EVENT_PANEL_TEMPLATE, canvas);
    if (eventPanel) eventPanel->SetActive(false);
    Templates::Instantiate(PROMPT_PANEL_TEMPLATE, canvas);
    // The settings gear, over every scene; the first scene entered makes it.
    EnsurePersistentUI(sceneRoot);

    for (const SceneLocationData& location : spec.locations) {
        auto it = maps.find(location.map);
        if (it == maps.end()) {
            Log::Warning("地点所在地图不存在：" + location.map + "（" + location.locationName +
                         "）");
            continue;
        }
        AddPlaceName(mapOverlay, location, BuildLocation(session, location, it->second, maps));
    }
    AddMapManagers(session, sceneRoot, worldMap, subMapRoots);

    // Built, every table read: now a new game or the restored save (game_start.h).
    auto* initializer =
        sceneRoot->AddChild("GameSceneInitializer")->AddComponent<GameSceneInitializer>();
    initializer->Initialize({spec.startingBelongings.tools, spec.startingBelongings.infos});
}

}  // namespace lantern
