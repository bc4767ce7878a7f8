#pragma once
// ToolQueries: what the story asks of the tools — whether one is owned, gaining and
// losing one, and the paged list that shows them (ToolSpawner implements it and
// registers through Collaborator<ToolQueries>).
#include <cstdint>
#include <optional>
#include <string_view>

namespace lantern {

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
};

}  // namespace lantern
