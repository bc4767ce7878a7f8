/*
 * Fills one cell of the tool list from a table row and the tool's live durability and repair
 * count. SetData stores all three and passes each value to a setter that skips its part of the
 * display when the template lacks it. Later wear arrives through UpdateDurability, which reuses
 * the stored row for the maximum.
 */
#include "game/party/tool_grid_item.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/resources/resources.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/core/attribute_icons.h"
#include "game/core/collaborator.h"
#include "game/core/gameplay_mode_source.h"
#include "game/story/game_session.h"

namespace lantern {

void ToolGridItem::SetData(const ToolRow& row, float currentDurability, int32_t repairCount) {
    // Stored before the setters run, since SetToolDurability names the tool from row_ in its
    // warning.
    row_ = row;
    currentDurability_ = currentDurability;
    repairCount_ = repairCount;
    SetToolIcon(row.ToolID);
    SetToolName(row.Name);
    SetToolAttribute(row.Attribute);
    SetToolDurability(currentDurability, row.Durability);
    SetToolDescription(row.Description);
    UpdateCrackDisplay(repairCount);
    SetIncreaseText(row.Attribute, row.IncreaseValue);
}

void ToolGridItem::SetToolIcon(const std::string& toolId) {
    if (!iconImage) return;
    const std::string path = TOOL_PICTURE_FOLDER + toolId;
    if (Resources::FindPicture(path)) {
        iconImage->SetSprite(path);
    } else {
        // Cleared so that a reused cell does not go on showing the previous tool's picture.
        iconImage->SetSprite({});
        Log::Warning("未找到道具图片：" + path);
    }
}

void ToolGridItem::SetToolName(const std::string& name) {
    if (nameText) nameText->SetText(name);
}

void ToolGridItem::SetToolAttribute(const std::string& attribute) {
    if (attributeText) attributeText->SetText(attribute);
    const AttributeIcons* icons = PartnerOf<AttributeIcons>(GetNode());
    if (attributeIcon && icons) {
        std::string icon = icons->GetIcon(attribute);
        // An attribute without an icon gets the default one. When no icon table is found at all,
        // the image keeps what it shows.
        attributeIcon->SetSprite(icon.empty() ? defaultAttributeIcon : icon);
    }
}

void ToolGridItem::SetToolDurability(float current, const std::string& durabilityText) {
    if (!durabilityBar) return;
    // Stays 1 when the text is empty or gives no maximum, so the bar still has a range: a current
    // value of 5 with the text "abc" shows as a full bar of 1.
    float maximum = 1;
    if (!durabilityText.empty()) {
        if (auto parsed = ParseMaxDurability(durabilityText)) {
            maximum = *parsed;
        } else if (!IsNonPositiveDurability(durabilityText)) {
            // Not a number at all (a maximum of 0 or less was reported when loading).
            Log::Warning("道具 " + (row_ ? row_->ToolID : std::string()) + " 的耐久度格式不正确：" +
                         durabilityText);
        }
    }
    durabilityBar->minValue = 0;
    durabilityBar->maxValue = std::max(0.0f, maximum);
    // Clamped against the maximum set just above, so 60 of 50 shows as 50. Setting it without
    // notifying keeps a mere display update from reaching the slider's listeners.
    durabilityBar->SetValueWithoutNotify(std::clamp(current, 0.0f, durabilityBar->maxValue));
}

void ToolGridItem::SetToolDescription(const std::string& description) {
    if (descriptionText) descriptionText->SetText(description.empty() ? "暂无描述" : description);
}

void ToolGridItem::UpdateCrackDisplay(int32_t count) {
    if (crackImages.empty()) {
        Log::Warning("裂缝 Image 数组未赋值或为空");
        return;
    }
    // Limited to the pictures there are: with three images, 5 repairs show three cracks and a
    // negative count shows none. Cracks beyond the count are switched off, which matters when the
    // count falls.
    const auto shown = std::min<int64_t>(std::max(count, 0), std::ssize(crackImages));
    for (std::size_t i = 0; i < crackImages.size(); ++i) {
        if (crackImages[i]) crackImages[i]->SetActive(static_cast<int64_t>(i) < shown);
    }
}

std::string ToolGridItem::GetProbabilityWord(int32_t value) {
    // Tested from the top down, so each limit belongs to the higher word: 70 gives "很大" and 69
    // gives "一般".
    if (value >= 90) return "极大";
    if (value >= 70) return "很大";
    if (value >= 30) return "一般";
    return "很小";
}

std::optional<std::string> ToolGridItem::IncreaseTextFor(const std::string& attribute,
                                                         const std::string& increaseValue) {
    // No text results when either part is empty or the value is not a whole number. A value of 75
    // reads as "很大" in Modern mode and as "75%" otherwise.
    if (attribute.empty() || increaseValue.empty()) return std::nullopt;
    std::optional<int32_t> value = ParseWholeNumberText(increaseValue);
    if (!value) return std::nullopt;
    if (CurrentGameplayMode() == GameplayMode::Modern) {
        return "使用后" + attribute + "类事件成功率提升" + GetProbabilityWord(*value);
    }
    return FormatText("使用后{0}类事件成功率提升{1}%", attribute, *value);
}

void ToolGridItem::SetIncreaseText(const std::string& attribute, const std::string& increaseValue) {
    if (!increaseText) return;
    std::optional<std::string> text = IncreaseTextFor(attribute, increaseValue);
    // The whole node is hidden when there is no text, so a line left from an earlier row cannot
    // show.
    increaseText->GetNode()->SetActive(text.has_value());
    if (text) increaseText->SetText(*text);
}

void ToolGridItem::UpdateDurability(float durability) {
    currentDurability_ = durability;
    // Before SetData there is no row to take a maximum from, so the value is only remembered.
    if (row_) SetToolDurability(durability, row_->Durability);
}

void ToolGridItem::ShowNewBadge(bool show) {
    if (newBadge) newBadge->SetActive(show);
}

}  // namespace lantern
