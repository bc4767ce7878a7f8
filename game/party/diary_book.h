#pragma once
// DiaryBook: a diary shown as an open book, two pages at a time, paged with left and
// right buttons and closed with its close button.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace lantern {

class Button;
class Image;

class DiaryBook : public Component {
public:
    std::vector<std::string> pages;  // page pictures, in reading order
    Ref<Image> leftPageImage;
    Ref<Image> rightPageImage;
    Ref<Button> leftButton;
    Ref<Button> rightButton;
    Ref<Button> closeButton;

    int CurrentSpreadIndex() const { return currentSpreadIndex_; }
    void FlipLeft();
    void FlipRight();
    void UpdateDisplay();
    void Close();

protected:
    void Start() override;

private:
    int currentSpreadIndex_ = 0;  // the left page; moves in steps of 2
};

}  // namespace lantern
