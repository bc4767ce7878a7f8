#include "game/comforts/reading_settings_section.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/reading/reading_settings.h"

namespace lantern {

void ReadingSettingsSection::Start() {
    Ref<ReadingSettingsSection> self = this;
    for (size_t i = 0; i < choices.size(); ++i) {
        Button* button = choices[i].button.Get();
        if (!button) continue;
        clicks_.push_back(button->onClick.Subscribe([self, i] {
            if (!self || i >= self->choices.size()) return;
            if (self->choices[i].choose) self->choices[i].choose();
            self->Refresh();
        }));
    }
    changed_ = ReadingSettings::OnChanged().Subscribe([self] {
        if (self) self->Refresh();
    });
    Refresh();
}

void ReadingSettingsSection::OnDestroy() {
    for (Connection& c : clicks_)
        c.Disconnect();
    changed_.Disconnect();
}

void ReadingSettingsSection::Refresh() {
    for (const Choice& choice : choices) {
        Button* button = choice.button.Get();
        if (!button) continue;
        const bool current = choice.isCurrent && choice.isCurrent();
        if (auto* face = button->GetComponent<Image>())
            face->SetSprite(current ? selectedFace : normalFace);
        if (auto* text = button->GetNode()->GetComponentInChildren<Label>(true))
            text->color = current ? selectedText : normalText;
    }
}

}  // namespace lantern
