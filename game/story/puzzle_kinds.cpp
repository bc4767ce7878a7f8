#include "game/story/puzzle_kinds.h"

namespace lantern {
namespace {

// Written only while the program starts (the registrations run before main), read by
// every thread afterwards.
std::vector<const PuzzleScreen*>& Registered() {
    static std::vector<const PuzzleScreen*> screens;
    return screens;
}

}  // namespace

PuzzleKindRow PuzzleKindRowOf(PuzzleKind kind) {
    switch (kind) {
        case PuzzleKind::Password:
            return {"Password", "Puzzle-code 类型缺少 NextEventID", "成功事件 {0} 不存在"};
        case PuzzleKind::Reasoning:
            return {"Reasoning", "Puzzle-reasoning 类型缺少 Logic_Group_ID",
                    "推理谜题成功，事件ID [{0}] 不存在"};
    }
    return PuzzleKindRowOf(PuzzleKind::Password);  // no other value is ever stored
}

PuzzleScreenRegistration::PuzzleScreenRegistration(const PuzzleScreen& screen) {
    Registered().push_back(&screen);
}

const PuzzleScreen* PuzzleScreenOf(PuzzleKind kind) {
    for (const PuzzleScreen* screen : Registered())
        if (screen->kind == kind) return screen;
    return nullptr;
}

const std::vector<const PuzzleScreen*>& PuzzleScreens() {
    return Registered();
}

}  // namespace lantern
