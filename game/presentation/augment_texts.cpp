/*
 * Turns an outcome's changes and an option's chance into the short Chinese wording of the augment
 * area. The functions keep no state: they read their arguments and return a new string.
 * BuildAugmentInfoText assembles the whole text and gets its chance from BuildChanceLine, while
 * the outcome descriptions reach it as finished strings. Modern mode puts figures into words,
 * classic mode prints them.
 */
#include "game/presentation/augment_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/text/format.h"
#include "game/core/palette.h"
#include "game/story/character_data.h"
#include "game/story/tool_data.h"

namespace lantern {
namespace {

std::string Heading(std::string_view text) {
    return "<color=" + std::string(palette::MARKUP_BOLD_HEX) + ">" + std::string(text) + "</color>";
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// The size words of an HP change: success and failure tables name different sizes.
std::string HpAmountWord(int size, bool isSuccess) {
    // A size of 5 is 中量 as a gain but 大量 as a loss. Sizes outside the tables, such as 4, fall
    // through to 一些.
    if (isSuccess) {
        if (size == 2) return "少量";
        if (size == 5) return "中量";
        if (size == 10) return "大量";
    } else {
        if (size == 1) return "少量";
        if (size == 3) return "中量";
        if (size == 5) return "大量";
    }
    return "一些";
}

}  // namespace

std::string GetProbabilityDescription(float probability) {
    // Worked in float like the chance itself, so 0.7 reads as exactly 70.
    const float q = probability * 100.0f;
    // The top bound is exclusive and the others inclusive, so exactly 90 still reads 很大 and
    // exactly 30 reads 一般.
    if (q > 90) return "极大";
    if (q >= 70) return "很大";
    if (q >= 30) return "一般";
    if (q >= 10) return "很小";
    return "几乎不能";
}

std::string GetModernHpDescription(int delta, bool isSuccess) {
    const int size = std::abs(delta);
    return std::string(isSuccess ? "获得" : "失去") + HpAmountWord(size, isSuccess) + "心力";
}

std::string BuildRewardDescriptionFromReward(const RewardRow* reward, bool isModern,
                                             std::optional<bool> isSuccess) {
    if (!reward) return "无";
    std::vector<std::string> parts;
    if (reward->AttributeChanges && reward->AttributeChanges->AttributeId == "HP") {
        const int delta =
            SignedChange(reward->AttributeChanges->Symbol, reward->AttributeChanges->Value);
        if (delta != 0) {
            if (isModern) {
                // Without isSuccess the sign picks the table: a delta of -5 gives 失去大量心力.
                parts.push_back(GetModernHpDescription(delta, isSuccess.value_or(delta > 0)));
            } else {
                // Read as the game's other cost texts: 心力+3, 心力-2.
                parts.push_back(FormatText("心力{0}{1}", delta > 0 ? "+" : "", delta));
            }
        }
    }
    // A symbol other than + counts as damaged, an empty one included.
    if (reward->ToolChanges && !reward->ToolChanges->ToolId.empty())
        parts.emplace_back(reward->ToolChanges->Symbol == "+" ? "有用工具" : "损坏工具");
    if (reward->InformationObtained && !reward->InformationObtained->InfoId.empty())
        parts.emplace_back(reward->InformationObtained->Symbol == "+" ? "有用信息" : "损坏信息");

    const bool leadsOn = !reward->PostEventIDs.empty() || !reward->NextEventID.empty();
    if (parts.empty()) return leadsOn ? "新事件的可能" : "额外剧情";
    if (leadsOn) parts.emplace_back("新事件的可能");
    return Join(parts, "，");
}

std::string BuildChanceLine(const AugmentInfoInputs& in) {
    // Decided before tool and skill are looked at, so no note of help appears beside the faked
    // chance.
    if (in.fakeDisplay) return in.mode == GameplayMode::Modern ? "几乎不能" : "0%";
    const bool skill = SkillApplies(in.member, in.optionAttribute, in.skillUnlocked);
    if (in.mode == GameplayMode::Modern) {
        // Only the number of helps counts here, not their size; the word still comes from the base
        // chance alone.
        const int helps =
            (ToolAttributeMatches(in.tool, in.optionAttribute) ? 1 : 0) + (skill ? 1 : 0);
        std::string line = GetProbabilityDescription(in.baseProbability);
        if (helps == 1) line += "（略微提升）";
        if (helps == 2) line += "（显著提升）";
        return line;
    }
    // Whole percent, halves away from zero.
    std::string line = FormatText("{0}%", std::lround(in.baseProbability * 100.0f));
    std::vector<std::string> notes;
    // Helps are noted beside the base chance, not added to it: 0.35 with a tool of 10 and a skill
    // of 5 reads 35%（+10%工具 +5%技能）. An increase of zero or less gets no note.
    if (const auto t = ToolIncrease(in.tool, in.optionAttribute); t && *t > 0)
        notes.push_back(FormatText("+{0}%工具", *t));
    if (skill && in.member->initialSkillProbability > 0)
        notes.push_back(FormatText("+{0}%技能", in.member->initialSkillProbability));
    if (!notes.empty()) line += "（" + Join(notes, " ") + "）";
    return line;
}

std::string BuildAugmentInfoText(const AugmentInfoInputs& in) {
    // BuildChanceLine tests the same flag, so chance, reward and penalty are faked together or not
    // at all.
    const std::string& success = in.fakeDisplay ? in.fakeSuccessDescription : in.successDescription;
    const std::string& fail = in.fakeDisplay ? in.fakeFailDescription : in.failDescription;
    return Join({Heading("当触发角色技能时，将自动扣除对应心力。"), Heading("成功率"),
                 BuildChanceLine(in), Heading("成功奖励"), success, Heading("失败惩罚"), fail},
                "\n");
}

}  // namespace lantern
