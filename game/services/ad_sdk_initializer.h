#pragma once
// AdSdkInitializer: configures and starts the ad SDK, once per process.  A second
// initializer (a scene built again) destroys its node as it wakes.  The ids come from
// the settings (AdIds); the start's outcome is the SDK's own business and is not
// awaited.
#include "engine/core/component.h"

namespace lantern {

class AdSdkInitializer : public Component {
public:
    // Makes an "AdSdkInitializer" node below `parent`; it moves to the persistent root.
    static AdSdkInitializer* Create(Node* parent);

    static bool IsInitialized() { return _isInitialized; }
    // Forgets that the SDK was started, for tests that install a fresh SDK.
    static void ForgetInitialization() { _isInitialized = false; }

protected:
    void Awake() override;

private:
    static inline bool _isInitialized = false;
};

}  // namespace lantern
