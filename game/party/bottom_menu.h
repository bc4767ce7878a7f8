#pragma once
// The bottom menu shows one belongings view at a time: the characters, the tools or
// the information items.  BottomMenu is the one owner of that choice: a manager about
// to open its view reports it (BottomViews::Opened), and the owner closes the other two
// and deselects their buttons; after any change of what a view shows it re-evaluates
// the shared return and page buttons (BottomViews::ViewChanged).  The managers reach
// it through Collaborator<BottomViews>; without a menu they simply open their own view.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/collaborator.h"

namespace lantern {

class CharacterSpawner;
class InfoSpawner;
class ReturnButtonHandler;
class ToolSpawner;

enum class BottomView { Characters, Tools, Infos };

class BottomViews {
public:
    virtual ~BottomViews() = default;
    virtual void Opened(BottomView view) = 0;
    virtual void ViewChanged() = 0;
};

// Tells the menu, when there is one.
inline void ReportViewOpened(BottomView view) {
    if (BottomViews* menu = Collaborator<BottomViews>::Get()) menu->Opened(view);
}
inline void ReportViewChanged() {
    if (BottomViews* menu = Collaborator<BottomViews>::Get()) menu->ViewChanged();
}

class BottomMenu : public Component, public BottomViews {
public:
    // ---- Wired by the template
    Ref<CharacterSpawner> characters;
    Ref<ToolSpawner> tools;
    Ref<InfoSpawner> infos;
    Ref<ReturnButtonHandler> buttons;

    void Opened(BottomView view) override;
    void ViewChanged() override;

protected:
    void Awake() override { registration_ = Collaborator<BottomViews>::Register(this); }
    void OnDestroy() override { registration_.Withdraw(); }

private:
    Collaborator<BottomViews>::Registration registration_;
};

}  // namespace lantern
