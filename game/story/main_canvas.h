#pragma once
// The main UI root of the scene on screen ("MainCanvas"), under which the story opens
// its puzzles, videos and ending panels; none outside a runtime.
#include "engine/core/node.h"
#include "engine/core/runtime.h"

namespace lantern {

inline Node* MainCanvas() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindNode("MainCanvas") : nullptr;
}

}  // namespace lantern
