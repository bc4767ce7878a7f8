#pragma once
// VideoPlayback: the part of the video player template the story needs — play one
// file and complete when it has ended.  The story flow finds it on the template's
// instance and destroys the instance afterwards.
#include <string>

#include "engine/core/routine.h"

namespace lantern {

class VideoPlayback {
public:
    virtual ~VideoPlayback() = default;
    virtual Async<bool> PlayAsync(const std::string& filePath, bool allowSkip) = 0;
};

}  // namespace lantern
