#pragma once
// The deduction board's panel, headless: its templates, a main UI root, a team whose
// protagonist pays, and taps on the cards, slots and buttons where a player would tap.
#include <string>
#include <vector>

#include "../fake_collaborators.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_query.h"
#include "game/puzzles/reasoning_puzzle_controller.h"
#include "game/templates/reasoning_templates.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace lantern::testing {

class ReasoningPanelTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        UseContent(content_.Path());
        // The board asks the scene's session for the team.
        SceneRoot()->AddComponent<GameSessionOwner>();
        belongings_.Join();
        canvas_ = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        belongings_.hp = 30;
    }
    void TearDown() override {
        Templates::Clear();
        Resources::ClearCache();
        HeadlessTest::TearDown();
    }

    void UseContent(const std::filesystem::path& root) {
        Storage::SetContentRoot(root);
        Resources::ClearCache();
        Templates::Clear();
        RegisterReasoningTemplates();
    }
    void PutTable(const std::string& name, std::string_view json) {
        content_.Put("Data/" + name + ".json", json);
        Resources::ClearCache();
    }

    // Opens the board as the story does.
    PuzzleReasoningController* Open(const std::string& group) {
        Node* node = Templates::Instantiate(PUZZLE_REASONING_TEMPLATE, canvas_);
        board_ = node->GetComponent<PuzzleReasoningController>();
        successes_.clear();
        connection_ = board_->OnSuccess.Subscribe(
            [this](const std::string& event) { successes_.push_back(event); });
        board_->Initialize(group, &protagonist_);
        Frames(1);  // the grid places the cards
        return board_.Get();
    }
    bool IsOpen() const { return board_ && !board_->IsDestroyPending(); }

    // Taps the centre of a node, as a finger would.
    void TapNode(Node* node) {
        ASSERT_NE(node, nullptr);
        Vec2 at;
        ASSERT_TRUE(ui_query::ScreenCenterOf(node, at)) << node->Path();
        TapAt(at.x, at.y);
        Frames(1);
    }
    void TapCard(const std::string& infoId) {
        InfoNodeUI* card = board_->CardShowing(infoId);
        ASSERT_NE(card, nullptr) << "no card " << infoId;
        ASSERT_TRUE(card->GetNode()->ActiveInHierarchy()) << infoId << " is not on the board";
        TapNode(card->GetNode());
    }
    void TapCombine() { TapNode(board_->combineButton->GetNode()); }
    void Combine(const std::string& a, const std::string& b) {
        TapCard(a);
        TapCard(b);
        TapCombine();
    }
    // Taps the answer button showing `text` once the question has slid in.
    void TapAnswer(const std::string& text) {
        RunSeconds(0.35);
        Node* button = ui_query::FindClickableShowing(text);
        ASSERT_NE(button, nullptr) << "no answer " << text;
        TapNode(button);
    }
    void TapBack() { TapNode(board_->feedbackBackButton->GetNode()); }
    std::string Shown(const Ref<Label>& label) const { return label ? label->text() : "<none>"; }

    TempFolder content_;
    Node* canvas_ = nullptr;
    FakeBelongings belongings_;
    CharacterData protagonist_ = FakeBelongings::Protagonist();
    Ref<PuzzleReasoningController> board_;
    Connection connection_;
    std::vector<std::string> successes_;
};

}  // namespace lantern::testing
