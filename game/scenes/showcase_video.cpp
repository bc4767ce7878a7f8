/*
 * A button press runs one coroutine that waits for the video copier, makes a player from its
 * template, plays the opening and removes the player. The playing flag spans the whole run, so
 * presses in between are ignored.
 */
#include "game/scenes/showcase_video.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/core/palette.h"
#include "game/flow/video_file_manager.h"
#include "game/flow/video_player_controller.h"
#include "game/templates/flow_templates.h"

namespace lantern {
namespace {

class ShowcaseVideo : public Component {
public:
    Ref<Node> canvas;

    void Play() {
        if (!playing_) StartRoutine(PlayOpening());
    }

private:
    Routine PlayOpening() {
        playing_ = true;
        // A missing copier ends the wait too, since otherwise the routine would hang and the
        // button stay dead.
        co_await Until([] {
            VideoFileManager* videos = VideoFileManager::Instance();
            return !videos || videos->MinimalReady;
        });
        const std::optional<std::string> path =
            VideoFileManager::VideoPathOf(VideoFileManager::OPENING_VIDEO);
        // Without a path, or with the canvas gone, no player is made and the routine falls through
        // to clearing the flag, so the button can be tried again.
        Node* created =
            path && canvas ? Templates::Instantiate(VIDEO_PLAYER_TEMPLATE, canvas.Get()) : nullptr;
        auto* controller = created ? created->GetComponent<VideoPlayerController>() : nullptr;
        if (controller) {
            // Held as a Ref because the node may be destroyed during the waits below.
            Ref<Node> video = created;
            co_await controller->PlayAsync(*path, true);
            // The last picture stays a moment, as it would while a scene loads behind it.
            co_await Seconds(0.5);
            if (video) video->Destroy();
        }
        playing_ = false;
    }

    bool playing_ = false;
};

}  // namespace

void AddShowcaseVideoButton(Node* canvas, Node* sceneRoot) {
    RegisterFlowTemplates();
    VideoFileManager::Create(sceneRoot);
    Button* button = ui::CreateButton(canvas, "VideoButton", "播放片头", 44);
    button->GetComponent<Image>()->color = palette::LANTERN_GOLD;
    button->GetComponent<RectTransform>()->Place({0, 0}, {1300, 16}, {360, 90});
    auto* video = canvas->AddComponent<ShowcaseVideo>();
    button->AddListener(*video, [video] { video->Play(); });
    video->canvas = canvas;
}

}  // namespace lantern
