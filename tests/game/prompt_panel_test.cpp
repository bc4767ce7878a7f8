/*
 * Checks the prompt banner: texts looked up by id, the hidden position, and the timing of slide
 * in, stay and slide out. Each test puts its table in place before the panel is built, because the
 * panel reads it while starting. Time is then moved on by hand with RunSeconds, and the banner's
 * state and position are read between steps.
 */
#include "game/presentation/prompt_panel.h"

#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "story_scene_fixture.h"

namespace lantern {
namespace {

class PromptBanner : public testing::StorySceneTest {
protected:
    // Builds the panel under an inactive holder, so its fields are set before it starts; on an
    // active node it would report a missing panelRoot at once. The banner rests at y 40.
    PromptPanel* Build(float offset = 300) {
        Node* canvas = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        Node* holder = ui::CreateRect(canvas, "Prompt");
        holder->SetActive(false);
        Node* banner = ui::CreateRect(holder, "Banner");
        RectTransform::Ensure(banner)->anchoredPosition = {0, 40};
        auto* panel = holder->AddComponent<PromptPanel>();
        panel->panelRoot = banner;
        panel->promptText = ui::CreateLabel(banner, "Text", "");
        panel->manualOffsetY = offset;
        holder->SetActive(true);
        return panel;
    }
    std::string Text(PromptPanel* panel) const { return panel->promptText->text(); }
    Vec2 Position(PromptPanel* panel) const {
        return panel->panelRoot->GetComponent<RectTransform>()->anchoredPosition;
    }
};

TEST_F(PromptBanner, TextsByIdWithFallbackAndFirstRowWins) {
    // Two rows share an id, and the later one must not replace the first text.
    PutTable("texts", R"([{"ID": "Prompt002", "Text": "没有合适的工具"},
                          {"id": "Prompt002", "text": "后来的"}, {"ID": "", "Text": "无名"}])");
    PromptPanel* panel = Build();
    panel->ShowById("Prompt002");
    EXPECT_EQ(Text(panel), "没有合适的工具");
    panel->ShowById("Prompt009");
    EXPECT_EQ(Text(panel), "[Prompt009]");
    EXPECT_TRUE(Logged("提示面板未找到文本ID: Prompt009"));
}

TEST_F(PromptBanner, MissingOrBrokenTableFallsBackToTheId) {
    // Runs once with no table and once with broken JSON. The cast is needed because a bare nullptr
    // beside a string leaves the list without a common type.
    for (const char* table : {static_cast<const char*>(nullptr), "[{"}) {
        if (table) PutTable("texts", table);
        PromptPanel* panel = Build();
        EXPECT_TRUE(Logged("解析 texts.json 失败: "));
        panel->ShowById("Prompt001");
        EXPECT_EQ(Text(panel), "[Prompt001]");
        panel->GetNode()->Parent()->Parent()->Destroy();
        Frames(1);
    }
}

TEST_F(PromptBanner, HiddenOffsetAboveTheRestingPlace) {
    PutTable("texts", "[]");
    struct Case {
        float offset, hiddenY;
    };
    // The hidden y is the resting 40 less the offset: 120 gives -80. An offset of 0.5 is not used
    // as given; 300 takes its place, giving -260.
    for (Case c : {Case{0.5f, 40 - 300}, Case{120, 40 - 120}, Case{300, 40 - 300}}) {
        PromptPanel* panel = Build(c.offset);
        EXPECT_EQ(panel->GetHiddenPosition(), Vec2(0, c.hiddenY)) << c.offset;
        // Removes the whole canvas and lets a frame pass, so the next Build does not leave two
        // canvases of the same name.
        panel->GetNode()->Parent()->Destroy();
        Frames(1);
    }
}

TEST_F(PromptBanner, SlidesInStaysAndSlidesOutAndASecondShowRestartsTheStay) {
    PutTable("texts", "[]");
    PromptPanel* panel = Build();
    Node* banner = panel->panelRoot.Get();
    EXPECT_FALSE(banner->ActiveSelf());
    panel->Show("一");
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_EQ(Position(panel), panel->GetHiddenPosition());
    EXPECT_TRUE(Logged("[PromptPanel] >>> 滑入动画开始 <<<"));
    RunSeconds(0.85);
    EXPECT_FALSE(panel->IsAnimating());
    EXPECT_EQ(Position(panel), Vec2(0, 40));
    RunSeconds(1.5);  // 1.5 s into the 2 s stay
    // The first stay has 0.5 s left. If it were not cancelled, the banner would be leaving by the
    // check 2.35 s later.
    panel->Show("二");
    EXPECT_EQ(Text(panel), "二");
    RunSeconds(0.85 + 1.5);  // slid in again, 1.5 s of the new stay
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_FALSE(panel->IsAnimating());
    // 2.95 s after the second show, past the slide in and the 2 s stay.
    RunSeconds(0.6);  // the stay ends: sliding out
    EXPECT_TRUE(panel->IsAnimating());
    EXPECT_TRUE(Logged("[PromptPanel] >>> 滑出动画开始 <<<"));
    RunSeconds(0.9);
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_EQ(Position(panel), Vec2(0, 40));  // back at rest, ready for the next
}

TEST_F(PromptBanner, WithoutRootItLogsAndDoesNothing) {
    PutTable("texts", "[]");
    // This node is active, so the component starts with no root and logs it straight away.
    auto* panel = MakeNode("Prompt")->AddComponent<PromptPanel>();
    EXPECT_TRUE(Logged("[PromptPanel] panelRoot 未赋值！"));
    panel->Show("x");  // no root, no label: nothing to do, nothing breaks
    RunSeconds(3);
}

}  // namespace
}  // namespace lantern
