#pragma once
// A small story scene for tests: tables in a temporary content root, the story
// templates, a canvas with the event panel and the prompt banner, and helpers to make
// locations and to read the panel.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "engine/ui/box_tap_area.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_factory.h"
#include "fake_collaborators.h"
#include "game/presentation/event_panel_controller.h"
#include "game/story/event_manager.h"
#include "game/story/location.h"
#include "game/story/story_flow.h"
#include "game/templates/story_templates.h"
#include "support/headless_fixture.h"
#include "support/scene_session.h"

namespace lantern::testing {

// Records the clips asked for by name, in order; a clip passed as an object leaves no trace. reg
// comes last, so it is set up after played exists and destroyed before it.
struct FakeSounds : SoundEffects {
    std::vector<std::string> played;
    void PlaySFX(const std::string& clip) override { played.push_back(clip); }
    void PlaySFX(const AudioClipPtr&) override {}
    Collaborator<SoundEffects>::Registration reg = Collaborator<SoundEffects>::Register(this);
};

class StorySceneTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Storage::SetContentRoot(content_.Path());
        content_.Put("Audio/SFX/点击地点.wav", "RIFF");
        content_.Put("Arts/Events/cellar.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
        Resources::ClearCache();
        Templates::Clear();
        RegisterStoryTemplates();
    }
    void TearDown() override {
        Templates::Clear();
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }

    void PutTable(std::string_view name, std::string_view json) {
        content_.Put("Data/" + std::string(name) + ".json", json);
        // Without this a table replaced in the middle of a test could still be served from the
        // cache.
        Resources::ClearCache();
    }

    // Managers, canvas and panel; call after the tables are in place.  `joinSession`
    // runs once the session is made and before the panel wakes: where stand-ins the
    // panel asks for when it wakes join it, as the game builds its managers first.
    void BuildScene(const std::function<void()>& joinSession = {}) {
        flow_ = &SceneRoot()->AddComponent<GameSessionOwner>()->Session().Flow();
        if (joinSession) joinSession();
        canvas_ = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        panelNode_ = Templates::Instantiate(EVENT_PANEL_TEMPLATE, canvas_);
        panel_ = panelNode_->GetComponent<EventPanelController>();
    }

    Location* MakeLocation(std::string name, std::string eventId, bool requireUnlock = false) {
        Node* node = MakeNode(name);
        // Inactive while it is put together, so that the first activation finds the name, event id
        // and lock settings in place.
        node->SetActive(false);
        node->AddComponent<SpriteRenderer>()->sprite = "Arts/Locations/" + name;
        node->AddComponent<BoxTapArea>();
        auto* location = node->AddComponent<Location>();
        location->locationName = std::move(name);
        location->eventID = std::move(eventId);
        location->requireUnlock = requireUnlock;
        location->lockedSprite = "Arts/Locations/locked";
        node->SetActive(true);
        Frames(1);  // first activation
        return location;
    }

    EventRef Event(std::string_view id) const { return testing::SceneEvents()->GetEventById(id); }
    Label* Description() const { return panel_->descriptionText.Get(); }

    std::vector<Button*> OptionButtons() const {
        std::vector<Button*> buttons;
        Node* container = panel_->optionsContainer.Get();
        for (size_t i = 0; i < container->ChildCount(); ++i) {
            // A destroyed button can stay a child until its destruction is carried out; listing it
            // would shift the indexes of the new ones.
            Node* child = container->Child(i);
            if (!child->IsDestroyPending()) buttons.push_back(child->GetComponent<Button>());
        }
        return buttons;
    }
    std::string ButtonText(Button* button) const {
        return button->GetNode()->GetComponentInChildren<Label>(true)->text();
    }

    // Clicks the description until the options are listed (at most `limit` clicks).
    void ClickThroughDescription(int limit = 50) {
        // Each click gets a frame to take effect before the state is asked again. Reaching the
        // limit ends the loop without a failure, so a test has to check what the panel shows
        // afterwards.
        for (int i = 0; i < limit && panel_->IsShowingDescription(); ++i) {
            panel_->OnDescriptionClicked();
            Frames(1);
        }
        Frames(1);
    }

    TempFolder content_;
    // Null until BuildScene has run; the fixture does not own what these point to.
    Node* canvas_ = nullptr;
    Node* panelNode_ = nullptr;
    EventPanelController* panel_ = nullptr;
    StoryFlow* flow_ = nullptr;
};

}  // namespace lantern::testing
