#pragma once
// AttributeIcons: the icon picture of an event attribute ("洞察"), shown beside skills
// and tools.  The attribute icon table implements it and sets it in its session's
// partners (session_partners.h); without one, views keep their default icons.
#include <string>
#include <string_view>

namespace lantern {

class AttributeIcons {
public:
    virtual ~AttributeIcons() = default;
    // The picture's resource path, empty when the table has none for the attribute.
    virtual std::string GetIcon(std::string_view attribute) const = 0;
};

}  // namespace lantern
