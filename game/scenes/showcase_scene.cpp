/*
 * A page of widgets that work without any story. Registering only stores the builder; when the
 * scene is built, Build lays out camera, canvas and widgets from back to front, then hands them to
 * a ShowcaseController on the canvas. The controller gets its widgets last, so it relies on Start
 * running after Build has returned. From then on clicks, slider moves and ad answers reach the
 * controller as callbacks, while a routine types the story a character per frame. Its references
 * are tested at each use, so a widget that is gone is skipped.
 */
#include "game/scenes/showcase_scene.h"

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/ortho_camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_factory.h"
#include "game/core/collaborator.h"
#include "game/core/palette.h"
#include "game/core/rewarded_video_ads.h"
#include "game/scenes/persistent_managers.h"
#include "game/scenes/showcase_video.h"
#include "game/services/audio_manager.h"
#include "game/services/global_click_sound.h"

namespace lantern {

namespace {

// Four lines, so the first two are the first half of the page.
constexpr const char* STORY_PAGE =
    "夜色沉沉，<b><color=#844121>证据</color></b>就藏在那扇<color=#AD5400>门</color>后。\n"
    "风吹过空荡的街道，灯笼在檐下轻轻摇晃。\n"
    "<size=52>你</size>握紧手中的<b>旧钥匙</b>，深吸了一口气。\n"
    "远处传来脚步声，<color=#2F6F8FCC>越来越近</color>。";

// Wires the widgets: typing, the button's effect, the volume setting.
class ShowcaseController : public Component {
public:
    Ref<Label> story, status;
    Ref<Button> button;
    Ref<Button> adButton;
    Ref<Slider> volume;
    Ref<Image> picture;

protected:
    // Each block checks its own widget, so one that is missing leaves only its own wiring out. The
    // slider also needs the audio manager to be running at this moment: without it the slider is
    // never connected, even if a manager is made later.
    void Start() override {
        if (Button* b = button.Get()) {
            clicked_ = b->onClick.Subscribe([self = Ref<ShowcaseController>(this)] {
                if (self) self->Light();
            });
        }
        // A rewarded video, as the revive and repair panels ask for one.
        if (Button* b = adButton.Get()) b->AddListener(*this, [this] { WatchAd(); });
        // The slider is the music volume, through the audio manager, which stores it.
        if (Slider* v = volume.Get(); v && AudioManager::Instance()) {
            // The stored volume is shown before the subscription exists and without a
            // notification, so opening the scene never writes the setting back.
            v->SetValueWithoutNotify(AudioManager::Instance()->GetMusicVolume());
            // The manager is looked up on every change rather than captured, so a slider that
            // outlives it does nothing.
            volumeChanged_ = v->onValueChanged.Subscribe([](float value) {
                if (auto* audio = AudioManager::Instance()) audio->SetMusicVolume(value);
            });
        }
        StartRoutine(Type());
    }

private:
    // The count grows with each click while the tint is just set again: after the third click the
    // status reads ×3 and the picture looks as it did after the first.
    void Light() {
        ++lit_;
        if (Label* s = status.Get()) s->SetText(FormatText("灯笼亮了 ×{0}", lit_));
        if (Image* p = picture.Get()) p->color = palette::LANTERN_LIT;
    }

    void SetStatus(const char* text) {
        if (Label* s = status.Get()) s->SetText(text);
    }

    // The request text is set before the ad is asked for, so an answer that comes at once is not
    // overwritten by it. The callback holds a Ref, not a bare this, because the player may leave
    // the scene before the ad ends; the answer is then dropped.
    void WatchAd() {
        auto* ads = Collaborator<RewardedVideoAds>::Get();
        if (!ads) return SetStatus("广告服务不在");
        SetStatus("广告请求中…");
        Ref<ShowcaseController> self(this);
        ads->ShowRewardVideo(DEATH_REVIVE_SCENARIO, [self](bool rewarded) {
            if (ShowcaseController* c = self.Get())
                c->SetStatus(rewarded ? "广告看完了，奖励到手" : "没有拿到广告奖励");
        });
    }

    // The layout is forced first so that the count belongs to text already laid out. The label
    // starts with nothing visible and shows k characters after k frames, so a page of 80
    // characters is complete after 80 frames. An empty page skips the loop.
    Routine Type() {
        Label* label = story.Get();
        if (!label) co_return;
        label->ForceLayout();
        int total = label->CharacterCount();
        label->maxVisibleCharacters = 0;
        for (int k = 1; k <= total; ++k) {
            co_await NextFrame();
            // The label may have been destroyed during the wait, so the Ref is tested before the
            // bare pointer is used again.
            if (!story) co_return;
            label->maxVisibleCharacters = k;
        }
    }

