#pragma once
// PartyLinksBinding: points the party views' hooks (party_links.h) at this game's event
// panel, attribute icons and audio manager while the game scene lives, and unsets them
// when it goes, so a later scene or test never reaches into a torn-down scene.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace lantern {

class PartyLinksBinding : public Component {
public:
    static constexpr const char* ATTRIBUTE_ICON_FOLDER = "Arts/UI/AttributeIcons/";

    // The icon picture of an option attribute ("洞察"), empty when none is drawn for it.
    static std::string AttributeIconPath(std::string_view attribute);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lantern
