#include "game/puzzles/password_puzzle_model.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/core/log.h"
#include "engine/text/format.h"
#include "engine/text/regex.h"
#include "engine/text/utf.h"
#include "engine/text/white_space.h"
#include "game/core/clue_texts.h"

namespace lantern {

namespace {

// The keys of a bank: every character but white space, in order.
std::vector<std::string> BankCharacters(std::string_view bank) {
    std::vector<std::string> characters;
    for (size_t pos = 0; pos < bank.size();) {
        const char32_t c = DecodeUtf8(bank, pos);
        if (IsWhiteSpace(c)) continue;
        std::string character;
        AppendUtf8(character, c);
        characters.push_back(std::move(character));
    }
    return characters;
}

// The first run of digits 0 to 9 in a clue.  Only ASCII digits: the pad has no keys
// for full-width or other scripts' digits, so such a run could never be typed.
std::optional<std::string> FirstNumber(std::string_view text) {
    static const Regex number("[0-9]+");
    if (auto match = number.Match(text)) return match->Value();
    return std::nullopt;
}

}  // namespace

bool PasswordPuzzleModel::Load(std::string_view puzzleId, ClueTexts* clues) {
    std::optional<PasswordPuzzleData> row = LoadPuzzleData(puzzleId);
    if (!row) {
        Log::Error("未找到ID为 " + std::string(puzzleId) + " 的密码谜题数据");
        return false;
    }
    Load(std::move(*row), clues);
    return true;
}

void PasswordPuzzleModel::Load(PasswordPuzzleData row, ClueTexts* clues) {
    puzzle_ = std::move(row);
    ResolveRandomCode(clues);
    BuildPages();
    currentPageIndex_ = 0;
    input_.clear();
}

void PasswordPuzzleModel::ResolveRandomCode(ClueTexts* clues) {
    const std::string& infoId = puzzle_.isRandomPassword;
    if (infoId.empty()) return;
    // Drawn now if the player has not read the clue yet, so the clue shows this number
    // when it is read later.
    const std::string text = clues ? clues->GetProcessedDescription(infoId) : std::string();
    if (text.empty()) {
        Log::Warning("未找到信息ID：" + infoId + " 或描述为空");
        return;
    }
    if (std::optional<std::string> number = FirstNumber(text)) {
        puzzle_.correctPassword = std::move(*number);
    } else {
        Log::Warning("信息 " + infoId + " 的描述中未找到数字");
    }
}

void PasswordPuzzleModel::BuildPages() {
    bank_ = BankCharacters(puzzle_.passwordBank);
    pages_.clear();
    std::string joined;
    for (const std::string& c : bank_)
        joined += c;
    digitPad_ = joined == DIGIT_PAD_BANK;
    if (digitPad_) {
        pages_.emplace_back(bank_.begin(), bank_.begin() + KEYS_PER_PAGE);
        return;
    }
    if (bank_.empty()) {
        Log::Warning("密码库 " + puzzle_.passwordBank + " 没有有效字符");
        pages_.emplace_back();
        return;
    }
    for (size_t start = 0; start < bank_.size(); start += KEYS_PER_PAGE) {
        const size_t end = std::min(bank_.size(), start + KEYS_PER_PAGE);
        pages_.emplace_back(bank_.begin() + static_cast<std::ptrdiff_t>(start),
                            bank_.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

const std::vector<std::string>& PasswordPuzzleModel::CurrentPage() const {
    static const std::vector<std::string> none;
    if (currentPageIndex_ < 0 || currentPageIndex_ >= PageCount()) return none;
    return pages_[static_cast<size_t>(currentPageIndex_)];
}

std::string PasswordPuzzleModel::PageInfo() const {
    return FormatText("{0}/{1}", currentPageIndex_ + 1, PageCount());
}

void PasswordPuzzleModel::NextPage() {
    if (pages_.empty()) return;
    currentPageIndex_ = (currentPageIndex_ + 1) % PageCount();
}

bool PasswordPuzzleModel::AddCharacter(std::string_view character) {
    const int limit = InputLimit();
    if (limit > 0 && Utf16Length(input_) >= static_cast<size_t>(limit)) return false;
    input_ += character;
    return true;
}

bool PasswordPuzzleModel::Delete() {
    if (input_.empty()) return false;
    // Back to the start of the last code point, never into the middle of one.
    size_t last = 0;
    for (size_t pos = 0; pos < input_.size();) {
        last = pos;
        DecodeUtf8(input_, pos);
    }
    input_.erase(last);
    return true;
}

PasswordVerdict PasswordPuzzleModel::Judge(std::string_view code) const {
    if (AnnouncesLength() && Utf16Length(code) != static_cast<size_t>(puzzle_.digitCount)) {
        return PasswordVerdict::Ignored;
    }
    return IsCorrect(code) ? PasswordVerdict::Right : PasswordVerdict::Wrong;
}

}  // namespace lantern
