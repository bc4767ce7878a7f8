#pragma once
// The story's UI templates, registered under their resource paths:
//   "Prefabs/EventPanel"    the event panel (built inactive; its owner shows it)
//   "Prefabs/OptionButton"  one option of the event panel
//   "Prefabs/PromptPanel"   the prompt banner
//   "Prefabs/Backlog"       the backlog of the pages read (回顾), and its two cells
// Laid out for the 1920×1080 reference canvas.
namespace lantern {

inline constexpr const char* EVENT_PANEL_TEMPLATE = "Prefabs/EventPanel";
inline constexpr const char* OPTION_BUTTON_TEMPLATE = "Prefabs/OptionButton";
inline constexpr const char* PROMPT_PANEL_TEMPLATE = "Prefabs/PromptPanel";
inline constexpr const char* BACKLOG_TEMPLATE = "Prefabs/Backlog";
inline constexpr const char* BACKLOG_PAGE_TEMPLATE = "Prefabs/BacklogPage";
inline constexpr const char* BACKLOG_CHOICE_TEMPLATE = "Prefabs/BacklogChoice";

// The event panel's option list: up to this many options stand in one column; more
// share their rows two by two, this far apart.
inline constexpr int OPTIONS_IN_ONE_COLUMN = 3;
inline constexpr float OPTION_COLUMN_SPACING = 24;

void RegisterStoryTemplates();
void RegisterBacklogTemplates();

}  // namespace lantern
