#pragma once
// What the party expects of the revive, revive-success and tool-repair panels, whose
// controllers come with their own templates.  A controller implements the matching
// interface next to Component; the spawners find it on a created panel with
// GetComponent<…>(), and a panel without one counts as a broken template.
#include <functional>
#include <string>

namespace lantern {

class RevivePanelSetup {
public:
    virtual ~RevivePanelSetup() = default;
    virtual void Setup(const std::string& memberName, std::function<void()> onGiveUp,
                       std::function<void()> onReviveSuccess,
                       std::function<void()> onReviveFailed) = 0;
};

class ReviveSuccessPanelSetup {
public:
    virtual ~ReviveSuccessPanelSetup() = default;
    virtual void Setup(const std::string& memberName) = 0;
};

class ToolRepairPanelSetup {
public:
    virtual ~ToolRepairPanelSetup() = default;
    virtual void Setup(const std::string& toolName, int repairCount, std::function<void()> onCancel,
                       std::function<void()> onRepairSuccess) = 0;
};

}  // namespace lantern
