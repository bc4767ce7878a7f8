#pragma once
// The game flow's UI templates, registered under their resource paths:
//   "Prefabs/VideoPlayer"  a full-screen video on black with a "SkipButton" (跳过) at
//                          the top right; its VideoPlayerController plays one file
namespace lantern {

inline constexpr const char* VIDEO_PLAYER_TEMPLATE = "Prefabs/VideoPlayer";

void RegisterFlowTemplates();

}  // namespace lantern
