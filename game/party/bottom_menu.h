#pragma once
// The bottom menu shows one belongings view at a time: the characters, the tools or
// the information items, or none, so that the whole map shows.  BottomMenu is the one
// owner of that choice: a manager about to open its view reports it
// (BottomViews::Opened), and the owner closes the other two and deselects their
// buttons; after any change of what a view shows it re-evaluates the shared return and
// page buttons (BottomViews::ViewChanged).  A view's button brings its view to where it
// starts (the protagonist, the first page); tapped again there, it closes the view
// (BottomViews::CloseViews), as the close button shown while a view is open does; the
// bar's buttons open them again.  The managers reach it as the BottomViews of their
// session's partners; without a menu they simply open their own view.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/story/game_session.h"

namespace lantern {

class Button;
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
    // Closes whichever view is open and deselects its button.
    virtual void CloseViews() = 0;
};

// Tells the menu of `from`'s session, when there is one.
inline void ReportViewOpened(const Node* from, BottomView view) {
    if (BottomViews* menu = PartnerOf<BottomViews>(from)) menu->Opened(view);
}
inline void ReportViewChanged(const Node* from) {
    if (BottomViews* menu = PartnerOf<BottomViews>(from)) menu->ViewChanged();
}
// A tap on a view's button while the view shows where it starts: true when a menu took
// it and closed the views; without a menu the button opens its view as ever.
inline bool CloseBottomViews(const Node* from) {
    BottomViews* menu = PartnerOf<BottomViews>(from);
    if (menu) menu->CloseViews();
    return menu != nullptr;
}

class BottomMenu : public Component, public BottomViews {
public:
    // ---- Wired by the template
    Ref<CharacterSpawner> characters;
    Ref<ToolSpawner> tools;
    Ref<InfoSpawner> infos;
    Ref<ReturnButtonHandler> buttons;
    // Shown while a view is open; closes it.  Bound when the menu starts.
    Ref<Button> closeButton;

    void Opened(BottomView view) override;
    void ViewChanged() override;
    void CloseViews() override;

    bool IsOpen(BottomView view) const;
    bool IsAnyOpen() const;

protected:
    void Awake() override { registration_ = RegisterInSession<BottomViews>(GetNode(), this); }
    void Start() override;
    // The close button follows the views, whoever opened or closed them.
    void Update() override;
    void OnDestroy() override { registration_.Withdraw(); }

private:
    SessionPartners::Registration<BottomViews> registration_;
};

}  // namespace lantern
