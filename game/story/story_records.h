#pragma once
// The story records of events.json and rewards.json.  Rows are read when a scene starts
// and never change afterwards (a live reload puts new rows beside them, it does not edit
// them); the story engine and the event panel share them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/heap_optional.h"
#include "engine/json/json_fields.h"
#include "engine/json/json_named_text.h"
#include "game/core/saturating.h"

namespace lantern {

enum class LocationType { A = 0, C = 1 };

// Where a post event is placed: `secondary` when given, otherwise `primary`.
struct LocationInfo {
    LocationType type = LocationType::A;
    std::string primary;
    std::string secondary;

    const std::string& TargetName() const { return secondary.empty() ? primary : secondary; }
};

// The belongings a branch option tests.  Names compare exactly: "info" is unsupported.
enum class ConditionType { Unsupported, Info, Tool, Role };
template <>
struct JsonEnumNames<ConditionType> {
    static constexpr std::array names = {EnumName("Info", ConditionType::Info),
                                         EnumName("Tool", ConditionType::Tool),
                                         EnumName("Role", ConditionType::Role)};
    static constexpr ConditionType otherwise = ConditionType::Unsupported;
};
using ConditionTypeName = NamedText<ConditionType>;

// How the story goes on after a reward.  Any name not listed (the empty text too) is an
// ordinary outcome.
enum class RewardNature {
    Ordinary,
    Back,
    MainMap,
    Ask,
    Must,
    PuzzleCode,
    PuzzleReasoning,
    More,
    Single,
    End,
};
template <>
struct JsonEnumNames<RewardNature> {
    static constexpr std::array names = {
        EnumName("Back", RewardNature::Back),
        EnumName("mainmap", RewardNature::MainMap),
        EnumName("Ask", RewardNature::Ask),
        EnumName("Must", RewardNature::Must),
        EnumName("Puzzle-code", RewardNature::PuzzleCode),
        EnumName("Puzzle-reasoning", RewardNature::PuzzleReasoning),
        EnumName("More", RewardNature::More),
        EnumName("Single", RewardNature::Single),
        EnumName("End", RewardNature::End),
    };
    static constexpr RewardNature otherwise = RewardNature::Ordinary;
};
using RewardNatureName = NamedText<RewardNature>;

struct OptionData {
    std::string displayText;
    std::string attribute;
    std::string successId;
    float successProbability = 0;
    std::string failId;
    std::optional<float> failProbability;  // read, but the chance roll never uses it
    ConditionTypeName conditionType;       // non-empty marks a condition branch
    std::vector<std::string> conditionIds;
    std::string hasIdBranch;
    std::string noIdBranch;
};

inline constexpr std::string_view ANIMATION_EVENT_TYPE = "动画";

struct EventRow {
    std::string EventID;
    std::string EventType;
    std::vector<std::string> RequiredInfoIDs;
    LocationInfo EventLocation;
    std::vector<std::string> PreviousEventIDs;
    std::string Scene;
    std::string Description;
    // Out of line: most events offer two or three of the five (see heap_optional.h).
    HeapOptional<OptionData> Option1, Option2, Option3, Option4, Option5;
    std::vector<std::string> NextEventIDs;
    std::string ReturnState;
    std::string BGM, AmbientSound, SoundEffect, Remarks;

    // The present options of Option1 … Option5, in order.  A position in this list is
    // an option index.  The pointers lead into this row, so the same option compares
    // equal across calls.
    std::vector<const OptionData*> GetOptions() const;
    bool IsAnimation() const { return EventType == ANIMATION_EVENT_TYPE; }
};

// ---- Change records of a reward.  "+" gains, joins or unlocks; "-" loses, leaves or
// locks; any other symbol does nothing, except for the two numeric records, where
// "+" adds and every other symbol subtracts.
struct InfoObtainedData {
    std::string Symbol;
    std::string InfoId;
};
struct ToolChangeData {
    std::string Symbol;
    std::string ToolId;
};
struct AttributeChangeData {
    std::string Symbol;
    int Value = 0;
    std::string AttributeId;  // only "HP" has an effect
};
struct SkillCostChangeData {
    std::string Symbol;
    int Value = 0;
};
struct RoleChangeData {
    std::string Symbol;
    std::string RoleId;
};
struct MapSwitchData {
    std::string Symbol;
    std::string Location;
    std::string SubLocation;

