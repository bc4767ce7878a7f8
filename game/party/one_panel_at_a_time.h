#pragma once
// OnePanelAtATime<T>: a modal panel of which one is open at a time.  A panel made while
// another of its kind is open destroys itself at once and ignores its Setup; the open
// one is forgotten when it closes or is destroyed.  Derived classes wake in AwakePanel.
#include "engine/core/component.h"
#include "engine/core/node.h"

namespace lantern {

template <class T>
class OnePanelAtATime : public Component {
public:
    static bool IsAnyPanelOpen() { return currentInstance != nullptr; }
    static T* Current() { return currentInstance; }
    bool IsSecondCopy() const { return secondCopy_; }

    ~OnePanelAtATime() override {
        if (currentInstance == static_cast<const void*>(this)) currentInstance = nullptr;
    }

protected:
    virtual void AwakePanel() {}
    // Destroys the panel and lets the next one open in this very frame (the node itself
    // goes at the end of the frame).
    void ClosePanel() {
        if (currentInstance == static_cast<T*>(this)) currentInstance = nullptr;
        GetNode()->Destroy();
    }

    void Awake() final {
        if (currentInstance && currentInstance != static_cast<T*>(this)) {
            secondCopy_ = true;
            GetNode()->Destroy();
            return;
        }
        currentInstance = static_cast<T*>(this);
        AwakePanel();
    }
    void OnDestroy() override {
        if (currentInstance == static_cast<T*>(this)) currentInstance = nullptr;
    }

private:
    static inline thread_local T* currentInstance = nullptr;
    bool secondCopy_ = false;
};

}  // namespace lantern
