#pragma once
// ToolGridItem: one cell of the tool list: icon, name, attribute with its icon, a
// durability bar, the bonus text (worded by mode), the description, the crack images
// and the new-item badge.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/story/tool_data.h"

namespace lantern {

class Image;
class Label;
class Slider;

class ToolGridItem : public Component {
public:
    // ---- Elements (wired by the template)
    Ref<Image> iconImage;
    Ref<Label> nameText;
    Ref<Label> attributeText;
    Ref<Image> attributeIcon;
    std::string defaultAttributeIcon;  // shown when the icon table has none
    Ref<Slider> durabilityBar;
    Ref<Label> increaseText;
    Ref<Label> descriptionText;
    std::vector<Ref<Node>> crackImages;
    Ref<Node> newBadge;

    void SetData(const ToolRow& row, float currentDurability, int32_t repairCount);
    void SetToolIcon(const std::string& toolId);
    void SetToolName(const std::string& name);
    void SetToolAttribute(const std::string& attribute);
    void SetToolDurability(float current, const std::string& durabilityText);
    void SetToolDescription(const std::string& description);
    void UpdateCrackDisplay(int32_t count);
    void SetIncreaseText(const std::string& attribute, const std::string& increaseValue);
    void UpdateDurability(float durability);
    void ShowNewBadge(bool show);

    static std::string GetProbabilityWord(int32_t value);
    // The bonus text for a tool in the current mode; none when it is hidden.
    static std::optional<std::string> IncreaseTextFor(const std::string& attribute,
                                                      const std::string& increaseValue);

    const std::optional<ToolRow>& Row() const { return row_; }
    float CurrentDurability() const { return currentDurability_; }
    int32_t RepairCount() const { return repairCount_; }

private:
    std::optional<ToolRow> row_;
    float currentDurability_ = 0;
    int32_t repairCount_ = 0;
};

}  // namespace lantern
