#include "game/services/ad_sdk_initializer.h"

#include <string>

#include "engine/ads/ad_sdk.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "game/services/ad_ids.h"

namespace lantern {

namespace {
constexpr const char* PREFIX = "[AdSdkInitializer] ";
// Fixed entries that mark this build's traffic as test traffic with the network.
constexpr const char* GLOBAL_TEST_KEY = "lantern_test_key";
constexpr const char* GLOBAL_TEST_VALUE = "lantern_test_value";
constexpr const char* PLACEMENT_TEST_KEY = "lantern_placement_test_key";
constexpr const char* PLACEMENT_TEST_VALUE = "lantern_placement_test_value";
constexpr const char* CHANNEL = "lantern_test_channel";
constexpr const char* SUB_CHANNEL = "lantern_test_sub_channel";

// Names the setting, never its value: one of them is the app's key.
void WarnUnlessHexId(const std::string& value, const char* settingKey, int length) {
    if (IsLowerHexId(value, length)) return;
    Log::Warning(std::string(PREFIX) + "设置 " + settingKey + " 应为 " + std::to_string(length) +
                 " 位小写十六进制字符，广告网络可能拒绝它");
}
}  // namespace

AdSdkInitializer* AdSdkInitializer::Create(Node* parent) {
    return parent->AddChild("AdSdkInitializer")->AddComponent<AdSdkInitializer>();
}

void AdSdkInitializer::Awake() {
    // The main-thread queue needs no host object here: the frame loop drains it from
    // the first frame on.
    if (_isInitialized) {
        GetNode()->Destroy();
        return;
    }
    std::shared_ptr<AdSdk> sdk = AdSdk::Current();
    if (!sdk) {
        Log::Warning(std::string(PREFIX) + "没有安装广告 SDK，跳过初始化");
        return;
    }
    _isInitialized = true;
    SceneManager::DontDestroyOnLoad(GetNode());

    AdIds ids = AdIds::FromSettings();
    WarnUnlessHexId(ids.APP_ID, AdIds::APP_ID_KEY, AdIds::APP_ID_LENGTH);
    WarnUnlessHexId(ids.APP_KEY, AdIds::APP_KEY_KEY, AdIds::APP_KEY_LENGTH);
    WarnUnlessHexId(ids.PLACEMENT_ID, AdIds::PLACEMENT_ID_KEY, AdIds::PLACEMENT_ID_LENGTH);

    sdk->SetGlobalCustomMap({{GLOBAL_TEST_KEY, GLOBAL_TEST_VALUE}});
    sdk->SetPlacementCustomMap(ids.PLACEMENT_ID, {{PLACEMENT_TEST_KEY, PLACEMENT_TEST_VALUE}});
    sdk->SetChannel(CHANNEL);
    sdk->SetSubChannel(SUB_CHANNEL);
    sdk->SetDebugLogging(true);
    sdk->Init(ids.APP_ID, ids.APP_KEY);
    Log::Info(std::string(PREFIX) + "广告 SDK 初始化已开始");
}

}  // namespace lantern
