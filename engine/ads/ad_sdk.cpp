#include "engine/ads/ad_sdk.h"

#include <mutex>
#include <utility>

namespace lantern {
namespace {
std::mutex& InstalledMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<AdSdk>& Installed() {
    static std::shared_ptr<AdSdk> sdk;
    return sdk;
}
}  // namespace

std::shared_ptr<AdSdk> AdSdk::Current() {
    std::lock_guard lock(InstalledMutex());
    return Installed();
}

void AdSdk::Install(std::shared_ptr<AdSdk> sdk) {
    std::shared_ptr<AdSdk> previous;
    {
        std::lock_guard lock(InstalledMutex());
        previous = std::exchange(Installed(), std::move(sdk));
    }
    // The old SDK may join its threads when it goes; not under the lock.
    previous.reset();
}

}  // namespace lantern
