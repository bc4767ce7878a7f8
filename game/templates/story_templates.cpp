/*
 * Gathers the event panel and prompt panel registrations behind the header's one function.
 */
#include "game/templates/story_templates.h"

namespace lantern {

void RegisterEventPanelTemplates();
void RegisterPromptPanelTemplate();

void RegisterStoryTemplates() {
    RegisterEventPanelTemplates();
    RegisterPromptPanelTemplate();
}

}  // namespace lantern
