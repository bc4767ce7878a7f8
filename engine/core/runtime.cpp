/*
 * Drives frames over two node trees and a list of coroutine tasks. Code run inside a frame may
 * create, stop or destroy the very things being walked, so the passes work from snapshots: handles
 * resolved again before use, a task count taken up front, a batch swapped out of its queue.
 * Finished tasks stay in the list, marked, until RunRoutines sweeps them. SecondsUntilFrameNeeded
 * reads the state a frame leaves behind.
 */
#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/tweens.h"

namespace lantern {
namespace {
// Frame times are sums of float steps; allow for their rounding so that a wait of
// 0.3 s ends on frame 18 at 60 fps rather than on frame 19.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

Runtime::Runtime()
    : sceneRoot_(std::make_unique<Node>("SceneRoot")),
      persistentRoot_(std::make_unique<Node>("PersistentRoot")) {
    if (current_) Log::Error("A second Runtime was created; the newest one is current");
    current_ = this;
    Time::Reset();
    Application::ClearQuitRequest();
}

Runtime::~Runtime() {
    // Tear everything down with hooks, as a scene switch would.
    sceneRoot_->RunTeardown();
    persistentRoot_->RunTeardown();
    // Coroutine frames go while both roots are still allocated, so destructors of their locals run
    // before the trees are freed. Finished tasks already have a null root.
    for (auto& task : routines_) {
        if (task->root) task->root.destroy();
    }
    routines_.clear();
    Tweens::KillAll();
    sceneRoot_.reset();
    persistentRoot_.reset();
    if (current_ == this) current_ = nullptr;
}

void Runtime::RunFrame(float unscaledSeconds) {
    // Cleared before any work, so a request made during this frame, even in an after-frame hook,
    // still counts when SecondsUntilFrameNeeded is asked.
    nextFrameRequested_ = false;
    frameRequestedAt_ = std::numeric_limits<double>::infinity();
    Time::Advance(unscaledSeconds);
    MainThreadQueue::RunPending();
    frameStart_.Invoke();
    RunComponents();
    RunRoutines();
    Tweens::Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
    frameEnd_.Invoke();
    RunDestroys();
    SceneManager::ProcessPendingSwitch();
    afterFrame_.Invoke();
}

// Lists a node's own components before its children's; an inactive node drops its whole subtree
// from the pass.
void Runtime::CollectComponents(Node* node, std::vector<Ref<Component>>& out) {
    if (!node->ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < node->ComponentCount(); ++i)
        out.emplace_back(node->ComponentAt(i));
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        CollectComponents(node->Child(i), out);
}

void Runtime::RunComponents() {
    // Work on a list of handles made before the pass, so components created during
    // it wait for the next frame and destroyed ones are skipped.
    pass_.clear();
    CollectComponents(persistentRoot_.get(), pass_);
    CollectComponents(sceneRoot_.get(), pass_);
    // The Starts of this pass all run before its first Update. Each handle is checked afresh, as
    // an earlier call may have destroyed or disabled the component.
    for (auto& ref : pass_) {
        Component* c = ref.Get();
        if (c && !c->started_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    for (auto& ref : pass_) {
        Component* c = ref.Get();
        if (c && c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
}

// Runs the body at once up to its first wait, since a Routine is created suspended. The task joins
// routines_ before that, so StopRoutine can find it from inside the body. An empty Routine gives
// id 0, which no task uses.
RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextRoutineId_++;
    task->owner = owner->Id();
    task->root = root;
    task->current = root;
    root.promise().task = task.get();
    RoutineTask& ref = *task;
    routines_.push_back(std::move(task));
    Resume(ref);
    return RoutineHandle{ref.id};
}

// Clears the old wait first, since the body records its next one during resume(). A coroutine must
// be suspended before its frame is destroyed, so a stop requested while it runs is carried out
// here, once control is back.
void Runtime::Resume(RoutineTask& task) {
    task.wait = WaitKind::None;
    task.predicate = nullptr;
    task.running = true;
    task.current.resume();
    task.running = false;
    if (task.finished || task.stopRequested) {
        task.finished = true;
        if (task.root) task.root.destroy();
        task.root = {};
    }
}

void Runtime::StopRoutine(uint64_t id) {
    for (auto& task : routines_) {
        if (task->id != id || task->finished) continue;
        if (task->running) {
            task->stopRequested = true;  // destroyed when it next suspends
        } else {
            task->finished = true;
            if (task->root) task->root.destroy();
            task->root = {};
        }
    }
}

void Runtime::StopRoutinesOf(ObjectId owner) {
    for (auto& task : routines_) {
        if (task->owner == owner && !task->finished) StopRoutine(task->id);
    }
}

// Finished tasks stay listed until the next sweep, so the size of routines_ could count too many.
std::size_t Runtime::RoutineCount() const {
    std::size_t n = 0;
    for (auto& task : routines_)
        n += !task->finished;
    return n;
}

void Runtime::RunRoutines() {
    uint64_t frame = Time::FrameCount();
    // Routines started during this pass wait for the next frame.
    std::size_t count = routines_.size();
    // By index, not iterator: a resumed routine may start others and make the vector reallocate.
    // The tasks themselves stay put on the heap, so the reference below remains valid.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *routines_[i];
        if (task.finished) continue;
        if (!object_registry::Resolve(task.owner)) {
            StopRoutine(task.id);
            continue;
        }
        // A task whose suspendFrame is the current frame is held until a later one, even if its
        // wait is already due.
        if (task.suspendFrame >= frame) continue;
        bool ready = false;
        switch (task.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Scaled:
                ready = Time::Now() + kTimeEpsilon >= task.wakeTime;
                break;
            case WaitKind::Unscaled:
                ready = Time::UnscaledNow() + kTimeEpsilon >= task.wakeTime;
                break;
            case WaitKind::Predicate:
                ready = !task.predicate || task.predicate();
                break;
        }
        // The predicate itself may have stopped this routine, which leaves no frame to resume.
        if (ready && !task.finished) Resume(task);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineTask>& t) { return t->finished; });
}

double Runtime::SecondsUntilFrameNeeded() const {
    if (nextFrameRequested_ || redrawRequested_ || !destroyQueue_.empty() || Tweens::Count() > 0 ||
        MainThreadQueue::HasPending() || SceneManager::HasPendingSwitch())
        return 0;
    double until = frameRequestedAt_ - Time::UnscaledNow();
    for (const auto& task : routines_) {
        if (task->finished) continue;
        switch (task->wait) {
            case WaitKind::None:
            case WaitKind::NextFrame:
            case WaitKind::Predicate:  // whatever it asks about may change at any frame
                return 0;
            // A wait 1 s of game time away at time scale 0.5 needs 1 / 0.5 = 2 s of wall time.
            case WaitKind::Scaled:
                // Game time runs at the time scale; stopped, it never gets there.
                if (Time::TimeScale() > 0)
                    until = std::min(until, (task->wakeTime - Time::Now()) / Time::TimeScale());
                break;
            case WaitKind::Unscaled:
                until = std::min(until, task->wakeTime - Time::UnscaledNow());
                break;
        }
    }
    // Within the rounding that RunRoutines allows, a wait is due now.
    return until <= kTimeEpsilon ? 0 : until;
}

void Runtime::QueueDestroy(Object* object) {
    destroyQueue_.push_back(object->Id());
}

void Runtime::RunDestroys() {
    // Hooks of destroyed objects may destroy more; keep going until none is left.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        for (ObjectId id : batch) {
            Object* object = object_registry::Resolve(id);
            if (!object) continue;
            if (auto* node = dynamic_cast<Node*>(object)) {
                node->RunTeardown();
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                component->RunTeardown();
            }
        }
        // Freeing waits until the whole batch has had its teardown. Ids are resolved again because
        // an object queued twice, or freed along with its parent earlier in this loop, is gone by
        // now.
        for (ObjectId id : batch) {
            Object* object = object_registry::Resolve(id);
            if (!object) continue;
            if (auto* node = dynamic_cast<Node*>(object)) {
                std::unique_ptr<Node> owned = node->DetachFromParent();
                owned.reset();
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                Node* owner = component->node_;
                auto& list = owner->components_;
                auto it = std::find_if(list.begin(), list.end(),
                                       [&](const auto& c) { return c.get() == component; });
                if (it != list.end()) {
                    // Taken out of the list before it is deleted, so the component's destructor
                    // runs with the list already consistent.
                    std::unique_ptr<Component> doomed = std::move(*it);
                    list.erase(it);
                    doomed.reset();
                }
            }
        }
    }
}

// Hooks run while the old tree is still whole. Pointers taken from SceneRoot() earlier dangle
// afterwards.
Node* Runtime::ResetSceneRoot() {
    sceneRoot_->RunTeardown();
    sceneRoot_.reset();
    sceneRoot_ = std::make_unique<Node>("SceneRoot");
    return sceneRoot_.get();
}

// The scene is tried first, so its node wins over a persistent one with the same path. A match on
// a root itself is passed over.
Node* Runtime::FindNode(std::string_view path) const {
    if (path.empty()) return nullptr;
    for (Node* root : {sceneRoot_.get(), persistentRoot_.get()}) {
        if (Node* found = root->Find(path); found && found != root) return found;
    }
    return nullptr;
}

}  // namespace lantern
