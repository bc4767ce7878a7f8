#pragma once
// ReturnButtonHandler: the bottom menu's shared return button (from an information
// child list back to the parent list) and the two page buttons, which page whichever of
// the tool list and the information parent list is on screen.  The bottom menu asks it
// to re-evaluate the buttons after every change of what a view shows.
#include "engine/core/scene_part.h"

namespace lantern {

class Button;
class InfoSpawner;
class ToolSpawner;

class ReturnButtonHandler : public ScenePart<ReturnButtonHandler> {
public:
    Ref<Button> returnButton;  // the button on this node when unset
    Ref<Button> pageLeftButton;
    Ref<Button> pageRightButton;
    Ref<ToolSpawner> tools;  // the views it pages
    Ref<InfoSpawner> infos;

    void RefreshVisibility();
    void OnReturnPressed();
    void OnPageLeft();
    void OnPageRight();
    void BringToFront();

protected:
    void Start() override;
};

}  // namespace lantern
