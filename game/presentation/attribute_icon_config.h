#pragma once
// AttributeIconConfig: the icon of each event attribute, shown beside options, skills
// and tools.  `icons` pairs a type with its picture (the first pair of a type wins);
// a type without a pair is looked up in `iconFolder`, where the bundled icons are
// named after their attribute ("Arts/UI/AttributeIcons/洞察"), so a story author adds
// an attribute by adding its picture.  While it lives it answers AttributeIcons.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "game/core/attribute_icons.h"
#include "game/core/collaborator.h"
#include "game/core/session_partners.h"

namespace lantern {

struct AttributeIconEntry {
    std::string attributeType;
    std::string icon;  // picture resource path
};

class AttributeIconConfig : public Component, public AttributeIcons {
public:
    static constexpr const char* DEFAULT_ICON_FOLDER = "Arts/UI/AttributeIcons/";

    std::vector<AttributeIconEntry> icons;
    std::string iconFolder = DEFAULT_ICON_FOLDER;  // empty: the list alone

    std::string GetIcon(std::string_view attributeType) const override;

protected:
    void Awake() override;
    void OnDestroy() override { registration_.Withdraw(); }

private:
    void BuildMap() const;

    mutable bool mapBuilt_ = false;
    mutable std::unordered_map<std::string, std::string> map_;
    SessionPartners::Registration<AttributeIcons> registration_;
};

}  // namespace lantern
