#pragma once
// "Showcase": a small scene of the engine's widgets, for demos and the screenshot
// tests: a picture, a button, a slider bound to the music volume, a text field and a
// page of Chinese rich text typed out one character per frame, and a button that asks
// for a rewarded video (on desktop, the simulated ad network's).  It knows no story.
namespace lantern {

void RegisterShowcaseScene();

// Where the typed label sits on the 1920×1080 canvas (tests look at these pixels).
struct ShowcaseLayout {
    static constexpr float STORY_X = 160, STORY_Y = 560, STORY_WIDTH = 1600, STORY_HEIGHT = 360;
};

}  // namespace lantern
