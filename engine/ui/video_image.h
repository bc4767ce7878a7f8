#pragma once
// VideoImage: shows the current picture of a video player, fitted inside its rect with
// the picture's proportions (black bars are the rect's own colour, `barColor`).  The
// player owns the picture and replaces it frame by frame; the renderer uploads it to a
// texture whenever its serial changes, so a frozen or paused video costs nothing.
#include <cstdint>
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/video/video_frame.h"

namespace lantern {

// The picture a player shows now.  Main thread only.
struct VideoPicture {
    VideoFrame frame;
    uint64_t serial = 0;  // grows with every new picture; 0 while there is none
};

class VideoImage : public Graphic {
public:
    std::shared_ptr<const VideoPicture> picture;
    Color barColor{0, 0, 0, 1};
};

}  // namespace lantern
