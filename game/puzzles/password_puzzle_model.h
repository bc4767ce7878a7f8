#pragma once
// PasswordPuzzleModel: one code lock without any view — the row, the code it opens
// with, the keys cut into pages, the code typed so far and the verdict on it.  The
// panel (PasswordPuzzleController) shows it; a story simulator can drive it alone and
// try codes by brute force through Judge.
//
//   PasswordPuzzleModel lock;
//   lock.Load(row, PartnerOf<ClueTexts>(GetNode()));
//   for (const std::string& key : lock.CurrentPage()) ...
//   lock.AddCharacter("0"); ...
//   if (lock.Confirm() == PasswordVerdict::Right) ...
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzles/password_table.h"

namespace lantern {

class ClueTexts;

enum class PasswordVerdict {
    Ignored,  // the length is announced and the code has another length: no judgement
    Wrong,
    Right,
};

class PasswordPuzzleModel {
public:
    static constexpr int KEYS_PER_PAGE = 9;
    // A bank of exactly these characters is a digit pad: 0 to 8 on the nine keys and
    // the tenth key types 9.
    static constexpr std::string_view DIGIT_PAD_BANK = "0123456789";

    // Reads the row from the table and loads it; false (logged) when there is none.
    bool Load(std::string_view puzzleId, ClueTexts* clues);
    // Takes a row: resolves a random code from its clue through `clues` (which may be
    // null), cuts the keys into pages, empties the code and shows the first page.
    void Load(PasswordPuzzleData row, ClueTexts* clues);

    // ---- The lock
    const PasswordPuzzleData& Puzzle() const { return puzzle_; }
    // The code that opens it: the table's, or the number read from the clue.
    const std::string& CorrectPassword() const { return puzzle_.correctPassword; }
    bool IsDigitPad() const { return digitPad_; }
    // The characters on the keys, in order (white space removed), one text each.
    const std::vector<std::string>& Bank() const { return bank_; }
    // Whether the code's length is announced and a confirm of another length ignored.
    bool AnnouncesLength() const { return puzzle_.digitCount > 0 && puzzle_.showDigitCount; }
    // How many characters the code field takes; 0 for no limit.
    int InputLimit() const { return puzzle_.digitCount > 0 ? puzzle_.digitCount : 0; }

    // ---- Pages of keys
    const std::vector<std::vector<std::string>>& Pages() const { return pages_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int CurrentPageIndex() const { return currentPageIndex_; }
    // The characters of the page shown (up to nine); empty before a load.
    const std::vector<std::string>& CurrentPage() const;
    // "1/2": the page number from 1 and the page count.
    std::string PageInfo() const;
    // The next page; from the last it wraps to the first.
    void NextPage();

    // ---- The code typed so far
    const std::string& Input() const { return input_; }
    // Appends one character unless the field already holds digitCount of them (a limit
    // that holds whether or not the length is announced).  True when it was added.
    bool AddCharacter(std::string_view character);
    // Removes the last character; false when there was none.
    bool Delete();
    void ClearInput() { input_.clear(); }

    // ---- The verdict
    // The code as the confirm key would judge it.
    PasswordVerdict Judge(std::string_view code) const;
    PasswordVerdict Confirm() const { return Judge(input_); }
    // Whether `code` opens the lock (exact, ordinal), whatever its length.
    bool IsCorrect(std::string_view code) const { return code == puzzle_.correctPassword; }

private:
    void ResolveRandomCode(ClueTexts* clues);
    void BuildPages();

    PasswordPuzzleData puzzle_;
    std::vector<std::string> bank_;
    std::vector<std::vector<std::string>> pages_;
    int currentPageIndex_ = 0;
    bool digitPad_ = false;
    std::string input_;
};

}  // namespace lantern
