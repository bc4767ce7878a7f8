#pragma once
// CurrentEventSource: the id of the event the event panel shows (or showed last), so a
// member can speak about it.  The story flow implements it and sets it in its session's
// partners (session_partners.h).
#include <optional>
#include <string>

namespace lantern {

class CurrentEventSource {
public:
    virtual ~CurrentEventSource() = default;
    // None before the panel has shown an event.
    virtual std::optional<std::string> CurrentEventId() const = 0;
};

}  // namespace lantern
