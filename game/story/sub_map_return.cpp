#include "game/story/sub_map_return.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "game/core/collaborator.h"
#include "game/story/story_collaborators.h"

namespace lantern {

void SubMapReturn::Start() {
    if (Button* b = button.Get()) {
        b->AddListener(*this, [] {
            if (MapNavigator* maps = Collaborator<MapNavigator>::Get()) maps->ReturnToWorld();
        });
    }
    Update();
}

void SubMapReturn::Update() {
    Button* b = button.Get();
    if (!b) return;
    const MapNavigator* maps = Collaborator<MapNavigator>::Get();
    b->GetNode()->SetActive(maps && maps->GetCurrentMapRoot() && !maps->IsInWorldMap());
}

}  // namespace lantern
