#pragma once
// ReadingSettingsSection: the reading part of the settings panel — 文字速度, 字号,
// 自动播放, 跳过已读 and 减少动态, each a row of choices of which the one in force is
// marked.  A tap applies the choice at once and keeps it in the settings store; a change
// made elsewhere (the A key) shows at once too.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace lantern {

class Button;
class Image;
class Label;

class ReadingSettingsSection : public Component {
public:
    struct Choice {
        Ref<Button> button;
        std::function<bool()> isCurrent;
        std::function<void()> choose;
    };

    // ---- Configuration (the template adds the choices)
    std::vector<Choice> choices;
    std::string normalFace;
    std::string selectedFace;
    Color normalText{};
    Color selectedText{};

    // Marks the choices in force.
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<Connection> clicks_;
    Connection changed_;
};

}  // namespace lantern
