#pragma once
// SingleInstance<T>: a component of which one copy exists at a time.
//   class SaveManager : public SingleInstance<SaveManager> { … };
//   SaveManager::Instance()  // the live copy, or null
// A second copy destroys its node when it wakes, leaving the first in place.
// One copy per thread that runs a game: each thread has its own runtime.
// Persistent instances (`persistent = true` before Awake, or MakePersistent())
// move to the persistent root and survive scene switches.
#include "engine/core/component.h"
#include "engine/core/scene_manager.h"

namespace lantern {

template <class T>
class SingleInstance : public Component {
public:
    static T* Instance() { return instance_; }

protected:
    // Derived classes do their waking up here; it runs only for the copy that stays.
    virtual void AwakeInstance() {}
    virtual void OnDestroyInstance() {}
    // What a duplicate destroys: its whole node by default.
    virtual void DestroyDuplicate() { GetNode()->Destroy(); }
    void MakePersistent() { SceneManager::DontDestroyOnLoad(GetNode()); }

    void Awake() final {
        if (instance_ && instance_ != static_cast<T*>(this)) {
            duplicate_ = true;
            DestroyDuplicate();
            return;
        }
        instance_ = static_cast<T*>(this);
        owner_ = this;
        AwakeInstance();
    }
    void OnDestroy() final {
        if (duplicate_) return;
        OnDestroyInstance();
    }

public:
    ~SingleInstance() override {
        // The derived part is already gone here, so compare base addresses only.
        if (owner_ == this) {
            instance_ = nullptr;
            owner_ = nullptr;
        }
    }
    bool IsDuplicate() const { return duplicate_; }

private:
    static inline thread_local T* instance_ = nullptr;
    static inline thread_local const SingleInstance* owner_ = nullptr;
    bool duplicate_ = false;
};

}  // namespace lantern
