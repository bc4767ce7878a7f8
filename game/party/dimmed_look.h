#pragma once
// The look of a control that leads nowhere just now (a page button on the first page,
// the next member in a team of one): the whole of it, picture and label, faded.  A
// disabled button's own look tints only its picture, which on the game's orange buttons
// with their bright labels hardly shows.  The look only: whether it still takes clicks is
// the owner's choice.
namespace lantern {

class Node;

inline constexpr float DIMMED_ALPHA = 0.35f;

void SetDimmed(Node* control, bool dimmed);
bool IsDimmed(const Node* control);

}  // namespace lantern
