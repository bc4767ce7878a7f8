/*
 * While enabled, it listens for pointer presses and plays the clip for each; a missing clip or
 * sound player leaves the press silent.
 */
#include "game/services/global_click_sound.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/ui/pointer_router.h"
#include "game/core/collaborator.h"
#include "game/core/sound_effects.h"

namespace lantern {

void GlobalClickSound::Awake() {
    // A clip set beforehand is kept, and the default is not loaded.
    if (clickClip) return;
    clickClip = Audio::LoadClip(DEFAULT_CLICK_CLIP);
    if (!clickClip) Log::Warning(std::string("GlobalClickSound: 未找到音效 ") + DEFAULT_CLICK_CLIP);
}

void GlobalClickSound::OnEnable() {
    // A press is heard at once, even one that is released within the same frame.
    onPress_ = PointerRouter::OnPress().Subscribe([self = Ref<GlobalClickSound>(this)](Vec2) {
        // The Ref is tested, so a press that outlives the component does nothing.
        if (self) self->PlayClick();
    });
}

void GlobalClickSound::OnDisable() {
    onPress_.Disconnect();
}

void GlobalClickSound::PlayClick() const {
    SoundEffects* sounds = Collaborator<SoundEffects>::Get();
    if (sounds && clickClip) sounds->PlaySFX(clickClip);
}

}  // namespace lantern
