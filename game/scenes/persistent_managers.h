#pragma once
// The process-wide managers as one group, registered as the template
// "Prefabs/PersistentManagers": the save manager, the audio manager, the record of
// used-up options, the video copier and, when an ad network is installed, the ad SDK's
// initializer and the rewarded-video ad manager.  Each keeps to one copy per process;
// the group moves to the persistent root, so it outlives every scene, and a manager
// already running is not made again.  The start menu makes the group through the
// template; a game scene opened first (play --scene, scripted runs, tests) makes it
// itself, so both ways give the same managers.
namespace lantern {

class Node;

inline constexpr const char* PERSISTENT_MANAGERS_TEMPLATE = "Prefabs/PersistentManagers";

void RegisterPersistentManagersTemplate();
// Makes the group under `parent` (a scene root) with the managers not running yet;
// returns its node.
Node* BuildPersistentManagers(Node* parent);
// Makes the group unless every manager runs already and keeps it across scenes;
// returns the new group, or null when nothing was missing.
Node* EnsurePersistentManagers(Node* sceneRoot);

}  // namespace lantern
