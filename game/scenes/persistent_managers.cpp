#include "game/scenes/persistent_managers.h"

#include "engine/ads/ad_sdk.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "game/flow/save_manager.h"
#include "game/flow/video_file_manager.h"
#include "game/services/ad_sdk_initializer.h"
#include "game/services/audio_manager.h"
#include "game/services/reward_video_ad_manager.h"
#include "game/story/event_progress_manager.h"

namespace lantern {
namespace {

// Revives and repairs are paid for by rewarded videos.  Without an ad network (tools,
// most tests) no ad manager runs, and the panels report that and give up.
bool AdPiecesMissing() {
    return AdSdk::Current() &&
           (!AdSdkInitializer::IsInitialized() || !RewardVideoAdManager::Instance());
}

bool AnyMissing() {
    return !SaveManager::Instance() || !AudioManager::Instance() ||
           !EventProgressManager::Instance() || !VideoFileManager::Instance() || AdPiecesMissing();
}

}  // namespace

void RegisterPersistentManagersTemplate() {
    Templates::Register(PERSISTENT_MANAGERS_TEMPLATE, BuildPersistentManagers);
}

Node* BuildPersistentManagers(Node* parent) {
    Node* group = parent->AddChild("PersistentManagers");
    if (!SaveManager::Instance()) SaveManager::Create(group);
    if (!AudioManager::Instance()) AudioManager::Create(group);
    if (!EventProgressManager::Instance()) EventProgressManager::Create(group);
    if (!VideoFileManager::Instance()) VideoFileManager::Create(group);
    if (AdSdk::Current()) {
        // The SDK first, so the ad manager's first load finds it configured.
        if (!AdSdkInitializer::IsInitialized()) AdSdkInitializer::Create(group);
        if (!RewardVideoAdManager::Instance()) RewardVideoAdManager::Create(group);
    }
    return group;
}

Node* EnsurePersistentManagers(Node* sceneRoot) {
    if (!AnyMissing()) return nullptr;
    Node* group = BuildPersistentManagers(sceneRoot);
    SceneManager::DontDestroyOnLoad(group);
    return group;
}

}  // namespace lantern
