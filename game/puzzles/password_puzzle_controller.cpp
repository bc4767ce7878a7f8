/*
 * Connects the keys of a code lock to the model that holds its typed text, pages and verdict, and
 * redraws from that model after a change. Awake runs first and records the look of the code field,
 * which Initialize and the error flash later restore. Initialize loads the puzzle before it draws
 * or binds anything, because the key layout depends on the loaded bank. A confirm then either
 * reports success and closes, or runs the penalty with its flash and popup. The flag closing_ is
 * shared by these paths: once set, typing, deleting, paging and confirming return at once.
 */
#include "game/puzzles/password_puzzle_controller.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/clue_texts.h"
#include "game/core/collaborator.h"
#include "game/core/team_queries.h"
#include "game/reading/reading_settings.h"
#include "game/story/character_data.h"
#include "game/story/game_session.h"
#include "game/story/puzzle_controllers.h"

namespace lantern {

namespace {

const PuzzleScreenRegistration SCREEN(PASSWORD_PUZZLE_SCREEN);

// Gives null for a null key as well as for a key without a label, so callers test only the result.
Label* KeyLabel(const Button* key) {
    return key ? key->GetNode()->GetComponentInChildren<Label>(true) : nullptr;
}

// Switches the component's whole node, so anything else on that node appears and disappears with
// it.
void SetShown(Component* component, bool shown) {
    if (component) component->GetNode()->SetActive(shown);
}

}  // namespace

// ---- Lifecycle

void PasswordPuzzleController::Awake() {
    // A wrong count is only logged. UpdatePage walks the keys that exist, so with eight keys the
    // ninth character of a page cannot be typed.
    if (characterButtons.size() != static_cast<size_t>(KEY_COUNT)) {
        Log::Error("字符按钮数组必须恰好有9个元素！");
    }
    background_ = inputFieldBackgroundImage;
    if (!background_ && inputField) background_ = inputField->GetComponent<Image>();
    // Taken before any flash can run, so this is the normal picture and not the error one.
    if (background_) backgroundSprite_ = background_->sprite;
    if (inputField && inputField->placeholder) {
        designedPlaceholder_ = inputField->placeholder->text();
    }
    if (closeButton) {
        closeButton->RemoveAllListeners();
        closeButton->AddListener(*this, [this] { ClosePuzzle(); });
    }
}

// The listeners and both routines use this panel, so they are dropped here and cannot run on it
// after it is gone.
void PasswordPuzzleController::OnDestroy() {
    for (const Ref<Button>& key : characterButtons) {
        if (key) key->RemoveAllListeners();
    }
    for (Button* key :
         {nextPageButton.Get(), deleteButton.Get(), confirmButton.Get(), closeButton.Get()}) {
        if (key) key->RemoveAllListeners();
    }
    if (errorFlashJob_) StopRoutine(errorFlashJob_);
    if (closeJob_) StopRoutine(closeJob_);
    popupSequence_.Kill();
}

// ---- Initialize

void PasswordPuzzleController::Initialize(const std::string& puzzleId,
                                          const CharacterData* character) {
    currentCharacter_ = character;
    puzzleId_ = puzzleId;
    closing_ = false;
    // On failure closing_ is set before the node is destroyed, so a key press that still arrives
    // does nothing.
    if (!model_.Load(puzzleId, PartnerOf<ClueTexts>(GetNode()))) {
        closing_ = true;
        GetNode()->Destroy();
        return;
    }
    const PasswordPuzzleData& puzzle = model_.Puzzle();
    if (descriptionText) descriptionText->SetText(puzzle.description);
    ShowHp();

    // The tenth key: the 9 of a digit pad, otherwise the page turn.
    const bool digitPad = model_.IsDigitPad();
    // The tenth key shows exactly one of its two faces: the arrow when it turns pages, the "9" on
    // a digit pad.
    SetShown(nextPageButtonImage.Get(), !digitPad);
    SetShown(nextPageButtonText.Get(), digitPad);
    if (digitPad && nextPageButtonText) nextPageButtonText->SetText("9");

    if (inputField) {
        Label* placeholder = inputField->placeholder.Get();
        if (model_.AnnouncesLength()) {
            inputField->characterLimit = puzzle.digitCount;
            if (placeholder) placeholder->SetText(FormatText("请输入{0}位密码", puzzle.digitCount));
        } else {
            // Limit and placeholder are both put back, since an earlier Initialize may have left
            // another puzzle's length in them.
            inputField->characterLimit = 0;
            if (placeholder) placeholder->SetText(designedPlaceholder_);
        }
    }
    ShowInput();
    UpdatePage();
    BindKeys();
    Log::Info("谜题 [" + puzzleId + "] 的正确密码是：" + model_.CorrectPassword());
}

// Old listeners go first, so a second Initialize does not make one press act twice. It must follow
// the model's Load, which decides what the tenth key does.
void PasswordPuzzleController::BindKeys() {
    if (deleteButton) {
        deleteButton->RemoveAllListeners();
        deleteButton->AddListener(*this, [this] { OnDelete(); });
    }
    if (confirmButton) {
        confirmButton->RemoveAllListeners();
        confirmButton->AddListener(*this, [this] { OnConfirm(); });
    }
    if (nextPageButton) {
        nextPageButton->RemoveAllListeners();
        if (model_.IsDigitPad()) {
            nextPageButton->AddListener(*this, [this] { AddCharacter("9"); });
        } else {
            nextPageButton->AddListener(*this, [this] { OnNextPage(); });
        }
    }
}

// ---- Pages and typing

void PasswordPuzzleController::UpdatePage() {
    if (model_.Pages().empty()) return;
    const std::vector<std::string>& page = model_.CurrentPage();
    // A bank of 20 characters makes pages of 9, 9 and 2; on the third, keys 0 and 1 get characters
    // and keys 2 to 8 go blank.
    for (size_t i = 0; i < characterButtons.size(); ++i) {
        Button* key = characterButtons[i].Get();
        if (!key) continue;
        key->GetNode()->SetActive(true);
        Label* label = KeyLabel(key);
        if (!label) continue;
        // The same keys serve each page; without this a key would also type its characters from
        // the pages shown before.
        key->RemoveAllListeners();
        if (i < page.size()) {
            const std::string character = page[i];
            label->SetText(character);
            key->AddListener(*this, [this, character] { AddCharacter(character); });
            key->SetInteractable(true);
        } else {
            // A blank key on the last page of a bank: greyed, and a press does nothing.
            label->SetText("");
            key->SetInteractable(false);
        }
    }
    if (pageInfoText) pageInfoText->SetText(model_.PageInfo());
}

// The model wraps from the last page to the first, and the typed text is kept.
void PasswordPuzzleController::OnNextPage() {
    if (closing_) return;
    model_.NextPage();
    UpdatePage();
}

void PasswordPuzzleController::AddCharacter(const std::string& character) {
    if (closing_) return;
    // The model refuses a character once its length limit is reached, and the field then stays as
    // it is.
    if (model_.AddCharacter(character)) ShowInput();
}

void PasswordPuzzleController::OnDelete() {
    if (closing_) return;
    if (model_.Delete()) ShowInput();
}

void PasswordPuzzleController::ShowInput() {
    if (inputField) inputField->SetTextWithoutNotify(model_.Input());
}

void PasswordPuzzleController::ShowHp() {
    if (!hpText) return;
    const TeamQueries* hp = PartnerOf<TeamQueries>(GetNode());
    hpText->SetText(currentCharacter_ && hp
                        ? std::to_string(hp->GetCharacterCurrentHp(currentCharacter_->name))
                        : "?");
}

// ---- Confirm

void PasswordPuzzleController::OnConfirm() {
    if (closing_) return;
    switch (model_.Confirm()) {
        // With an announced length of 4, a code of 3 characters is judged Ignored: no HP is lost
        // and the typed text stays.
        case PasswordVerdict::Ignored:
            return;
        case PasswordVerdict::Wrong:
            ApplyFailurePenalty();
            return;
        case PasswordVerdict::Right: {
            // Closing first keeps a second confirm in this frame from reporting twice.
            closing_ = true;
            const std::string eventId = model_.Puzzle().correctEvent;
            // Reported before the close, so the listeners run while the panel still stands.
            OnSuccess.Invoke(eventId);
            ClosePuzzle();
            return;
        }
    }
}

// Takes the HP first and redraws the label after, so it shows the new value. Then the panel either
// closes after a delay, at 0 HP or less, or empties the field for another try. Without an acting
// member there is nobody to charge, and the panel closes.
void PasswordPuzzleController::ApplyFailurePenalty() {
    if (!currentCharacter_) {
        Log::Error("无法扣血：当前角色为空");
        ClosePuzzle();
        return;
    }
    TriggerErrorFlash();
    TeamQueries* hp = PartnerOf<TeamQueries>(GetNode());
    if (hp) hp->ModifyCharacterCurrentHp(currentCharacter_->name, -failDamage);
    ShowDamagePopup(-failDamage);
    ShowHp();
    // The death handler runs inside the HP change; if it closed this panel, that is all.
    if (IsDestroyPending() || GetNode()->IsDestroyPending()) return;
    if (hp && hp->GetCharacterCurrentHp(currentCharacter_->name) <= 0) {
        closing_ = true;
        if (IsActiveAndEnabled()) closeJob_ = StartRoutine(CloseAfter(CLOSE_DELAY_AT_NO_HP));
        return;
    }
    model_.ClearInput();
    ShowInput();
}

Routine PasswordPuzzleController::CloseAfter(float seconds) {
    co_await Seconds(seconds);
    // Cleared first, because ClosePuzzle stops the routine held here and would otherwise stop the
    // one it is running in.
    closeJob_ = {};
    ClosePuzzle();
}

// ---- Feedback

void PasswordPuzzleController::TriggerErrorFlash() {
    if (!background_ || errorSprite.empty()) return;
    // A flash cut short never restores the picture itself; the new one does, from the sprite saved
    // in Awake.
    if (errorFlashJob_) StopRoutine(errorFlashJob_);
    if (IsActiveAndEnabled()) errorFlashJob_ = StartRoutine(ErrorFlash());
}

Routine PasswordPuzzleController::ErrorFlash() {
    if (background_) background_->SetSprite(errorSprite);
    // Without motion the field does not blink: its error look holds as long as the popup.
    co_await Seconds(ReadingSettings::ReducedMotion() ? popupDuration + stayDuration
                                                      : errorDisplayDuration);
    if (background_) background_->SetSprite(backgroundSprite_);
    errorFlashJob_ = {};
}

void PasswordPuzzleController::ShowDamagePopup(int32_t amount) {
    Label* popup = damagePopupText.Get();
    if (!popup) return;
    // A popup still on its way ends at once, so the new one starts from a clean state.
    if (popupSequence_.IsActive()) popupSequence_.Complete();
    popup->SetText(FormatText("心力{0}", amount));
    popup->SetAlpha(0);
    Ref<RectTransform> rect = popup->Rect();
    const Vec2 anchor = hpText && hpText->Rect() ? hpText->Rect()->anchoredPosition : Vec2{};
    // Canvas y grows downwards: 20 below the HP label.
    if (rect) rect->anchoredPosition = anchor + Vec2(0, 20);
    // The tween steps run after this call has returned, so they hold references and test them each
    // time in case the label is gone.
    Ref<Label> label = popup;
    auto alpha = [label] { return label ? label->color.a : 0.0f; };
    auto setAlpha = [label](float a) {
        if (label) label->SetAlpha(a);
    };
    // With the default times the popup lasts 1.3 seconds: 0.5 fading in while it slides from 20 to
    // 50 below the HP label, 0.5 standing, 0.3 fading out.
    popupSequence_ = Sequence::Create();
    if (ReadingSettings::ReducedMotion()) {
        // Without motion the popup stands where it would slide to, then is gone.
        popup->SetAlpha(1);
        if (rect) rect->anchoredPosition = anchor + slideOffset;
        popupSequence_.AppendInterval(popupDuration + stayDuration)
            .AppendCallback([setAlpha] { setAlpha(0); })
            .BindTo(popup->GetNode()->Id());
        return;
    }
    popupSequence_.Append(Tween::To<float>(alpha, setAlpha, 1.0f, popupDuration));
    popupSequence_.Join(Tween::To<Vec2>([rect] { return rect ? rect->anchoredPosition : Vec2{}; },
                                        [rect](Vec2 p) {
                                            if (rect) rect->anchoredPosition = p;
                                        },
                                        anchor + slideOffset, popupDuration)
                            .SetEase(Ease::OutCubic));
    popupSequence_.AppendInterval(stayDuration);
    popupSequence_.Append(Tween::To<float>(alpha, setAlpha, 0.0f, fadeOutDuration));
    popupSequence_.BindTo(popup->GetNode()->Id());
}

// ---- Closing

void PasswordPuzzleController::ClosePuzzle() {
    // Set before the story is told, so a key press during the handover has no effect.
    closing_ = true;
    if (closeJob_) StopRoutine(closeJob_);
    // The story forgets the panel it holds only when it is this one: after a revive it
    // may already hold the next.
    if (host) host->PuzzleClosing(GetNode());
    GetNode()->Destroy();
}

}  // namespace lantern