    const std::string& TargetName() const { return SubLocation.empty() ? Location : SubLocation; }
};

// The signed amount a numeric change record applies.  The reader clamps table values
// to the 32-bit limits, so the smallest one arrives here; its negation saturates.
inline int32_t SignedChange(const std::string& symbol, int32_t value) {
    return symbol == "+" ? value : SaturatingSubtract(0, value);
}

struct RewardRow {
    std::string RewardID;
    std::string BackgroundImage;
    std::string Description;
    HeapOptional<InfoObtainedData> InformationObtained;
    HeapOptional<ToolChangeData> ToolChanges;
    int ToolDurabilityChanges = 0;
    std::vector<MapSwitchData> MapSwitch;
    std::string Movement;
    HeapOptional<AttributeChangeData> AttributeChanges;
    HeapOptional<SkillCostChangeData> SkillCostChange;
    HeapOptional<RoleChangeData> RoleChange;
    RewardNatureName Nature;
    std::string NextEventID;
    std::vector<std::string> PostEventIDs;
    std::string VideoPlay;
    std::string BGM, AmbientSound, SoundEffect, Remarks;
    // Not a column: whether the row gave "奖励ID" at all (set as it is read).
    bool RewardIDGiven = false;
};

// ---- JSON forms.  Keys are matched ignoring ASCII letter case when read.
template <>
struct JsonEnumNames<LocationType> {
    static constexpr std::array names = {EnumName("A", LocationType::A),
                                         EnumName("C", LocationType::C)};
};
template <>
struct JsonFields<LocationInfo> {
    static constexpr auto fields = std::tuple{
        Field("type", &LocationInfo::type),
        Field("primary", &LocationInfo::primary),
        Field("secondary", &LocationInfo::secondary),
    };
};
template <>
struct JsonFields<OptionData> {
    static constexpr auto fields = std::tuple{
        Field("displayText", &OptionData::displayText),
        Field("attribute", &OptionData::attribute),
        Field("successId", &OptionData::successId),
        Field("successProbability", &OptionData::successProbability),
        Field("failId", &OptionData::failId),
        Field("failProbability", &OptionData::failProbability),
        Field("conditionType", &OptionData::conditionType),
        Field("conditionIds", &OptionData::conditionIds),
        Field("hasIdBranch", &OptionData::hasIdBranch),
        Field("noIdBranch", &OptionData::noIdBranch),
    };
};
template <>
struct JsonFields<EventRow> {
    static constexpr auto fields = std::tuple{
        Field("事件ID", &EventRow::EventID),
        Field("事件类型", &EventRow::EventType),
        Field("是否需要前置信息才能开启事件", &EventRow::RequiredInfoIDs),
        Field("事件地点", &EventRow::EventLocation),
        Field("前置事件ID", &EventRow::PreviousEventIDs),
        Field("事件场景（可能有多张场景图片）", &EventRow::Scene),
        Field("事件描述内容", &EventRow::Description),
        Field("事件选项1", &EventRow::Option1),
        Field("事件选项2", &EventRow::Option2),
        Field("事件选项3", &EventRow::Option3),
        Field("事件选项4", &EventRow::Option4),
        Field("事件选项5", &EventRow::Option5),
        Field("后置事件ID", &EventRow::NextEventIDs),
        Field("返回状态（用于设置主场景环境）", &EventRow::ReturnState),
        Field("背景音乐", &EventRow::BGM),
        Field("环境音效", &EventRow::AmbientSound),
        Field("音效", &EventRow::SoundEffect),
        Field("备注", &EventRow::Remarks),
    };
};
template <>
struct JsonFields<InfoObtainedData> {
    static constexpr auto fields = std::tuple{
        Field("Symbol", &InfoObtainedData::Symbol),
        Field("InfoId", &InfoObtainedData::InfoId),
    };
};
template <>
struct JsonFields<ToolChangeData> {
    static constexpr auto fields = std::tuple{
        Field("Symbol", &ToolChangeData::Symbol),
        Field("ToolId", &ToolChangeData::ToolId),
    };
};
template <>
struct JsonFields<AttributeChangeData> {
    static constexpr auto fields = std::tuple{
        Field("Symbol", &AttributeChangeData::Symbol),
        Field("Value", &AttributeChangeData::Value),
        Field("AttributeId", &AttributeChangeData::AttributeId),
    };
};
template <>
struct JsonFields<SkillCostChangeData> {
    static constexpr auto fields = std::tuple{
        Field("Symbol", &SkillCostChangeData::Symbol),
        Field("Value", &SkillCostChangeData::Value),
    };
};
template <>
struct JsonFields<RoleChangeData> {
    static constexpr auto fields = std::tuple{
        Field("Symbol", &RoleChangeData::Symbol),
        Field("RoleId", &RoleChangeData::RoleId),
    };
};
template <>
struct JsonFields<MapSwitchData> {
    static constexpr auto fields = std::tuple{
        Field("Symbol", &MapSwitchData::Symbol),
        Field("Location", &MapSwitchData::Location),
        Field("SubLocation", &MapSwitchData::SubLocation),
    };
};
template <>
struct JsonFields<RewardRow> {
    static constexpr auto fields = std::tuple{
        Field("奖励ID", &RewardRow::RewardID, &RewardRow::RewardIDGiven),
        Field("背景图", &RewardRow::BackgroundImage),
        Field("事件描述内容", &RewardRow::Description),
        Field("信息获得", &RewardRow::InformationObtained),
        Field("工具增减", &RewardRow::ToolChanges),
        Field("工具耐久度增加", &RewardRow::ToolDurabilityChanges),
        Field("地图开关", &RewardRow::MapSwitch),
        Field("移动", &RewardRow::Movement),
        Field("角色属性增减", &RewardRow::AttributeChanges),
        Field("技能消耗增减", &RewardRow::SkillCostChange),
        Field("角色增减", &RewardRow::RoleChange),
        Field("性质", &RewardRow::Nature),
        Field("跳转事件ID", &RewardRow::NextEventID),
        Field("后置事件ID", &RewardRow::PostEventIDs),
        Field("视频播放", &RewardRow::VideoPlay),
        Field("背景音乐", &RewardRow::BGM),
        Field("环境音效", &RewardRow::AmbientSound),
        Field("音效", &RewardRow::SoundEffect),
        Field("备注", &RewardRow::Remarks),
    };
};

}  // namespace lantern
