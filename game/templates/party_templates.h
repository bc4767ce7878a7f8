#pragma once
// The UI templates of the party views, registered under their resource paths:
//   "Prefabs/BottomMenu"            the bottom menu with the three belongings managers
//   "Prefabs/CharacterMainPanel"    the detail panel of one member
//   "Prefabs/CharacterGridCell"     one headshot of the team list
//   "Prefabs/ToolGridCell"          one tool of the tool list
//   "Prefabs/ToolListEmpty", "Prefabs/InfoListEmpty"
//                                   the quiet line of a tool or information list with
//                                   nothing to show
//   "Prefabs/InfoParentCell", "Prefabs/InfoChildCell", "Prefabs/InfoChildPictureCell",
//   "Prefabs/InfoUnownedCell"       the cells of the information view
//   "Prefabs/InfoImagePanel"        the full-screen picture
//   "Arts/Info/<diary id>"          one diary book per "Diary" row of "Data/Info"
//   "Prefabs/RevivePanel", "Prefabs/ReviveSuccessPanel", "Prefabs/ToolRepairPanel",
//   "Prefabs/EndPanel"              the revive, repair and ending panels
namespace lantern {

inline constexpr const char* BOTTOM_MENU_TEMPLATE = "Prefabs/BottomMenu";
inline constexpr const char* REVIVE_PANEL_TEMPLATE = "Prefabs/RevivePanel";
inline constexpr const char* REVIVE_SUCCESS_PANEL_TEMPLATE = "Prefabs/ReviveSuccessPanel";
inline constexpr const char* TOOL_REPAIR_PANEL_TEMPLATE = "Prefabs/ToolRepairPanel";
inline constexpr const char* END_PANEL_TEMPLATE = "Prefabs/EndPanel";
inline constexpr const char* TOOL_LIST_EMPTY_TEMPLATE = "Prefabs/ToolListEmpty";
inline constexpr const char* INFO_LIST_EMPTY_TEMPLATE = "Prefabs/InfoListEmpty";

void RegisterCharacterTemplates();
void RegisterToolTemplates();
void RegisterInfoTemplates();
void RegisterBottomMenuTemplate();
void RegisterEndingTemplates();

// All of the above.
void RegisterPartyTemplates();

}  // namespace lantern
