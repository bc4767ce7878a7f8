/*
 * Builds a field with a text label and a placeholder on a headless canvas, then follows one
 * editing session through focus, typing, deletion and submission. The steps build on each other,
 * so their order matters: typing counts only after the tap has given the field focus.
 */
#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

using testing::HeadlessTest;

TEST_F(HeadlessTest, InputFieldTypesUpToItsLimitAndShowsThePlaceholderWhenEmpty) {
    Node* canvas = ui::CreateCanvas(SceneRoot(), "Canvas");
    Image* box = ui::CreateImage(canvas, "Field");
    box->GetComponent<RectTransform>()->sizeDelta = {600, 80};
    Label* text = ui::CreateLabel(box->GetNode(), "Text", "");
    Label* hint = ui::CreateLabel(box->GetNode(), "Placeholder", "名字");
    auto* field = box->GetNode()->AddComponent<InputField>();
    field->characterLimit = 3;
    field->textComponent = text;
    field->placeholder = hint;
    std::string last;
    Connection c = field->onValueChanged.Subscribe([&](const std::string& v) { last = v; });

    Input::RaiseTextInput("墨");  // not focused yet: ignored
    EXPECT_EQ(field->text(), "");
    TapAt(960, 540);
    EXPECT_TRUE(field->IsFocused());
    Input::RaiseTextInput("墨川");
    // The limit counts characters, not bytes: the two already typed leave room for one, so A is
    // kept and B dropped.
    Input::RaiseTextInput("AB");  // only one more fits
    EXPECT_EQ(field->text(), "墨川A");
    EXPECT_EQ(last, "墨川A");
    EXPECT_EQ(text->text(), "墨川A");
    EXPECT_FALSE(hint->GetNode()->ActiveSelf());
    Input::RaiseKeyDown({"Backspace"});
    EXPECT_EQ(field->text(), "墨川");
    // Clearing the text from code brings the placeholder back too, without any key press.
    field->SetText("");
    EXPECT_TRUE(hint->GetNode()->ActiveSelf());
    Input::RaiseKeyDown({"Return"});
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace lantern
