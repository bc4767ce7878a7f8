#pragma once
// The process-wide managers as one group, registered as the template
// "Prefabs/PersistentManagers": the save manager, the audio manager, the record of
// used-up options, the video copier, the rewarded-video ad manager and the ad SDK's
// initializer.  Each keeps to one copy per process and moves to the persistent root as
// it wakes, so the group outlives every scene; one already running is not made again.
namespace lantern {

class Node;

inline constexpr const char* PERSISTENT_MANAGERS_TEMPLATE = "Prefabs/PersistentManagers";

void RegisterPersistentManagersTemplate();
// Makes the group under `parent` (a scene root); returns its node.
Node* BuildPersistentManagers(Node* parent);

}  // namespace lantern
