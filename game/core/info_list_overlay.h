#pragma once
// InfoListOverlay: the information list as a full-screen panel uses it while it covers
// the screen — opened over the panel and put back in its place afterwards (InfoSpawner
// implements it and sets it in its session's partners, session_partners.h).
#include <cstdint>
#include <optional>

namespace lantern {

class InfoListOverlay {
public:
    virtual ~InfoListOverlay() = default;
    virtual void ShowInfoList(std::optional<int32_t> page) = 0;
    virtual void HideInfoList() = 0;
    // Shows the list's shared root in front of every other panel of the main UI root.
    virtual void BringToFront() = 0;
    // Puts the shared root back at the drawing place it had before BringToFront.
    virtual void RestoreSharedPanelPosition() = 0;
};

}  // namespace lantern
