#pragma once
// The pieces the game's paper panels are made of: a dimmed backdrop over the whole
// screen, a paper sheet in a dark wood frame, and buttons with a drawn face.
#include <string>

#include "engine/core/math.h"

namespace lantern {

class Button;
class Image;
class Node;

namespace paper {

inline constexpr const char* PAPER_FACE = "Arts/UI/Augment/cancel_face";
inline constexpr const char* BROWN_FACE = "Arts/UI/Augment/confirm_normal";

// A full-screen dim layer named `name`; it catches every tap that reaches it.
Image* Backdrop(Node* parent, std::string name);
// A framed sheet centred in `parent`, `size` with the frame; returns the paper inside.
Node* Sheet(Node* parent, std::string name, Vec2 size);
// A button with a picture face and its label "Text" in `textColor`, point-placed.
Button* FaceButton(Node* parent, std::string name, std::string text, std::string face,
                   Color textColor, float fontSize);
// The same with a small icon left of the text.
Button* IconFaceButton(Node* parent, std::string name, std::string text, std::string face,
                       Color textColor, float fontSize, std::string icon);
// A reading sheet's header: its × at the top right, `margin` in from the edge and
// `closeSize` big (Escape presses it), and the rule under a header `headerHeight` tall.
// Returns the ×.
Button* HeaderCloseAndRule(Node* paper, float margin, float headerHeight, Vec2 closeSize);

}  // namespace paper
}  // namespace lantern
