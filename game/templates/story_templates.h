#pragma once
// The story's UI templates, registered under their resource paths:
//   "Prefabs/EventPanel"    the event panel (built inactive; its owner shows it)
//   "Prefabs/OptionButton"  one option of the event panel
//   "Prefabs/PromptPanel"   the prompt banner
// Laid out for the 1920×1080 reference canvas.
namespace lantern {

inline constexpr const char* EVENT_PANEL_TEMPLATE = "Prefabs/EventPanel";
inline constexpr const char* OPTION_BUTTON_TEMPLATE = "Prefabs/OptionButton";
inline constexpr const char* PROMPT_PANEL_TEMPLATE = "Prefabs/PromptPanel";

void RegisterStoryTemplates();

}  // namespace lantern
