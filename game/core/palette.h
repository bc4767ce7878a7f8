#pragma once
// Every colour the game's UI draws with, in one place, so a change of tone is one edit and
// two views never drift apart.  Colours of rich-text tags are kept as the "#RRGGBB" text the
// tags take.
#include <string_view>

#include "engine/core/math.h"

namespace lantern::palette {

// ---- Neutral
// A picture or button face drawn as it is (no tint).
inline constexpr Color UNTINTED{1, 1, 1, 1};
// A box that only holds and places its children, drawing nothing.
inline constexpr Color CLEAR{0, 0, 0, 0};
inline constexpr Color WHITE{1, 1, 1, 1};
inline constexpr Color BLACK{0, 0, 0, 1};
// Hint text: an input's placeholder, a list's "nothing here yet".
inline constexpr Color HINT_GREY{0.5f, 0.5f, 0.5f, 1};

// ---- Story panels: ink on old paper, framed in dark wood
inline constexpr Color BACKDROP = Color::FromRgba8(12, 8, 6, 150);
inline constexpr Color FRAME = Color::FromRgba8(0x5A, 0x38, 0x20);
inline constexpr Color PAPER = Color::FromRgba8(0xF4, 0xEB, 0xD9);
inline constexpr Color PICTURE_MAT = Color::FromRgba8(0x2E, 0x22, 0x18);
inline constexpr Color INK = Color::FromRgba8(0x2B, 0x1B, 0x10);
inline constexpr Color OPTION_TEXT = Color::FromRgba8(0x2B, 0x1B, 0x10);
inline constexpr Color BANNER = Color::FromRgba8(0x3A, 0x24, 0x14, 235);
inline constexpr Color BANNER_TEXT = Color::FromRgba8(0xF8, 0xE7, 0xC6);
// The augment area: wood-brown rules round a lighter sheet for the info text, and a
// darker strip of paper under the slots for the list.
inline constexpr Color PAPER_RULE = Color::FromRgba8(0x8A, 0x5A, 0x36);
inline constexpr Color INFO_SHEET = Color::FromRgba8(0xFB, 0xF6, 0xEA);
inline constexpr Color LIST_STRIP = Color::FromRgba8(0xE6, 0xD7, 0xBA);
// A note pinned on the paper (a lock's clue), a shade darker than the paper itself.
inline constexpr Color NOTE = Color::FromRgba8(0xEA, 0xDC, 0xC0);
// Captions on the paper: "心力" beside the number.
inline constexpr Color CAPTION = Color::FromRgba8(0x84, 0x41, 0x21);
// HP lost, floating under the HP of a lock.
inline constexpr Color DAMAGE = Color::FromRgba8(0xB2, 0x2A, 0x1A);

// ---- The deduction board: clue cards laid on the paper, slots pressed into it
inline constexpr Color CLUE_CARD = Color::FromRgba8(0xFB, 0xF5, 0xE6);
inline constexpr Color CLUE_CARD_EDGE = Color::FromRgba8(0xB8, 0x9A, 0x72);
inline constexpr Color SLOT_MAT = Color::FromRgba8(0xE2, 0xD2, 0xB4);
inline constexpr Color SLOT_LABEL = Color::FromRgba8(0x8A, 0x6A, 0x4A);
inline constexpr Color BADGE_NEW = Color::FromRgba8(0x2F, 0x6B, 0x3A);
inline constexpr Color BADGE_REJECTED = Color::FromRgba8(0xA2, 0x32, 0x24);
inline constexpr Color DAMAGE_RED = Color::FromRgba8(0xB0, 0x26, 0x1A);
inline constexpr Color ANSWER_GLOW = Color::FromRgba8(0xD9, 0xA4, 0x41, 110);

// ---- Story markup, as rich-text colour tags
// Text between two yen signs (bold brown) and between two asterisks (orange).
inline constexpr std::string_view MARKUP_BOLD_HEX = "#844121";
inline constexpr std::string_view MARKUP_HIGHLIGHT_HEX = "#AD5400";
// The heart-point lines added under an outcome.
inline constexpr std::string_view HP_LINE_HEX = "#015D71";

// ---- Party views (bottom menu): dark ink panels with warm parchment accents
inline constexpr Color PANEL{0.11f, 0.10f, 0.09f, 0.92f};
inline constexpr Color CARD{0.20f, 0.18f, 0.15f, 1};
inline constexpr Color PARCHMENT{0.93f, 0.88f, 0.78f, 1};
inline constexpr Color ACCENT{0.68f, 0.33f, 0.00f, 1};  // the markup orange, #AD5400
inline constexpr Color MUTED{0.70f, 0.66f, 0.60f, 1};
inline constexpr Color RED_DOT{0.86f, 0.16f, 0.12f, 1};

// ---- The map: the places' names on dark signboards, fainter while a place is locked
inline constexpr Color MAP_NAME_PLATE{0.11f, 0.10f, 0.09f, 0.82f};
inline constexpr Color MAP_NAME_PLATE_LOCKED{0.11f, 0.10f, 0.09f, 0.55f};

// ---- The simulated advertisement: a printed handbill of the town's lamp-oil shop
inline constexpr Color AD_BRAND = Color::FromRgba8(0x84, 0x41, 0x21);  // the markup brown
inline constexpr Color AD_RULE = Color::FromRgba8(0xD8, 0xC7, 0xA8);
inline constexpr Color AD_FINE_PRINT = Color::FromRgba8(0x8A, 0x7A, 0x66);
inline constexpr Color AD_PROGRESS_TRACK = Color::FromRgba8(0xE4, 0xD6, 0xBC);

// ---- The start menu: the rainy town at dusk, the title in lamp gold
inline constexpr Color TITLE_GOLD = Color::FromRgba8(0xF2, 0xD9, 0xA6);
inline constexpr Color LAMP_ORANGE = Color::FromRgba8(0xF2, 0xA5, 0x41);
// Secondary text over the dark veil: the tagline, the ink buttons' words.
inline constexpr Color MIST = Color::FromRgba8(0xD8, 0xCF, 0xC0);
// ---- Endings and the loading scene: night over the town, lamplight on paper
inline constexpr Color END_NIGHT = Color::FromRgba8(0x0E, 0x10, 0x16, 246);
inline constexpr Color END_TITLE = Color::FromRgba8(0xF1, 0xD9, 0xA6);
inline constexpr Color END_TEXT = Color::FromRgba8(0xD8, 0xCF, 0xBE);
inline constexpr Color LOADING_TRACK = Color::FromRgba8(0x2A, 0x2C, 0x33);

// ---- The showcase scene: a lantern at night
inline constexpr Color NIGHT_SKY = Color::FromRgba8(0x1D, 0x22, 0x2B);
inline constexpr Color SHOWCASE_INK = Color::FromRgba8(0x2B, 0x2B, 0x2B);
inline constexpr Color LANTERN_GOLD = Color::FromRgba8(0xD9, 0xA4, 0x41);
inline constexpr Color SLIDER_TRACK = Color::FromRgba8(0x44, 0x4B, 0x57);
// The picture's tint once the lantern is lit.
inline constexpr Color LANTERN_LIT{1, 0.95f, 0.6f, 1};

}  // namespace lantern::palette
