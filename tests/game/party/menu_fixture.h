#pragma once
// The real bottom menu on a "MainCanvas", over the small party tables.
#include "engine/ui/ui_factory.h"
#include "game/core/save_participant.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/party/return_button_handler.h"
#include "game/party/tool_spawner.h"
#include "game/party/ui_lookup.h"
#include "game/templates/party_templates.h"
#include "party_fixture.h"
#include "support/scene_session.h"

namespace lantern::testing {

class MenuTest : public PartyTest {
protected:
    void SetUp() override {
        PartyTest::SetUp();
        RegisterPartyTemplates();
        Node* canvas = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        Templates::Instantiate("Prefabs/BottomMenu", canvas);
        SaveParticipants::ResetAllForNewGame();
        Frames(2);  // the managers start, then the detail panel they opened
        characters = testing::InScene<CharacterSpawner>();
        tools = testing::InScene<ToolSpawner>();
        infos = testing::InScene<InfoSpawner>();
        buttons = testing::InScene<ReturnButtonHandler>();
    }
    Node* Menu(std::string_view path) const {
        return Find(std::string("MainCanvas/BottomMenu/") += path);
    }
    bool Visible(std::string_view path) const {
        Node* node = Menu(path);
        return node && node->ActiveInHierarchy();
    }
    // The i-th child that is not waiting to be destroyed (a rebuild keeps the old cells
    // until the end of the frame).
    static Node* LiveChild(Node* parent, int i) {
        for (std::size_t k = 0; k < parent->ChildCount(); ++k) {
            if (!parent->Child(k)->IsDestroyPending() && i-- == 0) return parent->Child(k);
        }
        return nullptr;
    }
    int ToolCells() const { return LiveChildCount(tools->cellParent.Get()); }
    int InfoCells() const { return LiveChildCount(infos->listContainer.Get()); }

    CharacterSpawner* characters = nullptr;
    ToolSpawner* tools = nullptr;
    InfoSpawner* infos = nullptr;
    ReturnButtonHandler* buttons = nullptr;
};

}  // namespace lantern::testing
