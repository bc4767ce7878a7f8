#pragma once
// EndingGalleryView: the ending gallery (结局图鉴) of the start menu.  Every ending of
// the death table in its order, with its title and text once reached in any game and
// "？？？" before; its heading counts them ("结局 2/5").  Its ×, a tap beside the sheet
// and Escape close it.  EndingGalleryOpener is the start menu's button for it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/comforts/closable_sheet.h"

namespace lantern {

class Button;
class Label;
class ScrollView;

class EndingGalleryView : public ClosableSheet {
public:
    static constexpr const char* UNKNOWN_TEXT = "？？？";

    // ---- Configuration (the template sets these)
    Ref<ScrollView> scroll;
    Ref<Label> countText;
    std::string cellTemplate;  // its labels "Title" and "Text"

    // Fills the list from the death table and the endings reached.
    void Refresh();
    int ReachedCount() const { return reached_; }
    int EndingCount() const { return endings_; }

protected:
    void Start() override;

private:
    int reached_ = 0;
    int endings_ = 0;
};

class EndingGalleryOpener : public Component {
public:
    std::string galleryTemplate;  // holds an EndingGalleryView
    Ref<Button> button;

    void Open();
    Node* Gallery() const;

protected:
    void Start() override;
    void OnDestroy() override { click_.Disconnect(); }

private:
    Ref<Node> gallery_;
    Connection click_;
};

}  // namespace lantern
