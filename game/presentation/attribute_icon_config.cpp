#include "game/presentation/attribute_icon_config.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/story/game_session.h"

namespace lantern {

void AttributeIconConfig::Awake() {
    registration_ = RegisterInSession<AttributeIcons>(GetNode(), this);
}

void AttributeIconConfig::BuildMap() const {
    mapBuilt_ = true;
    map_.clear();
    for (const AttributeIconEntry& entry : icons) {
        // emplace leaves an existing key alone, so the first pair stays and a repeat is just
        // logged.
        if (!map_.emplace(entry.attributeType, entry.icon).second) {
            Log::Warning("重复的属性类型：" + entry.attributeType);
        }
    }
}

std::string AttributeIconConfig::GetIcon(std::string_view attributeType) const {
    if (attributeType.empty()) return {};
    // Built once, so later edits to icons have no effect on lookups.
    if (!mapBuilt_) BuildMap();
    if (auto it = map_.find(std::string(attributeType)); it != map_.end()) return it->second;
    if (iconFolder.empty()) return {};
    std::string path = iconFolder + std::string(attributeType);
    return Resources::FindPicture(path) ? path : std::string();
}

}  // namespace lantern
