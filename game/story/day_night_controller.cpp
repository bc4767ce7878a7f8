/*
 * Switches the dark mask and the torch beam together. AwakeInstance registers this object with the
 * session's partners as their ReturnStateTarget, and ApplyReturnState picks SetDay or SetNight
 * from the text it is given. No separate flag holds the look; IsNight reads it back from the mask.
 */
#include "game/story/day_night_controller.h"

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "game/story/game_session.h"
#include "game/story/torch_beam_controller.h"

namespace lantern {

void DayNightController::AwakeInstance() {
    if (!session) session = GameSession::Of(GetNode());
    if (session) returnStateReg_ = session->Partners().Register<ReturnStateTarget>(this);
}

void DayNightController::ApplyReturnState(std::string_view returnState) {
    if (returnState.empty()) return;
    if (returnState.find(DAY_MARK) != std::string_view::npos) {
        SetDay();
    } else if (returnState.find(NIGHT_MARK) != std::string_view::npos) {
        SetNight();
    }
}

void DayNightController::SetDay() {
    if (Image* mask = darkMaskImage.Get()) mask->SetEnabled(false);
    if (Node* beam = torchBeamObject.Get()) beam->SetActive(false);
}

void DayNightController::SetNight() {
    if (Image* mask = darkMaskImage.Get()) {
        // The default 120 gives an alpha of about 0.47; settings outside 0 to 255 are clamped.
        mask->SetAlpha(Clamp01(nightAlpha / 255.0f));
        mask->SetEnabled(true);
    }
    if (Node* beam = torchBeamObject.Get()) {
        beam->SetActive(true);
        // Placed now, so its first frame on screen already starts at the torch.
        if (auto* torch = beam->GetComponent<TorchBeamController>()) torch->UpdateBeam();
    }
}

bool DayNightController::IsNight() const {
    const Image* mask = darkMaskImage.Get();
    // Without a mask the answer is false, even after SetNight has turned the beam on.
    return mask && mask->Enabled();
}

}  // namespace lantern
