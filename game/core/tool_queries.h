#pragma once
// ToolQueries: the player's tools as the story and the event panel see them — whether
// one is owned, gaining and losing one, wear, and the paged list that shows them
// (ToolSpawner implements it and sets it in its session's partners, session_partners.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"

namespace lantern {

struct ToolRow;

class ToolQueries {
public:
    virtual ~ToolQueries() = default;
    virtual bool HasTool(std::string_view toolId) const = 0;
    // A tool already owned stays as it is.
    virtual void AddTool(std::string_view toolId) = 0;
    virtual void RemoveTool(std::string_view toolId) = 0;
    // Pages of the tool list; at least 1.
    virtual int32_t TotalPages() const = 0;
    // Opens the tool list at `page` (the first page when none).
    virtual void ShowToolList(std::optional<int32_t> page) = 0;

    // The owned tool ids in order of acquisition.
    virtual const std::vector<std::string>& GetOwnedToolIDs() const = 0;
    // The tool table's row of this id, or null.
    virtual const ToolRow* GetToolData(std::string_view toolId) const = 0;
    virtual float GetToolCurrentDurability(std::string_view toolId) const = 0;
    // Wears or mends a tool; at 0 it breaks (or is offered for repair).
    virtual void ModifyToolCurrentDurability(std::string_view toolId, float delta) = 0;
    // Raised after a tool left the owned list.
    virtual Event<const std::string&>& ToolRemoved() = 0;
};

}  // namespace lantern
