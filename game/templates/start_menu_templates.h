#pragma once
// The start menu's UI templates, registered under their resource paths:
//   "Prefabs/ModeSelectionPanel"  the choice of mode before a new game: a dimmed screen,
//                                 a frame ("Frame") holding a paper sheet ("Sheet") with
//                                 "ClassicModeButton" and "ModernModeButton" (1 and 2
//                                 choose them), and a "CloseButton" that backs out
//   "Prefabs/ModeSwitch"          the round mode icon of the game scene ("SwitchButton")
//   "Prefabs/EndingGallery"       the endings reached over all games (结局图鉴), one
//                                 "Prefabs/EndingCard" each
// and the pictures they and the menu show.
namespace lantern {

inline constexpr const char* MODE_SELECTION_TEMPLATE = "Prefabs/ModeSelectionPanel";
inline constexpr const char* MODE_SWITCH_TEMPLATE = "Prefabs/ModeSwitch";
inline constexpr const char* ENDING_GALLERY_TEMPLATE = "Prefabs/EndingGallery";
inline constexpr const char* ENDING_CARD_TEMPLATE = "Prefabs/EndingCard";

inline constexpr const char* CLASSIC_MODE_SPRITE = "Arts/UI/Mode/Classic";
inline constexpr const char* MODERN_MODE_SPRITE = "Arts/UI/Mode/Modern";
inline constexpr const char* START_GAME_SPRITE = "Arts/UI/StartMenu/StartGame";
inline constexpr const char* OPEN_SAVE_SPRITE = "Arts/UI/StartMenu/OpenSave";

void RegisterStartMenuTemplates();
void RegisterEndingGalleryTemplates();

}  // namespace lantern
