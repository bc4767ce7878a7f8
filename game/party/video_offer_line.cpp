#include "game/party/video_offer_line.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"

namespace lantern {

void ShowVideoOfferLine(const Ref<Label>& line, const char* text) {
    Label* label = line.Get();
    if (!label) return;
    const bool shown = text && *text;
    label->SetText(shown ? text : "");
    label->GetNode()->SetActive(shown);
}

}  // namespace lantern
