#pragma once
// ReadingComforts: what the event panel offers a reader beyond reading — the backlog of
// this game's pages (回顾), skipping seen text, auto-advance, and the reading settings
// applied to the panel.  It sits on the panel's object and touches the panel only
// through the page it reports shown, the options it reports chosen, and a tap on the
// description as the reader's own would be; nothing here decides the story.
//
// Skipping (the 跳过已读 setting, or Ctrl held) shows a page already seen in any game
// at once and turns it the next frame; auto-advance (自动播放, A) turns a typed-out page
// after a pause that grows with its length.  Both act only on a page waiting for its
// turn with nothing covering it, so they stop by themselves at unseen text (skipping),
// options, the augment area, puzzles, deaths and endings.  Any tap on the panel or key
// stops auto-advance; neither ever chooses an option.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/pointer_events.h"
#include "game/presentation/event_panel_controller.h"
#include "game/reading/reading_history.h"

namespace lantern {

class ReadingComforts : public Component, public IKeyHandler, public IScrollHandler {
public:
    // Seconds a typed-out page waits before auto-advance turns it: a base and a share
    // for each character on it.
    static constexpr float AUTO_BASE_SECONDS = 1.2f;
    static constexpr float AUTO_SECONDS_PER_CHARACTER = 0.05f;
    static constexpr const char* BACKLOG_KEY = "H";
    static constexpr const char* BACKLOG_PAGE_KEY = "PageUp";
    static constexpr const char* AUTO_KEY = "A";

    // ---- Configuration (the panel template sets these)
    Ref<EventPanelController> panel;
    std::string backlogTemplate;  // holds a BacklogView

    // ---- Operations
    void OpenBacklog();
    void CloseBacklog();
    bool IsBacklogOpen() const;
    Node* Backlog() const;
    void ToggleAutoAdvance();

    // ---- State, for tests
    const ReadingHistory& History() const { return history_; }
    // Whether the page on screen had been seen before it was shown this time.
    bool CurrentPageWasSeen() const { return currentPageWasSeen_; }
    bool IsSkipping() const;
    // Seconds the page on screen waits for auto-advance, once typed out.
    float AutoAdvanceDelay() const;

    bool OnKey(std::string_view key) override;
    void OnScroll(const PointerEventData& event, float lines) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnPageShown(const EventPanelController::ShownPage& page);
    void ApplySettings();
    bool PanelUncovered() const;
    bool TurnPageForReader();
    void StopAutoAdvanceOnInput(bool onPanel);

    ReadingHistory history_;
    bool currentPageWasSeen_ = false;
    std::string pendingOutcomeId_;  // the outcome being carried out, until its text shows
    std::string textSourceId_;      // the outcome whose text is on screen
    float waitedSeconds_ = 0;
    Ref<Node> backlog_;
    Connection page_, option_, reward_, settings_, press_, key_;
};

}  // namespace lantern
