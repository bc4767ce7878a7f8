/*
 * Plays the part of the event panel with plain fields in place of widgets. The Show methods record
 * what is on offer in `showing`, and the player's calls act only when it matches the step they
 * belong to. Each of those calls moves the state on before it invokes its event, because a handler
 * may show the next step from inside that call and its state has to survive.
 */
#include "game/presentation/headless_event_view.h"

#include "game/presentation/continue_text.h"
#include "game/presentation/story_markup.h"
#include "game/presentation/text_paging.h"
#include "game/story/game_session.h"

namespace lantern {

HeadlessEventView::HeadlessEventView(GameSession* session) {
    if (session) registration = session->Partners().Register<EventView>(this);
}

void HeadlessEventView::ShowEvent(const EventRef& shown, const ConsumedIndices& used, bool) {
    open = true;
    ++eventsShown;
    // Shared with a plain return to the list, which neither opens the view nor counts as another
    // event shown.
    ShowOptionsOnly(shown, used);
}

void HeadlessEventView::ShowOptionsOnly(const EventRef& shown, const ConsumedIndices& used) {
    if (!shown) return;
    event = shown;
    options = shown->GetOptions();
    consumed = used;
    continueText.clear();
    augmentOption = nullptr;
    showing = Showing::Options;
}

void HeadlessEventView::ShowContinueText(const std::string& description,
                                         const std::optional<NegativeEffectsInfo>& negativeInfo,
                                         const std::string&) {
    open = true;  // an outcome of an animation event opens the view with its text
    continueText = ComposeContinueText(description, negativeInfo);
    options.clear();
    augmentOption = nullptr;
    // Like the panel: with nothing to read, the story goes on at once.
    if (continueAtOnce || IsContinueTextBlank(continueText)) {
        showing = Showing::Nothing;
        OnContinueClicked.Invoke();
        // Going on would overwrite with ContinueText whatever the handler has just shown.
        return;
    }
    showing = Showing::ContinueText;
}

void HeadlessEventView::ShowAugment(const OptionData& option, const EventRef& shown) {
    event = shown;
    // Only the address is kept, so the option has to outlive the augment step.
    augmentOption = &option;
    showing = Showing::Augment;
}

void HeadlessEventView::Close() {
    open = false;
    // Counts every call, even on a view already closed. The event is kept, so ShownEvent still
    // answers afterwards.
    ++closes;
    showing = Showing::Nothing;
    options.clear();
    consumed.reset();
    continueText.clear();
    augmentOption = nullptr;
}

void HeadlessEventView::SetPanelActive(bool active) {
    // Only real changes count: off, off, on from an open view gives one deactivation and one
    // reactivation. What is on offer stays as it was.
    if (active == open) return;
    open = active;
    ++(active ? reactivations : deactivations);
}

bool HeadlessEventView::IsConsumed(size_t optionIndex) const {
    return consumed && consumed->contains(static_cast<int>(optionIndex));
}

bool HeadlessEventView::Choose(size_t optionIndex) {
    if (showing != Showing::Options || optionIndex >= options.size() || IsConsumed(optionIndex))
        return false;
    // The list is gone once chosen, as the panel's buttons are: a second report of the
    // same list cannot happen.
    const OptionData* option = options[optionIndex];
    // A copy, since a handler that shows another event reassigns `event` while this call is still
    // running.
    const EventRef owner = event;
    showing = Showing::Nothing;
    OnOptionClicked.Invoke(*option, owner);
    return true;
}

bool HeadlessEventView::Choose(std::string_view displayText) {
    for (size_t i = 0; i < options.size(); ++i) {
        // Labels may repeat: when the first match is consumed, the next one with that label is
        // taken. Choose(i) still checks `showing`, as the options stay filled after a choice.
        if (options[i]->displayText == displayText && !IsConsumed(i)) return Choose(i);
    }
    return false;
}

bool HeadlessEventView::Continue() {
    if (showing != Showing::ContinueText) return false;
    showing = Showing::Nothing;
    OnContinueClicked.Invoke();
    return true;
}

bool HeadlessEventView::ConfirmAugment(AugmentSelection selection) {
    if (showing != Showing::Augment || !augmentOption) return false;
    // Built before the reset below, which clears the option it carries.
    const AugmentConfirmation confirmation{augmentOption, event, selection};
    showing = Showing::Nothing;
    augmentOption = nullptr;
    OnAugmentConfirmed.Invoke(confirmation);
    return true;
}

void HeadlessEventView::PlayAugmentSearch(std::function<void()> done) {
    // Nothing to watch: the search is over the moment it starts.
    if (done) done();
}

bool HeadlessEventView::CancelAugment(AugmentSelection selection) {
    if (showing != Showing::Augment) return false;
    augmentOption = nullptr;
    // ShowAugment left the options and the consumed indices alone, so the same list is on offer
    // again.
    showing = Showing::Options;  // back to the list, as the panel does
    OnAugmentCancelled.Invoke(selection);
    return true;
}

std::vector<std::string> HeadlessEventView::Pages() const {
    switch (showing) {
        case Showing::ContinueText:
            return SplitTextIntoPages(continueText, MAX_LINES_NO_OPTIONS, false);
        case Showing::Options:
            // An event with an empty description still gives one empty page; no event gives none.
            if (event)
                return SplitTextIntoPages(ParseCustomMarkup(event->Description),
                                          MAX_LINES_NO_OPTIONS, false);
            return {};
        default:
            return {};
    }
}

}  // namespace lantern
