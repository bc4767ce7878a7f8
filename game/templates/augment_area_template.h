#pragma once
// The augment area of the event panel: built into the panel's text column, wired to an
// AugmentAreaController on the panel's own object.
namespace lantern {

class EventPanelController;
class Node;

inline constexpr const char* AUGMENT_LIST_ENTRY_TEMPLATE = "Prefabs/AugmentListEntry";
// The slots, the list, the info sheet and the buttons are laid out across this width.
inline constexpr float AUGMENT_AREA_WIDTH = 1440;
inline constexpr float AUGMENT_AREA_HEIGHT = 548;

// Fills `area` (a rect of the text column) with the slots, the list, the info box and
// the buttons, and adds the magnifier hand to `column`, above the description.
void BuildAugmentArea(Node* panel, Node* column, Node* area, EventPanelController* controller);
void RegisterAugmentTemplates();

}  // namespace lantern
