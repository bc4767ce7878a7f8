#pragma once
// EndPanelView: what the story's endings need of the end panel its template
// ("Prefabs/EndPanel") carries: the ending's row with what a watched video continues
// with, or the two texts of a game over.  StoryEndings finds it on the template's
// instance, as the flow finds a puzzle's controller (puzzle_controllers.h); the party's
// EndPanelController implements it.
#include <functional>
#include <string>

namespace lantern {

struct DeathData;

class EndPanelView {
public:
    virtual ~EndPanelView() = default;
    // An ending row (null: the default title and text) and what a watched video
    // continues with; the video button shows only when the row's isAd is set.
    virtual void ShowEnding(const DeathData* deathData, std::function<void()> onRevive) = 0;
    // Two texts and no video (game over).
    virtual void ShowTexts(const std::string& title, const std::string& description) = 0;

protected:
    EndPanelView() = default;
    EndPanelView(const EndPanelView&) = default;
    EndPanelView& operator=(const EndPanelView&) = default;
};

}  // namespace lantern
