/*
 * Decides which of three menu buttons show and passes their clicks to the tool or information
 * view. Start wires the clicks, and RefreshVisibility then works out the visibility from what the
 * views report, keeping no state of its own. The tool list is asked before the information parent
 * list, both when showing the page buttons and when paging, so the two places must keep the same
 * order.
 */
#include "game/party/return_button_handler.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "game/party/info_spawner.h"
#include "game/party/tool_spawner.h"

namespace lantern {
namespace {

void SetVisible(const Ref<Button>& button, bool visible) {
    if (button) button->GetNode()->SetActive(visible);
}

}  // namespace

void ReturnButtonHandler::Start() {
    if (!returnButton) returnButton = GetComponent<Button>();
    if (!returnButton) {
        Log::Error("返回按钮处理器：未找到 Button 组件！");
    } else {
        // The listener holds a Ref and tests it on each click, so a click that finds the handler
        // gone does nothing.
        returnButton->AddListener([self = Ref<ReturnButtonHandler>(this)] {
            if (self) self->OnReturnPressed();
        });
    }
    if (pageLeftButton)
        pageLeftButton->AddListener([self = Ref<ReturnButtonHandler>(this)] {
            if (self) self->OnPageLeft();
        });
    if (pageRightButton)
        pageRightButton->AddListener([self = Ref<ReturnButtonHandler>(this)] {
            if (self) self->OnPageRight();
        });
    RefreshVisibility();
}

void ReturnButtonHandler::RefreshVisibility() {
    // Without a return button nothing is re-evaluated, the page buttons included.
    if (!returnButton) return;
    const bool inSubList = infos && infos->IsInSubList();
    // Read before SetVisible changes it. The buttons are raised only on the step from hidden to
    // shown, so repeated refreshes don't reorder the siblings.
    const bool wasVisible = returnButton->GetNode()->ActiveSelf();
    SetVisible(returnButton, inSubList);
    if (inSubList && !wasVisible) BringToFront();
    bool pages = false;
    if (tools && tools->IsListActive()) {
        // A single page needs no paging: 1 hides both buttons, 2 or more shows them. They also
        // hide when neither list is active.
        pages = tools->TotalPages() > 1;
    } else if (infos && infos->IsParentListActive()) {
        pages = infos->TotalParentPages() > 1;
    }
    SetVisible(pageLeftButton, pages);
    SetVisible(pageRightButton, pages);
}

void ReturnButtonHandler::OnReturnPressed() {
    if (infos && infos->GoBackToParentList()) {
        RefreshVisibility();
    } else {
        // There was no parent list to go back to, so the button hides itself without a full
        // refresh.
        SetVisible(returnButton, false);
    }
}

void ReturnButtonHandler::OnPageLeft() {
    if (tools && tools->IsListActive()) {
        tools->PageLeft();
    } else if (infos && infos->IsParentListActive()) {
        infos->PageLeft();
    }
    RefreshVisibility();
}

void ReturnButtonHandler::OnPageRight() {
    if (tools && tools->IsListActive()) {
        tools->PageRight();
    } else if (infos && infos->IsParentListActive()) {
        infos->PageRight();
    }
    RefreshVisibility();
}

void ReturnButtonHandler::BringToFront() {
    for (const Ref<Button>* button : {&returnButton, &pageLeftButton, &pageRightButton}) {
        // Each call moves a node behind its siblings in order, so among buttons with the same
        // parent the right page button ends up last.
        if (*button) (*button)->GetNode()->SetAsLastSibling();
    }
}

}  // namespace lantern
