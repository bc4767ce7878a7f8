#pragma once
// DayNightController: the map's day or night look, switched by the `ReturnState` of
// each event shown.  By night a dark mask lies over the map (under the menus and
// panels) and a torch beam lights part of it; by day both are off.  The look is not
// saved: a loaded game keeps the scene's own look until the next event names one.
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_part.h"
#include "game/core/collaborator.h"
#include "game/core/session_partners.h"
#include "game/story/story_collaborators.h"

namespace lantern {

class GameSession;
class Image;
class Node;

class DayNightController : public ScenePart<DayNightController>, public ReturnStateTarget {
public:
    // ---- Configuration
    // A full-screen image over the map; its colour is kept, only its alpha is set.
    Ref<Image> darkMaskImage;
    Ref<Node> torchBeamObject;
    // The mask's alpha by night, 0 … 255.
    float nightAlpha = 120;
    // The session whose partners these are; the scene builder hands it over (left
    // unset, the manager finds its scene's session when it wakes).
    GameSession* session = nullptr;

    static constexpr std::string_view DAY_MARK = "昼";
    static constexpr std::string_view NIGHT_MARK = "夜";

    // Day when the text holds "昼" (also with "夜"), else night when it holds "夜";
    // anything else, the empty text included, keeps the current look.
    void ApplyReturnState(std::string_view returnState) override;
    void SetDay();
    void SetNight();

    // The mask is on.
    bool IsNight() const;

protected:
    void AwakeInstance() override;
    void OnDestroyInstance() override { returnStateReg_.Withdraw(); }

private:
    SessionPartners::Registration<ReturnStateTarget> returnStateReg_;
};

}  // namespace lantern
