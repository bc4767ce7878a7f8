#pragma once
// The save panel, the settings and their questions, registered under their resource
// paths (laid out for the 1920×1080 reference canvas, ink on paper):
//   "Prefabs/SavePanel"              the four slots "Slot0" … "Slot3" with their texts,
//                                    the overwrite buttons "Overwrite1" … "Overwrite3"
//                                    and the background "Panel"; a SavePanelUI
//   "Prefabs/ConfirmOverwritePanel"  the question before overwriting a slot
//   "Prefabs/ConfirmLoadPanel"       the question before loading a slot in the game
//   "Prefabs/ConfirmPanel"           the quit question (a ConfirmPanel)
//   "Prefabs/ConfirmClearPanel"      a question for clearing (a ConfirmClearPanel)
//   "Prefabs/SettingsPanel"          "MusicSlider", "SFXSlider", "VoiceSlider",
//                                    "OpenSavePanelButton", "QuitGameButton" and the
//                                    "BackgroundButton"; a SettingsPanelUI
//   "Prefabs/PersistentUI"           the UI root over every scene, with the gear
//                                    "SettingsButton" at the bottom right
// Every question has a "ConfirmButton" and a "CancelButton" and its text in "Message".
namespace lantern {

class Node;

inline constexpr const char* SAVE_PANEL_TEMPLATE = "Prefabs/SavePanel";
inline constexpr const char* CONFIRM_OVERWRITE_TEMPLATE = "Prefabs/ConfirmOverwritePanel";
inline constexpr const char* CONFIRM_LOAD_TEMPLATE = "Prefabs/ConfirmLoadPanel";
inline constexpr const char* CONFIRM_QUIT_TEMPLATE = "Prefabs/ConfirmPanel";
inline constexpr const char* CONFIRM_RETURN_HOME_TEMPLATE = "Prefabs/ConfirmReturnHomePanel";
inline constexpr const char* CONFIRM_CLEAR_TEMPLATE = "Prefabs/ConfirmClearPanel";
inline constexpr const char* SETTINGS_PANEL_TEMPLATE = "Prefabs/SettingsPanel";
inline constexpr const char* PERSISTENT_UI_TEMPLATE = "Prefabs/PersistentUI";

void RegisterPanelTemplates();

// Makes the persistent UI root (under `parent`; it moves to the persistent root) unless
// one exists already; every scene calls it as it is built.  Returns the root, or null
// when the template is not registered.
Node* EnsurePersistentUI(Node* parent);

}  // namespace lantern
