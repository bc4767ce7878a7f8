#include "game/templates/story_templates.h"

#include "game/templates/reasoning_templates.h"

namespace lantern {

void RegisterEventPanelTemplates();
void RegisterPromptPanelTemplate();

void RegisterStoryTemplates() {
    RegisterEventPanelTemplates();
    RegisterPromptPanelTemplate();
    RegisterReasoningTemplates();
}

}  // namespace lantern
