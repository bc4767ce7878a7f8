#pragma once
// Runtime: the frame loop's bookkeeping.  One frame is
//   1. the clock advances
//   2. the main-thread queue is drained, then frame-start hooks run
//   3. Start for components that have not started, then Update, in tree order
//   4. routines resume
//   5. tweens advance, then frame-end hooks run
//   6. destroyed objects are torn down and freed
//   7. a requested scene switch happens
// Objects created during a pass take part from the next frame on.
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"

namespace lantern {

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this thread, or null before one is made.  A thread runs at most one
    // runtime; the engine's frame state (objects, clock, tweens, registries) is per thread.
    static Runtime* Current() { return current_; }

    // Runs one frame in which `unscaledSeconds` of wall time have passed.
    void RunFrame(float unscaledSeconds);

    // Roots: the active scene's and the persistent one that survives switches.
    Node* SceneRoot() const { return sceneRoot_.get(); }
    Node* PersistentRoot() const { return persistentRoot_.get(); }
    // Finds "Root/Child/…" among the top-level nodes of the active scene, then the
    // persistent root.
    Node* FindNode(std::string_view path) const;

    // Replaces the active scene root with a fresh one, tearing down the old one.
    Node* ResetSceneRoot();

    // Hooks for the layers above (main-thread queue, tweens, the renderer).  The runtime
    // outlives most of their owners, so a hook lasts as long as its Connection: hold it
    // beside what the hook touches.
    [[nodiscard]] Connection AddFrameStartHook(std::function<void()> hook) {
        return frameStart_.Subscribe(std::move(hook));
    }
    [[nodiscard]] Connection AddFrameEndHook(std::function<void()> hook) {
        return frameEnd_.Subscribe(std::move(hook));
    }
    [[nodiscard]] Connection AddAfterFrameHook(std::function<void()> hook) {
        return afterFrame_.Subscribe(std::move(hook));
    }

    // Asks for the next frame to be drawn whole and presented, though its recording may
    // equal the last one's: for pixels changed in place, such as a new video frame in
    // the same texture (see engine/sdl/scene_renderer.h).  Call it once per change.
    void RequestRedraw() { redrawRequested_ = true; }
    // Whether a redraw was requested since the last call; the renderer takes it.
    bool TakeRedrawRequest() { return std::exchange(redrawRequested_, false); }

    // ---- Sleeping between frames: the real-time loop sleeps while no frame is needed
    // (engine/platform/idle_pacer.h).  Routines, tweens, work queued for the main thread
    // and scene switches are seen here; a component that moves something by itself in its
    // Update (a video playing, a deadline) asks for the frames it needs, every frame
    // it still needs them: each frame's requests are for the frames after it.
    void RequestNextFrame() { nextFrameRequested_ = true; }
    // The first frame at or after this time of Time::UnscaledNow.
    void RequestFrameAt(double unscaledTime) {
        if (unscaledTime < frameRequestedAt_) frameRequestedAt_ = unscaledTime;
    }
    // Seconds of wall time, from the end of the last frame, until a frame is needed:
    // 0 when the next one is, infinity when nothing is scheduled.
    double SecondsUntilFrameNeeded() const;

    // ---- Used by nodes, components and routines.
    void QueueDestroy(Object* object);
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(ObjectId owner);
    std::size_t RoutineCount() const;

private:
    void RunComponents();
    void RunRoutines();
    void RunDestroys();
    void Resume(RoutineTask& task);
    static void CollectComponents(Node* node, std::vector<Ref<Component>>& out);

    static inline thread_local Runtime* current_ = nullptr;
    std::unique_ptr<Node> sceneRoot_;
    std::unique_ptr<Node> persistentRoot_;
    std::vector<std::unique_ptr<RoutineTask>> routines_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<Ref<Component>> pass_;  // reused every frame
    Event<> frameStart_, frameEnd_, afterFrame_;
    uint64_t nextRoutineId_ = 1;
    bool redrawRequested_ = false;
    bool nextFrameRequested_ = false;
    double frameRequestedAt_ = std::numeric_limits<double>::infinity();
};

}  // namespace lantern
