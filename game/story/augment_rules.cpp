/*
 * Decides which helpers count for an option and adds their percentage points to its base chance.
 * CalculateAdjustedProbability asks ToolIncrease, which relies on ToolAttributeMatches, and then
 * SkillApplies. IsToolOffered stands apart, as it alone folds case.
 */
#include "game/story/augment_rules.h"

#include <algorithm>

#include "game/story/character_data.h"
#include "game/story/tool_data.h"

namespace lantern {
namespace {

// Ordinal comparison that folds ASCII letters only: attributes are Chinese words or
// short Latin tags, and the table's authors differ in the case of the latter.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Bytes outside A to Z pass unchanged, so Chinese text must match byte for byte.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter `b`.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool SkillApplies(const CharacterData* member, std::string_view optionAttribute,
                  bool skillUnlocked) {
    // Without the empty check, a member with no skill type would match an option with no
    // attribute.
    return member && skillUnlocked && !member->skillType.empty() &&
           member->skillType == optionAttribute;
}

std::optional<int32_t> ToolIncrease(const ToolRow* tool, std::string_view optionAttribute) {
    // A null tool fails this test too, so the dereference below needs no check of its own.
    if (!ToolAttributeMatches(tool, optionAttribute)) return std::nullopt;
    return ParseWholeNumberText(tool->IncreaseValue);
}

bool IsToolOffered(const ToolRow& tool, std::string_view optionAttribute) {
    return !tool.Attribute.empty() && EqualsIgnoringCase(tool.Attribute, optionAttribute);
}

bool ToolAttributeMatches(const ToolRow* tool, std::string_view optionAttribute) {
    return tool && !tool->Attribute.empty() && tool->Attribute == optionAttribute;
}

float CalculateAdjustedProbability(const OptionData* option, const ToolRow* tool,
                                   const CharacterData* member, bool skillUnlocked) {
    if (!option) return 0;
    float p = option->successProbability;
    // A base of 0.5 with a tool increase of 20 and a skill of 15 gives 0.85.
    if (const auto increase = ToolIncrease(tool, option->attribute))
        p += static_cast<float>(*increase) / 100.0f;
    if (SkillApplies(member, option->attribute, skillUnlocked))
        p += static_cast<float>(member->initialSkillProbability) / 100.0f;
    // Clamping waits until both are added: 0.9 with +30 and -40 gives 0.8, not 0.6.
    if (p < 0) return 0;
    return std::min(p, 1.0f);
}

}  // namespace lantern
