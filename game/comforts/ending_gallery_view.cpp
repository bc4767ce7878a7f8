#include "game/comforts/ending_gallery_view.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/reading/ending_gallery.h"
#include "game/services/ui_roots.h"
#include "game/story/death_table.h"

namespace lantern {
namespace {

Label* LabelNamed(Node* cell, const char* name) {
    Node* child = cell ? cell->FindChild(name) : nullptr;
    return child ? child->GetComponent<Label>() : nullptr;
}

}  // namespace

void EndingGalleryView::Start() {
    ClosableSheet::Start();
    Refresh();
}

void EndingGalleryView::Refresh() {
    ScrollView* view = scroll.Get();
    RectTransform* content = view ? view->content.Get() : nullptr;
    if (!content) return;
    for (size_t i = 0; i < content->GetNode()->ChildCount(); ++i)
        content->GetNode()->Child(i)->Destroy();
    reached_ = 0;
    endings_ = 0;
    // The table of the start menu's own reading: the game scene keeps its own.
    DeathTableStore store;
    const DeathTable* table = store.LoadDeathTable();
    if (table && table->deaths) {
        for (const DeathData& ending : *table->deaths) {
            ++endings_;
            const bool reached = EndingGallery::IsReached(ending.deathId);
            reached_ += reached;
            Node* cell = Templates::Instantiate(cellTemplate, content->GetNode());
            if (Label* title = LabelNamed(cell, "Title"))
                title->SetText(reached ? ending.endingName : UNKNOWN_TEXT);
            if (Label* text = LabelNamed(cell, "Text"))
                text->SetText(reached ? ending.endingDesc : std::string());
        }
    }
    if (Label* count = countText.Get())
        count->SetText(FormatText("结局 {0}/{1}", reached_, endings_));
    view->ScrollToTop();
}

// ---- The start menu's button

void EndingGalleryOpener::Start() {
    if (Button* b = button.Get()) {
        Ref<EndingGalleryOpener> self = this;
        click_ = b->onClick.Subscribe([self] {
            if (self) self->Open();
        });
    }
}

Node* EndingGalleryOpener::Gallery() const {
    Node* n = gallery_.Get();
    return n && !n->IsDestroyPending() ? n : nullptr;
}

void EndingGalleryOpener::Open() {
    if (Gallery()) return;
    if (galleryTemplate.empty() || !Templates::Has(galleryTemplate)) {
        Log::Error("结局图鉴预制体未赋值！");
        return;
    }
    Node* parent = UiRootContaining(GetNode());
    gallery_ = Templates::Instantiate(galleryTemplate, parent ? parent : GetNode()->Parent());
}

}  // namespace lantern
