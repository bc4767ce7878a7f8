#pragma once
// LogConsoleWindow: the console of LogViewer drawn on screen while the viewer's window is
// shown: a movable window "日志控制台 (F1 隐藏)" whose 20-pixel title strip drags it, the
// captured lines in their level's colour (errors followed by their stack trace in grey)
// in a scrolling area that follows the newest line until the wheel scrolls it up, and a
// row with "清空日志", "复制全部" and the count "共 {0} 条日志".  A line wider than the
// window is cut at its edge (the file and the clipboard keep it whole).  The window is
// laid out in screen pixels over every other UI root.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/affine.h"
#include "engine/ui/pointer_events.h"

namespace lantern {

class Label;
class Node;

class LogConsoleWindow : public Component {
public:
    static constexpr float TITLE_HEIGHT = 20;
    static constexpr float LINE_HEIGHT = 18;
    static constexpr float FONT_SIZE = 14;
    static constexpr float BUTTON_ROW_HEIGHT = 30;
    static constexpr int SORTING_ORDER = 30000;  // over every panel of the game

    struct Row {
        std::string text;
        Color color;
        friend bool operator==(const Row&, const Row&) = default;
    };
    // The console's lines for the current entries, oldest first, each cut to `width`
    // canvas units at the console's font size (ending in "…" when it was cut).
    static std::vector<Row> BuildRows(float width);
    // The width a line has at the window's current size.
    static float LineWidth();
    // How many lines the scroll area shows at the window's current height.
    static int VisibleLineCount();
    // Scrolls by whole lines (negative: towards older lines).
    void ScrollBy(int lines);

    // ---- State, for tests: how often the rows were built from the entries.
    int RowBuilds() const { return rowBuilds_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Build();
    void Refresh();
    void ShowLines(int first);

    Ref<Node> canvas_;
    Ref<Node> window_;
    Ref<Label> count_;
    std::vector<Ref<Label>> lines_;
    // The rows of the entries as they were at LogViewer::Version() rowsVersion_, cut to
    // rowsWidth_ with the font metrics of rowsMetrics_: built again only when lines
    // arrive, are cleared, or the width or the metrics change.
    std::vector<Row> rows_;
    uint64_t rowsVersion_ = 0;
    float rowsWidth_ = -1;
    unsigned rowsMetrics_ = 0;
    int rowBuilds_ = 0;
    int shownFirst_ = -1;  // the row on the first label; -1: the labels need filling
    bool followNewest_ = true;
};

// The title strip: a press and drag moves the window with the pointer.
class LogConsoleDragHandle : public Component, public IPointerDownHandler, public IDragHandler {
public:
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    Rect startRect_;
};

// The scroll area: the mouse wheel moves the lines.
class LogConsoleScrollArea : public Component, public IScrollHandler {
public:
    Ref<LogConsoleWindow> window;
    void OnScroll(const PointerEventData& event, float lines) override;
};

}  // namespace lantern
