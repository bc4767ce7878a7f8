#pragma once
// Every node and component is an Object with a registry slot.  The slot carries a
// generation that grows each time the slot is reused, so a stale handle (Ref) never
// resolves to the object that later took its place.
#include <cstddef>
#include <cstdint>

namespace lantern {

struct ObjectId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

private:
    ObjectId id_;
};

namespace object_registry {
// The live object in this slot, or null when it has been destroyed since.
Object* Resolve(ObjectId id);
// How many objects are alive; for leak checks in tests.
std::size_t LiveCount();
}  // namespace object_registry

}  // namespace lantern
