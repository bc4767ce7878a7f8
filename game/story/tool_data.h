#pragma once
// The tool table ("Data/Tools").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"

namespace lantern {

struct ToolRow {
    std::string ToolID;
    std::string Name;
    std::string Durability;  // maximum durability, a decimal number as text
    std::string Attribute;
    bool IsCracked = false;  // a break offers a repair instead of destroying the tool
    std::string Description;
    std::string IncreaseValue;  // whole percentage points, as text
};

template <>
struct JsonFields<ToolRow> {
    static constexpr auto fields = std::tuple{
        Field("工具ID", &ToolRow::ToolID),          Field("工具名称", &ToolRow::Name),
        Field("耐久度", &ToolRow::Durability),      Field("属性", &ToolRow::Attribute),
        Field("是否有裂缝", &ToolRow::IsCracked),   Field("简介", &ToolRow::Description),
        Field("增加数值", &ToolRow::IncreaseValue),
    };
};

inline constexpr const char* TOOL_PICTURE_FOLDER = "Arts/UI/ToolPicture/";

// Decimal text such as "3", " 2.5 " or "-1" (surrounding spaces allowed); none for
// anything else, including numbers beyond the float range.
std::optional<float> ParseDecimalText(std::string_view text);
// Whole-number text within 32 bits ("20", "+5", " -3 "); none otherwise.
std::optional<int32_t> ParseWholeNumberText(std::string_view text);

// A Durability text as a maximum: a positive number, or none.  A maximum of 0 or less
// would leave a tool that starts broken and never breaks (nothing can fall from above 0),
// so such a value counts as no maximum, like text that is not a number.
std::optional<float> ParseMaxDurability(std::string_view text);
// Whether the text reads as a number of 0 or less (the loader warns about such rows).
bool IsNonPositiveDurability(std::string_view text);

// A tool's maximum durability: its Durability text as a positive number, or 1 when the
// text is empty, not a number, or not above 0.
float MaxDurabilityOf(const ToolRow& row);

// Reads "Data/Tools"; logs and returns an empty table when it is missing or unreadable.
std::vector<ToolRow> LoadToolTable();

}  // namespace lantern
