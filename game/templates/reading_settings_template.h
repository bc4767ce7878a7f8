#pragma once
// The reading section of the settings panel: its rows of choices, built into the sheet
// with their top left corner at `origin` (paper units, y down).
#include "engine/core/math.h"

namespace lantern {

class Node;
class ReadingSettingsSection;

inline constexpr float READING_SECTION_WIDTH = 740;
inline constexpr float READING_ROW_STEP = 104;
inline constexpr int READING_ROW_COUNT = 5;

ReadingSettingsSection* BuildReadingSettingsSection(Node* sheet, Vec2 origin);

}  // namespace lantern
