#pragma once
// PersistentUI: the UI root that survives scene changes and carries the controls every
// scene shows (the settings button).  One lives for the whole process; a second copy,
// made by a scene that is entered again, destroys itself.
#include "engine/core/single_instance.h"

namespace lantern {

class PersistentUI : public SingleInstance<PersistentUI> {
public:
    static constexpr int SORTING_ORDER = 100;  // over every scene's own UI root

protected:
    void AwakeInstance() override { MakePersistent(); }
};

}  // namespace lantern
