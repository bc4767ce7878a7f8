/*
 * Pages through a list of pictures two at a time: a flip only moves the index of the left page,
 * and UpdateDisplay then sets both pictures and both buttons from it.
 */
#include "game/party/diary_book.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/party/dimmed_look.h"

namespace lantern {

void DiaryBook::Start() {
    currentSpreadIndex_ = 0;
    Ref<DiaryBook> self(this);
    if (leftButton)
        leftButton->AddListener([self] {
            if (self) self->FlipLeft();
        });
    if (rightButton)
        rightButton->AddListener([self] {
            if (self) self->FlipRight();
        });
    if (closeButton)
        closeButton->AddListener([self] {
            if (self) self->Close();
        });
    UpdateDisplay();
}

void DiaryBook::UpdateDisplay() {
    const int count = static_cast<int>(pages.size());
    // An index past the end gives an empty name: with 5 pages the last spread has page index 4 on
    // the left and nothing on the right.
    auto pageAt = [&](int i) { return i >= 0 && i < count ? pages[i] : std::string(); };
    if (leftPageImage) leftPageImage->SetSprite(pageAt(currentSpreadIndex_));
    if (rightPageImage) rightPageImage->SetSprite(pageAt(currentSpreadIndex_ + 1));
    auto enable = [](Button* button, bool can) {
        if (!button) return;
        button->SetInteractable(can);
        SetDimmed(button->GetNode(), !can);
    };
    enable(leftButton.Get(), currentSpreadIndex_ > 0);
    // With 5 pages, index 2 can go on (4 < 5) and index 4 cannot (6 < 5 fails).
    enable(rightButton.Get(), currentSpreadIndex_ + 2 < count);
}

void DiaryBook::FlipLeft() {
    if (currentSpreadIndex_ <= 0) return;
    currentSpreadIndex_ = currentSpreadIndex_ < 3 ? 0 : currentSpreadIndex_ - 2;
    UpdateDisplay();
}

void DiaryBook::FlipRight() {
    // The same limit as the right button's, so a direct call cannot pass the last spread either.
    if (currentSpreadIndex_ + 2 >= static_cast<int>(pages.size())) return;
    currentSpreadIndex_ += 2;
    UpdateDisplay();
}

void DiaryBook::Close() {
    GetNode()->Destroy();
}

}  // namespace lantern
