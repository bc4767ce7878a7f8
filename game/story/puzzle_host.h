#pragma once
// PuzzleHost: the owner of the one puzzle panel open at a time (the story flow).  A
// puzzle that closes itself hands its panel back here, so the owner forgets it; the
// owner registers through Collaborator<PuzzleHost>.
namespace lantern {

class Node;

class PuzzleHost {
public:
    virtual ~PuzzleHost() = default;
    // The puzzle panel the owner holds now, or null.
    virtual const Node* CurrentPuzzleInstance() const = 0;
    // Destroys the panel it holds and forgets it.
    virtual void CloseCurrentPuzzle() = 0;
};

}  // namespace lantern
