/*
 * Decides whether the player's belongings satisfy a branch option or an event's prerequisites.
 * Both paths end in the same three lookups, which ask the session's partners afresh on each call,
 * so no answer is cached here. An option names one type for all its ids, while an event's ids each
 * carry their own in a prefix.
 */
#include "game/story/story_conditions.h"

#include <cctype>

#include "engine/core/log.h"
#include "game/core/session_partners.h"
#include "game/story/story_collaborators.h"

namespace lantern {
namespace {

bool OwnsInfo(const SessionPartners& partners, std::string_view id) {
    const InfoQueries* infos = partners.Get<InfoQueries>();
    return infos && infos->HasOwnedSubInfo(id);
}
bool OwnsTool(const SessionPartners& partners, std::string_view id) {
    const ToolQueries* tools = partners.Get<ToolQueries>();
    return tools && tools->HasTool(id);
}
bool InTeam(const SessionPartners& partners, std::string_view id) {
    const TeamQueries* team = partners.Get<TeamQueries>();
    return team && team->IsCharacterInTeam(id);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, and a non-ASCII byte is
        // negative where char is signed, hence the casts.
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// The first matching prefix decides alone: "TOOL_3" goes to the tools, and if it is not there the
// result is false, without trying the other two lookups.
bool PrerequisiteHolds(const SessionPartners& partners, const std::string& id) {
    if (StartsWithIgnoringCase(id, "role")) return InTeam(partners, id);
    if (StartsWithIgnoringCase(id, "Tool")) return OwnsTool(partners, id);
    if (StartsWithIgnoringCase(id, "Inf")) return OwnsInfo(partners, id);
    Log::Warning("条件ID [" + id + "] 没有标准前缀，将尝试所有管理器匹配");
    return OwnsInfo(partners, id) || OwnsTool(partners, id) || InTeam(partners, id);
}

}  // namespace

bool CheckSingleCondition(const SessionPartners& partners, const ConditionTypeName& conditionType,
                          std::string_view id) {
    switch (conditionType.Kind()) {
        case ConditionType::Info:
            return OwnsInfo(partners, id);
        case ConditionType::Tool:
            return OwnsTool(partners, id);
        case ConditionType::Role:
            return InTeam(partners, id);
        case ConditionType::Unsupported:
            break;
    }
    Log::Warning("未支持的条件类型：" + conditionType.Text());
    return false;
}

bool CheckCondition(const SessionPartners& partners, const OptionData& option) {
    if (option.conditionType.empty()) {
        Log::Warning("条件分支选项缺少 conditionType");
        return false;
    }
    // Without this test the loop below would run zero times and an option with no ids would hold.
    if (option.conditionIds.empty()) {
        Log::Warning("条件分支选项没有 conditionIds");
        return false;
    }
    for (const std::string& id : option.conditionIds) {
        if (!CheckSingleCondition(partners, option.conditionType, id)) return false;
    }
    return true;
}

// Unlike an option without ids, an event with an empty list passes.
bool CheckEventPrerequisites(const SessionPartners& partners, const EventRow& event) {
    for (const std::string& id : event.RequiredInfoIDs) {
        if (!PrerequisiteHolds(partners, id)) {
            Log::Info("条件不满足：" + id);
            return false;
        }
    }
    return true;
}

}  // namespace lantern
