#include "game/scenes/persistent_managers.h"

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "game/flow/save_manager.h"
#include "game/flow/video_file_manager.h"
#include "game/services/ad_sdk_initializer.h"
#include "game/services/audio_manager.h"
#include "game/services/reward_video_ad_manager.h"
#include "game/story/event_progress_manager.h"

namespace lantern {

void RegisterPersistentManagersTemplate() {
    Templates::Register(PERSISTENT_MANAGERS_TEMPLATE, BuildPersistentManagers);
}

Node* BuildPersistentManagers(Node* parent) {
    Node* group = parent->AddChild("PersistentManagers");
    if (!SaveManager::Instance()) SaveManager::Create(group);
    if (!AudioManager::Instance()) AudioManager::Create(group);
    if (!EventProgressManager::Instance()) EventProgressManager::Create(group);
    VideoFileManager::Create(group);
    // The SDK first, so the ad manager's first load finds it configured.
    if (!AdSdkInitializer::IsInitialized()) AdSdkInitializer::Create(group);
    if (!RewardVideoAdManager::Instance()) RewardVideoAdManager::Create(group);
    return group;
}

}  // namespace lantern
