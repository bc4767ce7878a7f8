#pragma once
// The kinds of puzzle an outcome can start.  What the story says of a kind (its name in
// the visit, its log lines) is its row here; what shows it (the template the story
// instantiates and the messages when that fails) is declared by the puzzle itself,
// beside its controller, and registered with PuzzleScreenRegistration.
#include <string_view>
#include <vector>

namespace lantern {

enum class PuzzleKind {
    Password,   // the code lock: its id is a row of PasswordTable.json
    Reasoning,  // the deduction board: its id is a logic group of InferenceData.json
};

struct PuzzleKindRow {
    std::string_view name;                // the visit's name of it
    std::string_view missingIdMessage;    // logged when the outcome names no puzzle
    std::string_view solvedEventMissing;  // logged on a success naming no event; {0} is the id
};

PuzzleKindRow PuzzleKindRowOf(PuzzleKind kind);

// What shows a puzzle of one kind.
struct PuzzleScreen {
    PuzzleKind kind;
    std::string_view templateName;
    std::string_view missingTemplateMessage;
    std::string_view missingControllerMessage;
};

// Registers a puzzle's screen for the life of the program.  A puzzle declares one at
// namespace scope in the source file of its controller, so every program that can show
// the puzzle knows its screen before main starts.
class PuzzleScreenRegistration {
public:
    explicit PuzzleScreenRegistration(const PuzzleScreen& screen);
};

// The screen of `kind`; none when no puzzle of that kind is part of the program.
const PuzzleScreen* PuzzleScreenOf(PuzzleKind kind);
// Every registered screen, in the order of registration.
const std::vector<const PuzzleScreen*>& PuzzleScreens();

}  // namespace lantern
