#include "engine/core/object.h"

#include <vector>

namespace lantern {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// A scene tree belongs to the thread that runs it, so each thread has its own
// registry and it needs no lock.
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
    std::size_t live = 0;
};

Registry& TheRegistry() {
    thread_local Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[index].object = this;
    id_ = ObjectId{index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = TheRegistry();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    // An object in slot 5 at generation 1 has id {5, 1}; the slot now moves to 2, so that id stops
    // matching even after a refill.
    ++slot.generation;
    r.freeSlots.push_back(id_.index);
    --r.live;
}

namespace object_registry {

Object* Resolve(ObjectId id) {
    Registry& r = TheRegistry();
    // A default ObjectId has index 0, so an empty handle resolves to null here.
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t LiveCount() {
    return TheRegistry().live;
}

}  // namespace object_registry
}  // namespace lantern
