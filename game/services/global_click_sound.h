#pragma once
// GlobalClickSound: a click on every press anywhere on the screen, on a button or not.
// Our input layer turns a mouse press and a touch alike into one pointer press (the
// mouse events the system makes up from a touch are dropped), so each press clicks
// exactly once, on desktop and on a phone.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace lantern {

class GlobalClickSound : public Component {
public:
    static constexpr const char* DEFAULT_CLICK_CLIP = "Audio/SFX/ui_点击";

    // ---- Configuration: the default click when not set.
    AudioClipPtr clickClip;

    // Through the audio manager, when there is one and a clip.
    void PlayClick() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Connection onPress_;
};

}  // namespace lantern
