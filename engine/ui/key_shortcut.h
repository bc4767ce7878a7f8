#pragma once
// Keys that do what a tap does, the desktop's way into a touch UI.
//
// A key press goes to the components that take it (IKeyHandler), top-most first: the
// order is the draw order (UI roots by sorting order, then the tree), so the panel on
// top answers before the one it covers.  The first that acts ends the press; a press no
// one took goes to the key's fallback, when there is one (Escape with no panel open
// opens the settings).  Key names are SDL's ("Space", "Return", "Escape", "1" …).
//
//   KeyShortcut  on a clickable node: its keys click it at its centre, as a tap would.
//                Unless `evenWhenCovered`, only while a tap at its centre would reach it.
//   ChoiceKeys   on a list: 1 to 9 click its 1st to 9th active clickable child, in order
//                (a heading or a picture among them is not counted).
//   KeyBarrier   on a modal panel without a close or cancel button of its own: Escape
//                goes no further down (a covered panel's cancel would act unseen); it
//                does what Escape on an empty screen does.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace lantern {

class Node;

class IKeyHandler {
public:
    virtual ~IKeyHandler() = default;
    // True when the press was taken (acted on, or deliberately swallowed).
    virtual bool OnKey(std::string_view key) = 0;
};

class KeyShortcut : public Component, public IKeyHandler {
public:
    std::vector<std::string> keys;
    // Close and cancel buttons: the top-most answers Escape even under a smaller panel
    // that has none of its own.
    bool evenWhenCovered = false;

    bool OnKey(std::string_view key) override;

    // Keys that advance a text, and the key that cancels.
    static std::vector<std::string> AdvanceKeys() { return {"Space", "Return", "Keypad Enter"}; }
    static constexpr const char* CANCEL_KEY = "Escape";
    // Makes the node a text that Space and Enter advance as a tap on it would.
    static KeyShortcut* AddAdvance(Node* node);
    // Makes the node (a close or cancel button) what Escape presses while it is the
    // top-most one.
    static KeyShortcut* AddCancel(Node* node);
};

class ChoiceKeys : public Component, public IKeyHandler {
public:
    bool OnKey(std::string_view key) override;
};

class KeyBarrier : public Component, public IKeyHandler {
public:
    bool OnKey(std::string_view key) override;
};

class KeyDispatcher {
public:
    // Sends a key press to the handlers, top-most first, then to the fallback.  True
    // when something took it.  The back end's key events reach it through Input.
    static bool Dispatch(std::string_view key);
    // The action of a key that no handler took; returns an id for RemoveFallback.
    // The latest fallback of a key wins.
    static int AddFallback(std::string key, std::function<void()> action);
    static void RemoveFallback(int id);
    // Runs the key's latest fallback; false when it has none.
    static bool RunFallback(std::string_view key);
    // Subscribes the dispatcher to Input's key presses (once).
    static void Install();

    // Clicks the node as a tap at its centre would; false when nothing there takes a
    // click (a button that is not interactable does not).  With `onlyWhenUncovered`, also false
    // when a tap there would land elsewhere.
    static bool ClickNode(Node* node, bool onlyWhenUncovered);
};

}  // namespace lantern