    Connection clicked_, volumeChanged_;
    int lit_ = 0;
};

// Creation order is drawing order: what is added to the canvas later lies over what came before.
// Positions are measured from the top left corner, with y growing downwards.
void Build(Node* root) {
    Node* cameraNode = root->AddChild("Main Camera");
    cameraNode->AddComponent<OrthoCamera>()->backgroundColor = palette::NIGHT_SKY;

    Node* canvas = ui::CreateCanvas(root, "ShowcaseCanvas");
    auto* controller = canvas->AddComponent<ShowcaseController>();
    // The same process-wide managers as the start menu's (audio, ads, …): none twice.
    EnsurePersistentManagers(root);
    canvas->AddComponent<GlobalClickSound>();

    // Made before the story so that it lies behind it, with a margin of 40 on every side: the
    // story's 1600×360 at (160, 560) gives a paper of 1680×440 at (120, 520).
    Image* paper = ui::CreateImage(canvas, "Paper", palette::PAPER);
    paper->GetComponent<RectTransform>()->Place(
        {0, 0}, {ShowcaseLayout::STORY_X - 40, ShowcaseLayout::STORY_Y - 40},
        {ShowcaseLayout::STORY_WIDTH + 80, ShowcaseLayout::STORY_HEIGHT + 80});

    Label* story = ui::CreateLabel(canvas, "Story", STORY_PAGE, 48);
    story->color = palette::SHOWCASE_INK;
    story->GetComponent<RectTransform>()->Place(
        {0, 0}, {ShowcaseLayout::STORY_X, ShowcaseLayout::STORY_Y},
        {ShowcaseLayout::STORY_WIDTH, ShowcaseLayout::STORY_HEIGHT});

    Image* picture = ui::CreateImage(canvas, "Picture", palette::UNTINTED, "Arts/Showcase/lantern");
    // The 300×400 box is only a limit: the picture keeps its own proportions inside it.
    picture->preserveAspect = true;
    picture->GetComponent<RectTransform>()->Place({0, 0}, {160, 80}, {300, 400});

    Button* button = ui::CreateButton(canvas, "LightButton", "点亮灯笼", 44);
    button->GetComponent<Image>()->color = palette::LANTERN_GOLD;
    button->GetComponent<RectTransform>()->Place({0, 0}, {560, 100}, {360, 110});

    Button* adButton = ui::CreateButton(canvas, "AdButton", "看广告领奖励", 38);
    adButton->GetComponent<Image>()->color = palette::LANTERN_GOLD;
    adButton->GetComponent<RectTransform>()->Place({0, 0}, {1300, 360}, {460, 90});

    Label* status = ui::CreateLabel(canvas, "Status", "灯笼未点亮", 40);
    status->color = palette::WHITE;
    status->GetComponent<RectTransform>()->Place({0, 0}, {960, 130}, {600, 60});

    // The slider: a track, a fill growing from the left and a handle.
    Image* track = ui::CreateImage(canvas, "Volume", palette::SLIDER_TRACK);
    track->GetComponent<RectTransform>()->Place({0, 0}, {560, 280}, {700, 24});
    Image* fill = ui::CreateImage(track->GetNode(), "Fill", palette::LANTERN_GOLD);
    // Neither the fill nor the handle takes the pointer, so a press on them reaches the track,
    // which carries the Slider.
    fill->raycastTarget = false;
    auto* fillRect = fill->GetComponent<RectTransform>();
    fillRect->StretchToParent();
    // With the pivot on the left edge, a change of width leaves that edge in place.
    fillRect->pivot = {0, 0.5f};
    Image* handle = ui::CreateImage(track->GetNode(), "Handle", palette::WHITE);
    handle->raycastTarget = false;
    auto* handleRect = handle->GetComponent<RectTransform>();
    // Both anchors sit at the track's right end and span its height, so the size is 36 wide and 24
    // more than the track's 24 high: a handle of 36×48, standing out 12 above and below.
    handleRect->anchorMin = {1, 0};
    handleRect->anchorMax = {1, 1};
    handleRect->sizeDelta = {36, 24};
    auto* slider = track->GetNode()->AddComponent<Slider>();
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    Label* volumeLabel = ui::CreateLabel(canvas, "VolumeLabel", "音乐音量", 36);
    volumeLabel->color = palette::WHITE;
    volumeLabel->GetComponent<RectTransform>()->Place({0, 0}, {1300, 262}, {300, 60});

    // The text field.
    Image* fieldBox = ui::CreateImage(canvas, "NameField", palette::WHITE);
    fieldBox->GetComponent<RectTransform>()->Place({0, 0}, {560, 360}, {700, 90});
    Label* fieldText = ui::CreateLabel(fieldBox->GetNode(), "Text", "", 40);
    fieldText->color = palette::BLACK;
    fieldText->alignment = TextAlignment::Left;
    // Text and placeholder share the same inset, size and alignment, so typed text begins just
    // where the hint stood. The inset leaves 668×58 of the 700×90 box.
    fieldText->GetComponent<RectTransform>()->StretchToParent(16);
    Label* placeholder = ui::CreateLabel(fieldBox->GetNode(), "Placeholder", "输入你的名字", 40);
    placeholder->color = palette::HINT_GREY;
    placeholder->alignment = TextAlignment::Left;
    placeholder->GetComponent<RectTransform>()->StretchToParent(16);
    auto* field = fieldBox->GetNode()->AddComponent<InputField>();
    field->characterLimit = 8;
    field->textComponent = fieldText;
    field->placeholder = placeholder;

    // Last, so the video covers every other widget.
    AddShowcaseVideoButton(canvas, root);

    // Start reads these references once to connect the widgets, so they must all be set before the
    // builder returns.
    controller->story = story;
    controller->status = status;
    controller->button = button;
    controller->adButton = adButton;
    controller->volume = slider;
    controller->picture = picture;
}
}  // namespace

void RegisterShowcaseScene() {
    SceneManager::Register("Showcase", Build);
}

}  // namespace lantern
