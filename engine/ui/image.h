#pragma once
// Image: a picture (by resource path, "Arts/…") stretched over its rect and tinted by
// its colour.  Without a picture it draws a plain rectangle of its colour.
#include <string>

#include "engine/ui/graphic.h"

namespace lantern {

class Image : public Graphic {
public:
    std::string sprite;  // resource path; empty for a plain rectangle
    // Keep the picture's proportions, fitted and centred inside the rect.
    bool preserveAspect = false;

    void SetSprite(std::string path) { sprite = std::move(path); }
};

}  // namespace lantern
