/*
 * Turns key presses into clicks on UI nodes. A press arriving from Input is offered to the active
 * handlers under the root canvases in reverse draw order until one returns true; if none does, the
 * latest fallback for that key runs. Handlers that click go through ClickNode, which finds the
 * node's screen centre, can check by raycast that nothing covers it, and calls the nearest click
 * handler upwards. Fallbacks, the id counter and the input connection share one thread-local
 * state, so registering and dispatching must happen on the same thread.
 */
#include "engine/ui/key_shortcut.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/node.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_query.h"

namespace lantern {

namespace {
struct Fallback {
    int id;
    std::string key;
    std::function<void()> action;
};

struct DispatcherState {
    std::vector<Fallback> fallbacks;
    int nextId = 1;
    Connection inputConnection;
};

DispatcherState& State() {
    thread_local DispatcherState state;
    return state;
}

// Ignores case but needs equal lengths: "1" does not match "10". The casts matter because tolower
// is undefined for negative char values.
bool SameKey(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool IsDescendantOrSelf(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}

// Every active key handler of the UI, in draw order.
void CollectHandlers(Node* node, std::vector<IKeyHandler*>& out) {
    // An inactive node cuts off its whole subtree. Parents are listed before their children, so
    // the reversed walk in Dispatch asks a child before its parent.
    if (!node->ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        if (auto* handler = dynamic_cast<IKeyHandler*>(c); handler && c->IsActiveAndEnabled())
            out.push_back(handler);
    }
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        CollectHandlers(node->Child(i), out);
}

// A child a tap could choose: it takes clicks itself.
bool IsClickable(Node* node) {
    // Looks only at the node itself. ClickNode climbs to parents, so without this test a heading
    // inside a clickable list would use up a number.
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        if (dynamic_cast<IPointerClickHandler*>(c) && c->IsActiveAndEnabled()) return true;
    }
    return false;
}

// "1" … "9", also on the keypad; 0 for any other key.
int ChoiceNumber(std::string_view key) {
    // "Keypad 3" is cut to "3" and gives 3; "Keypad Enter" leaves "Enter", which is too long and
    // gives 0.
    if (key.starts_with("Keypad ")) key.remove_prefix(7);
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') return key[0] - '0';
    return 0;
}
}  // namespace

bool KeyDispatcher::ClickNode(Node* node, bool onlyWhenUncovered) {
    if (!node || !node->ActiveInHierarchy()) return false;
    Vec2 at;
    if (!ui_query::ScreenCenterOf(node, at)) return false;
    if (onlyWhenUncovered) {
        // The hit may be a child drawn on the node, such as a caption, so descendants count as
        // reaching it.
        Node* hit = PointerRouter::RaycastUI(at);
        if (!hit || !IsDescendantOrSelf(hit, node)) return false;
    }
    // The nearest click handler on the node or above it, as the pointer would find.
    for (Node* n = node; n; n = n->Parent()) {
        for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
            Component* c = n->ComponentAt(i);
            auto* handler = dynamic_cast<IPointerClickHandler*>(c);
            // Disabled handlers are passed over and the climb goes on, but the first enabled one
            // settles the result, even a button that returns false.
            if (!handler || !c->IsActiveAndEnabled()) continue;
            // A button that would ignore the tap leaves the key to the others.
            if (auto* button = dynamic_cast<Button*>(c)) return button->Click();
            handler->OnPointerClick({at, at});
            return true;
        }
    }
    return false;
}

bool KeyShortcut::OnKey(std::string_view key) {
    if (std::none_of(keys.begin(), keys.end(),
                     [key](const std::string& k) { return SameKey(k, key); }))
        return false;
    // A covered or refusing node yields false, so the press moves on to the handlers beneath.
    return KeyDispatcher::ClickNode(GetNode(), !evenWhenCovered);
}

KeyShortcut* KeyShortcut::AddAdvance(Node* node) {
    if (!node) return nullptr;
    auto* shortcut = node->AddComponent<KeyShortcut>();
    shortcut->keys = AdvanceKeys();
    return shortcut;
}

KeyShortcut* KeyShortcut::AddCancel(Node* node) {
    if (!node) return nullptr;
    auto* shortcut = node->AddComponent<KeyShortcut>();
    shortcut->keys = {CANCEL_KEY};
    // Lets Escape work even when something else is drawn over the button's centre.
    shortcut->evenWhenCovered = true;
    return shortcut;
}

bool ChoiceKeys::OnKey(std::string_view key) {
    const int number = ChoiceNumber(key);
    if (number == 0) return false;
    Node* list = GetNode();
    int seen = 0;
    for (std::size_t i = 0; i < list->ChildCount(); ++i) {
        Node* child = list->Child(i);
        if (!child->ActiveInHierarchy() || child->IsDestroyPending() || !IsClickable(child))
            continue;
        // With a heading, A, a hidden B and C, key 2 clicks C. If that child is covered the result
        // is false; no later child is tried.
        if (++seen == number) return KeyDispatcher::ClickNode(child, true);
    }
    return false;
}

bool KeyDispatcher::Dispatch(std::string_view key) {
    std::vector<Canvas*> roots;
    Canvas::CollectRoots(roots);
    std::vector<IKeyHandler*> handlers;
    for (Canvas* root : roots)
        CollectHandlers(root->GetNode(), handlers);
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        if ((*it)->OnKey(key)) return true;
    }
    return RunFallback(key);
}

bool KeyDispatcher::RunFallback(std::string_view key) {
    // The latest fallback of the key; copied, as the action may change the list.
    auto& fallbacks = State().fallbacks;
    for (auto it = fallbacks.rbegin(); it != fallbacks.rend(); ++it) {
        if (!SameKey(it->key, key)) continue;
        std::function<void()> action = it->action;
        // An entry with an empty action still takes the press, and hides older fallbacks of the
        // same key.
        if (action) action();
        return true;
    }
    return false;
}

bool KeyBarrier::OnKey(std::string_view key) {
    if (!SameKey(key, KeyShortcut::CANCEL_KEY)) return false;
    // The result is ignored: the barrier swallows the key even when no fallback exists.
    KeyDispatcher::RunFallback(key);
    return true;
}

int KeyDispatcher::AddFallback(std::string key, std::function<void()> action) {
    DispatcherState& state = State();
    // Ids are not reused after removal, so a late RemoveFallback cannot hit a newer entry.
    int id = state.nextId++;
    state.fallbacks.push_back({id, std::move(key), std::move(action)});
    return id;
}

void KeyDispatcher::RemoveFallback(int id) {
    std::erase_if(State().fallbacks, [id](const Fallback& f) { return f.id == id; });
}

void KeyDispatcher::Install() {
    DispatcherState& state = State();
    // A second subscription would dispatch each press twice.
    if (state.inputConnection.Connected()) return;
    state.inputConnection = Input::OnKeyDown().Subscribe([](const KeyEvent& event) {
        // Held keys repeat; a shortcut acts once a press.  Modified keys are the window's
        // (Alt+Enter) or the system's.
        if (event.repeat || event.alt || event.ctrl) return;
        Dispatch(event.name);
    });
}

}  // namespace lantern
