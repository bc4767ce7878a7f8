/*
 * Turns changes of a component's state into its hooks, each guarded by a flag so that OnEnable and
 * OnDisable alternate and Awake and OnDestroy run at most once. SetEnabled() handles the
 * component's own switch, the Run methods handle its node and its destruction. Routines and queued
 * destruction are passed to the current Runtime.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace lantern {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->ActiveInHierarchy() || destroyPending_) return;
    if (enabled && !enableNotified_) {
        if (!awoken_) {
            // Set before the hook runs, so a SetEnabled() call inside Awake cannot wake the
            // component a second time.
            awoken_ = true;
            Awake();
        }
        enableNotified_ = true;
        OnEnable();
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && node_ && node_->ActiveInHierarchy();
}

void Component::Destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    if (auto* runtime = Runtime::Current()) runtime->QueueDestroy(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    auto* runtime = Runtime::Current();
    if (!runtime) return {};
    if (!node_ || !node_->ActiveInHierarchy() || destroyPending_) {
        Log::Warning("A routine cannot start on an inactive object: " +
                     (node_ ? node_->Path() : std::string("(detached)")));
        return {};
    }
    return runtime->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (auto* runtime = Runtime::Current(); runtime && handle) runtime->StopRoutine(handle.id);
    handle = {};
}

void Component::StopAllRoutines() {
    if (auto* runtime = Runtime::Current()) runtime->StopRoutinesOf(Id());
}

void Component::RunAwakeAndEnable() {
    if (destroyPending_) return;
    if (!awoken_) {
        awoken_ = true;
        Awake();
    }
    // Awake may have disabled or destroyed it, or deactivated the node.
    if (enabled_ && !enableNotified_ && !destroyPending_ && node_->ActiveInHierarchy()) {
        // Set first, so that if OnEnable disables the component, SetEnabled() sees the flag and
        // runs the matching OnDisable.
        enableNotified_ = true;
        OnEnable();
    }
}

void Component::RunDisable() {
    // Routines belong to an active owner: deactivating it ends them.
    StopAllRoutines();
    if (enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

void Component::RunTeardown() {
    if (tornDown_) return;
    tornDown_ = true;
    // Teardown can come without Destroy(). From here on, hooks cannot start routines or enable the
    // component again.
    destroyPending_ = true;
    RunDisable();
    if (awoken_) OnDestroy();
}

}  // namespace lantern
