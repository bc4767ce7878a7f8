// The loading tips: the table ("Data/loadingConfig") and the rotation state kept in the
// settings, both from the input (cut at the first zero byte), and a few loads' tips.
#include <cstdint>
#include <string>

#include "engine/storage/settings_store.h"
#include "fuzz/fuzz_support.h"
#include "game/flow/loading_tip_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    const auto parts = fuzz::SplitInput(data, size, 2);
    fuzz::Sandbox::Get().PutContent("Data/loadingConfig.json", parts[0]);
    SettingsStore::Reload();
    SettingsStore::SetString(LoadingTipManager::STATE_KEY, parts[1]);
    LoadingTipManager::Reset();
    for (int load = 0; load < 3; ++load)
        (void)LoadingTipManager::GetNextTip();
    (void)LoadingTipManager::GetDeathTip("");
    (void)LoadingTipManager::GetDeathTip(parts[1]);
    return 0;
}
