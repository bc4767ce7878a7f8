#pragma once
// The UI templates of the party views, registered under their resource paths:
//   "Prefabs/BottomMenu"            the bottom menu with the three belongings managers
//   "Prefabs/CharacterMainPanel"    the detail panel of one member
//   "Prefabs/CharacterGridCell"     one headshot of the team list
//   "Prefabs/ToolGridCell"          one tool of the tool list
//   "Prefabs/InfoParentCell", "Prefabs/InfoChildCell", "Prefabs/InfoChildPictureCell",
//   "Prefabs/InfoUnownedCell"       the cells of the information view
//   "Prefabs/InfoImagePanel"        the full-screen picture
//   "Arts/Info/<diary id>"          one diary book per "Diary" row of "Data/Info"
namespace lantern {

inline constexpr const char* BOTTOM_MENU_TEMPLATE = "Prefabs/BottomMenu";

void RegisterCharacterTemplates();
void RegisterToolTemplates();
void RegisterInfoTemplates();
void RegisterBottomMenuTemplate();

// All of the above.
void RegisterPartyTemplates();

}  // namespace lantern
