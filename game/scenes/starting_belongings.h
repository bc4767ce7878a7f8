#pragma once
// StartingBelongings: hands the player the tools and information items the scene file
// lists for a start without a save.  It waits for the first frame's update, when every
// belongings manager has started and read its table, gives each item once through the
// managers' ordinary operations (so they show as new, with their red dots) and then
// removes itself.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace lantern {

class StartingBelongings : public Component {
public:
    std::vector<std::string> tools;
    std::vector<std::string> infos;

protected:
    void Update() override;
};

}  // namespace lantern
