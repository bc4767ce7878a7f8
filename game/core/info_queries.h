#pragma once
// InfoQueries: whether an information item is owned (InfoSpawner implements it and
// registers through Collaborator<InfoQueries>).
#include <string_view>

namespace lantern {

class InfoQueries {
public:
    virtual ~InfoQueries() = default;
    virtual bool HasOwnedSubInfo(std::string_view infoId) const = 0;
};

}  // namespace lantern
