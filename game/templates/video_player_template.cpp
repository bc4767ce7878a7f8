// The video player: covers the whole screen (and takes every tap, so nothing below
// is pressed while a video plays), shows the picture fitted on black, and offers a
// skip button at the top right that the controller shows only when skipping is allowed.
// Escape, Space and Enter press the skip button while it is shown; with it hidden (a
// story video), Escape reaches nothing under the video.
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/video_image.h"
#include "engine/video/video_player.h"
#include "game/core/palette.h"
#include "game/flow/video_player_controller.h"
#include "game/templates/flow_templates.h"

namespace lantern {
namespace {

constexpr Vec2 SKIP_POSITION{-48, 40};
constexpr Vec2 SKIP_SIZE{200, 88};

Node* BuildVideoPlayer(Node* parent) {
    Node* root = ui::CreateRect(parent, "VideoPlayer");
    root->SetActive(false);  // configured before the controller wakes
    RectTransform::Ensure(root)->StretchToParent();

    Node* surfaceNode = ui::CreateRect(root, "Surface");
    RectTransform::Ensure(surfaceNode)->StretchToParent();
    auto* surface = surfaceNode->AddComponent<VideoImage>();
    surface->barColor = {0, 0, 0, 1};

    Button* skip = ui::CreateButton(root, "SkipButton", "跳过", 36);
    skip->GetNode()->GetComponent<RectTransform>()->Place({1, 0}, SKIP_POSITION, SKIP_SIZE);
    if (Image* back = skip->GetNode()->GetComponent<Image>()) back->color = palette::BANNER;
    if (Label* text = skip->GetNode()->GetComponentInChildren<Label>(true))
        text->color = palette::BANNER_TEXT;

    auto* player = root->AddComponent<VideoPlayer>();
    player->targetImage = surface;
    auto* controller = root->AddComponent<VideoPlayerController>();
    controller->videoPlayer = player;
    controller->surface = surface;
    controller->skipButton = skip->GetNode();
    skip->AddListener(*controller, [controller] { controller->OnSkipClicked(); });
    KeyShortcut::AddCancel(skip->GetNode());
    KeyShortcut::AddAdvance(skip->GetNode());
    root->AddComponent<KeyBarrier>();
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterFlowTemplates() {
    Templates::Register(VIDEO_PLAYER_TEMPLATE, BuildVideoPlayer);
}

}  // namespace lantern
