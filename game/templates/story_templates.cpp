#include "game/templates/story_templates.h"

#include "game/templates/password_puzzle_template.h"

namespace lantern {

void RegisterEventPanelTemplates();
void RegisterPromptPanelTemplate();

void RegisterStoryTemplates() {
    RegisterEventPanelTemplates();
    RegisterPromptPanelTemplate();
    RegisterPasswordPuzzleTemplate();
}

}  // namespace lantern
