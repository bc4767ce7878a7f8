#include "game/comforts/backlog_view.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/reading/reading_history.h"

namespace lantern {

void BacklogView::Show(const ReadingHistory& history) {
    ScrollView* view = scroll.Get();
    RectTransform* content = view ? view->content.Get() : nullptr;
    if (!content) {
        Log::Error("回顾面板缺少滚动区域！");
        return;
    }
    // The cell of the page before, which the next page of its text goes on in: a gap
    // between the two would read as a blank line inside a paragraph.
    Label* textCell = nullptr;
    for (const HistoryEntry& entry : history.Entries()) {
        const bool choice = entry.kind == HistoryEntry::Kind::Choice;
        if (!choice && entry.continuesText && textCell) {
            textCell->SetText(textCell->text() + "\n" + entry.text);
            continue;
        }
        const std::string& cellTemplate = choice ? choiceCellTemplate : pageCellTemplate;
        Node* cell = Templates::Instantiate(cellTemplate, content->GetNode());
        Label* label = cell ? cell->GetComponentInChildren<Label>(true) : nullptr;
        textCell = choice ? nullptr : label;
        if (!label) continue;
        label->SetText(choice ? CHOICE_MARK + entry.text : entry.text);
        ++cells_;
    }
    if (Label* empty = emptyText.Get()) {
        empty->SetText(EMPTY_TEXT);
        empty->GetNode()->SetActive(cells_ == 0);
    }
    framesToEnd_ = 3;
    view->ScrollToEnd();
}

void BacklogView::Update() {
    if (framesToEnd_ <= 0) return;
    --framesToEnd_;
    if (ScrollView* view = scroll.Get()) view->ScrollToEnd();
}

}  // namespace lantern
