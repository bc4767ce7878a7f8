#pragma once
// The colours of the story's panels: ink on old paper, framed in dark wood.
#include "engine/core/math.h"

namespace lantern::story_palette {

inline constexpr Color BACKDROP = Color::FromRgba8(12, 8, 6, 150);
inline constexpr Color FRAME = Color::FromRgba8(0x5A, 0x38, 0x20);
inline constexpr Color PAPER = Color::FromRgba8(0xF4, 0xEB, 0xD9);
inline constexpr Color PICTURE_MAT = Color::FromRgba8(0x2E, 0x22, 0x18);
inline constexpr Color INK = Color::FromRgba8(0x2B, 0x1B, 0x10);
inline constexpr Color OPTION_TEXT = Color::FromRgba8(0x2B, 0x1B, 0x10);
inline constexpr Color BANNER = Color::FromRgba8(0x3A, 0x24, 0x14, 235);
inline constexpr Color BANNER_TEXT = Color::FromRgba8(0xF8, 0xE7, 0xC6);

}  // namespace lantern::story_palette
