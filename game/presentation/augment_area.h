#pragma once
// AugmentArea: the member and tool slots of an option, shown inside the event panel.
// The panel forwards to the AugmentArea of its session's partners; while there is
// none, an option that needs the slots does nothing.  On confirm the area raises
// the panel's OnAugmentConfirmed (event_view.h) with the member and tool alone, on cancel
// OnAugmentCancelled; once the flow has paid for them it plays the search.
#include <functional>

#include "game/story/story_tables.h"

namespace lantern {

struct CharacterData;
struct ToolRow;

class AugmentArea {
public:
    virtual ~AugmentArea() = default;
    virtual void ShowAugment(const OptionData& option, const EventRef& eventData) = 0;
    virtual void ResetAugment() = 0;
    // The magnifier's search over the page, then `done`.
    virtual void PlaySearch(std::function<void()> done) = 0;
    virtual const CharacterData* SelectedCharacter() const = 0;
    virtual const ToolRow* SelectedTool() const = 0;
};

}  // namespace lantern
