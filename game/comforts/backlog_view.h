#pragma once
// BacklogView: the backlog panel (回顾).  It lists the texts of a ReadingHistory oldest
// first in a scroll view that opens at its end, the newest at the bottom, each text's
// pages together in one cell; a choice of the player's stands in its own cell, marked
// as theirs.  Its ×, a tap beside the
// sheet and Escape close it.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/comforts/closable_sheet.h"

namespace lantern {

class Button;
class Label;
class ScrollView;
class ReadingHistory;

class BacklogView : public ClosableSheet {
public:
    static constexpr const char* CHOICE_MARK = "你选择了：";
    static constexpr const char* EMPTY_TEXT = "还没有读过的文字";

    // ---- Configuration (the template sets these)
    Ref<ScrollView> scroll;
    Ref<Label> emptyText;
    std::string pageCellTemplate;    // its first label takes the page
    std::string choiceCellTemplate;  // its first label takes the marked choice

    void Show(const ReadingHistory& history);
    int CellCount() const { return cells_; }

protected:
    void Update() override;

private:
    int cells_ = 0;
    int framesToEnd_ = 0;  // the cells fit their text over a frame or two; then the end
};

}  // namespace lantern
