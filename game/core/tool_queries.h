#pragma once
// ToolQueries: whether a tool is owned (ToolSpawner implements it and registers through
// Collaborator<ToolQueries>).
#include <string_view>

namespace lantern {

class ToolQueries {
public:
    virtual ~ToolQueries() = default;
    virtual bool HasTool(std::string_view toolId) const = 0;
};

}  // namespace lantern
