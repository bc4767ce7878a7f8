#pragma once
// PasswordPuzzleController: the code lock's panel.  The player reads the clue, types a
// code on nine character keys (a tenth key turns the pages of a long bank, or types 9
// on a digit pad) and confirms.  A right code reports the row's follow-up event through
// OnSuccess and closes the panel; a wrong one costs the acting member failDamage HP,
// flashes the code field and floats a "心力-5" under the HP.  The lock itself — code,
// pages, typed text, verdict — is the PasswordPuzzleModel it shows.
//
// The story creates one panel at a time from its screen's template (PASSWORD_PUZZLE_SCREEN,
// registered by this controller's source), calls Initialize and subscribes to OnSuccess;
// it creates it again after a revive.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "game/puzzles/password_puzzle_model.h"
#include "game/story/puzzle_controllers.h"
#include "game/story/puzzle_kinds.h"

namespace lantern {

// The code lock's screen, opened by a "Puzzle-code" outcome.
inline constexpr PuzzleScreen PASSWORD_PUZZLE_SCREEN{
    PuzzleKind::Password, "Prefabs/Puzzle/PuzzleCode",
    "未找到拼图预制体：Prefabs/Puzzle/PuzzleCode",
    "拼图预制体上未找到 PasswordPuzzleController 组件"};

class Button;
class Image;
class InputField;
class Label;

class PasswordPuzzleController : public Component, public PasswordPuzzle {
public:
    static constexpr int KEY_COUNT = PasswordPuzzleModel::KEYS_PER_PAGE;
    // How long a lock that took the last HP stays on screen.
    static constexpr float CLOSE_DELAY_AT_NO_HP = 0.5f;

    // ---- Configuration (wired by the template before the panel wakes)
    Ref<InputField> inputField;                 // the code field; the keys edit it
    std::vector<Ref<Button>> characterButtons;  // exactly nine, each with a label child
    Ref<Button> nextPageButton;                 // the tenth key: page turn, or 9
    Ref<Image> nextPageButtonImage;             // its page-turn arrow
    Ref<Label> nextPageButtonText;              // its "9"
    Ref<Button> deleteButton, confirmButton, closeButton;
    Ref<Label> pageInfoText, descriptionText, hpText;
    int32_t failDamage = 5;
    Ref<Image> inputFieldBackgroundImage;  // if not set, the code field's own image
    std::string errorSprite;               // the code field's background during a flash
    float errorDisplayDuration = 0.15f;
    Ref<Label> damagePopupText;  // a sibling of the HP label
    // Where the popup slides to from the HP label: 50 units below it (canvas y grows
    // downwards).
    Vec2 slideOffset{0, 50};
    float popupDuration = 0.5f, stayDuration = 0.5f, fadeOutDuration = 0.3f;

    // ---- PasswordPuzzle
    void Initialize(const std::string& puzzleId, const CharacterData* character) override;

    // ---- What the keys do
    void UpdatePage();
    void OnNextPage();
    void AddCharacter(const std::string& character);
    void OnDelete();
    void OnConfirm();
    void ApplyFailurePenalty();
    void TriggerErrorFlash();
    void ShowDamagePopup(int32_t amount);
    // Hands the panel back to the story and destroys it; the close key does this
    // without any report (the player gives up).
    void ClosePuzzle();

    // ---- State
    const PasswordPuzzleModel& Model() const { return model_; }
    const CharacterData* CurrentCharacter() const { return currentCharacter_; }
    bool IsClosing() const { return closing_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowInput();
    void ShowHp();
    void BindKeys();
    Routine ErrorFlash();
    Routine CloseAfter(float seconds);

    PasswordPuzzleModel model_;
    const CharacterData* currentCharacter_ = nullptr;
    std::string puzzleId_;
    Ref<Image> background_;
    std::string backgroundSprite_;  // the code field's picture, captured on creation
    std::string designedPlaceholder_;
    RoutineHandle errorFlashJob_;
    RoutineHandle closeJob_;
    Sequence popupSequence_;
    // Set once the lock opened, was given up or took the last HP: the keys do nothing
    // more while the panel goes away.
    bool closing_ = false;
};

}  // namespace lantern
