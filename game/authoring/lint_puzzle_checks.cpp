// The puzzles' tables: code locks that can be opened, deduction rules whose cards and
// events exist, questions with a right answer.
#include <algorithm>

#include "engine/text/utf.h"
#include "engine/text/white_space.h"
#include "game/authoring/lint_checks.h"

namespace lantern {
namespace {

// Splits text into code points, so a key outside ASCII counts as one character although it takes
// several bytes. With skipSpace a bank may be written "A B C" and still give three keys.
std::vector<char32_t> Characters(std::string_view text, bool skipSpace) {
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = DecodeUtf8(text, pos);
        if (!skipSpace || !IsWhiteSpace(c)) out.push_back(c);
    }
    return out;
}

std::string Utf8Of(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

// A random code is the first run of digits of the clue's text once its {N} is drawn:
// N digits (1 … 9), so nothing may come before it or touch it.
template <typename Fits>
void CheckRandomCode(const LintContent& c, const LintTable& table, int row,
                     const PasswordPuzzleData& lock, const std::vector<char32_t>& bank, Fits fits,
                     LintReport& report) {
    // Messages about the clue point at this field. The one about the bank points at passwordBank,
    // since that is where the row would have to change.
    const int line = table.LineOf(row, {"isRandomPassword"});
    // Despite its name the field is no flag: it holds the id of the information item whose text
    // shows the code.
    const std::string& clue = lock.isRandomPassword;
    const InfoItem* item = nullptr;
    // Testing `!item` first keeps the earliest matching row, the one the game uses when an id is
    // repeated.
    for (const InfoItem& info : c.infos.rows)
        if (!item && info.id == clue) item = &info;
    if (!item) {
        report.Error(table.file, line, lock.id,
                     "isRandomPassword " + clue + " is no information item");
        return;
    }
    const std::string& text = item->description;
    std::size_t at = std::string::npos;
    // Finds the first {N}: in "Code {4}" `at` becomes 5. "{0}" and "{10}" do not match. Comparing
    // single bytes works in UTF-8 text because ASCII bytes do not occur inside longer sequences.
    for (std::size_t i = 0; i + 2 < text.size() && at == std::string::npos; ++i)
        if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}')
            at = i;
    if (at == std::string::npos) {
        report.Error(table.file, line, lock.id, "clue " + clue + " has no {N} number to draw");
        return;
    }
    const auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    // In "Room 7: {4}" the first run of digits would be the 7, and in "{4}5" the run would be five
    // digits long. Digits further on are harmless, since the run has ended by then.
    if (std::any_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), isDigit) ||
        (at + 3 < text.size() && isDigit(text[at + 3])))
        report.Error(table.file, line, lock.id,
                     "clue " + clue + " has digits next to or before its {N} number");
    const std::size_t digits = static_cast<std::size_t>(text[at + 1] - '0');
    // `fits` comes from CheckCodeLocks, so drawn and fixed codes obey the same length rule.
    if (!fits(digits))
        report.Error(table.file, line, lock.id,
                     "clue " + clue + " draws " + std::to_string(digits) +
                         " digits, digitCount is " + std::to_string(lock.digitCount));
    // Any digit can be drawn, so one missing key can make a code impossible to type. The loop
    // stops at the first gap to give one error per lock. An empty bank is reported here as well as
    // by the caller.
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
        if (std::find(bank.begin(), bank.end(), digit) == bank.end()) {
            report.Error(table.file, table.LineOf(row, {"passwordBank"}), lock.id,
                         "random code needs every digit 0-9 in the bank");
            break;
        }
    }
}

// Checks each lock for its id, its target event, its keys and finally its code. The order matters
// for the last two: the bank is decoded once and then used to judge whether the code can be typed.
void CheckCodeLocks(const LintContent& c, LintReport& report) {
    const LintTable& table = c.passwordTable;
    IdSet seen;
    for (std::size_t i = 0; i < c.passwords.rows.size(); ++i) {
        const PasswordPuzzleData& lock = c.passwords.rows[i];
        const int row = c.passwords.NodeOf(i);
        auto line = [&](std::string_view key) { return table.LineOf(row, {key}); };
        // Rows without an id stay out of `seen`, so several of them are each reported as lacking
        // an id and not as repeats. Their other fields are still checked.
        if (lock.id.empty())
            report.Error(table.file, table.LineOf(row), "-", "row without id");
        else if (!seen.insert(lock.id).second)
            report.Error(table.file, line("id"), lock.id,
                         "id repeated; the lock loads the first row of an id, never this one");
        // A lock without a target is a warning, while one that names an unknown event is an error.
        if (lock.correctEvent.empty())
            report.Warning(table.file, line("id"), lock.id,
                           "no correctEvent: the opened lock leads nowhere");
        else if (!c.IsEvent(lock.correctEvent))
            report.Error(table.file, line("correctEvent"), lock.id,
                         "correctEvent " + lock.correctEvent + " is no event");
        // White space is dropped from the bank here but kept in the code below, so a space in a
        // fixed code has no key to match.
        const std::vector<char32_t> bank = Characters(lock.passwordBank, true);
        if (bank.empty())
            report.Error(table.file, line("passwordBank"), lock.id,
                         "passwordBank has no keys: the lock can never open");
        // The field stops at digitCount characters, and an announced length is enforced
        // when the code is confirmed, so a code of another length can never be entered.
        auto fits = [&](std::size_t length) {
            // A negative digitCount turns into a huge number here, but the result is not used
            // then, as the next test already returns true.
            const auto count = static_cast<std::size_t>(lock.digitCount);
            // Zero or less sets no limit. With digitCount 4, a code of five does not fit, and a
            // code of three fits only while showDigitCount is off.
            return lock.digitCount <= 0 ||
                   (length <= count && (!lock.showDigitCount || length == count));
        };
        // A lock with a random code ignores correctPassword here, so that field is checked just
        // for fixed codes.
        if (!lock.isRandomPassword.empty()) {
            CheckRandomCode(c, table, row, lock, bank, fits, report);
        } else {
            const std::vector<char32_t> code = Characters(lock.correctPassword, false);
            std::string missing;
            // A character is added each time it occurs: code "AXX" with bank "AB" lists "XX" in
            // the message.
            for (char32_t ch : code)
                if (std::find(bank.begin(), bank.end(), ch) == bank.end()) missing += Utf8Of(ch);
            // The chain gives one error per code, the most basic first: empty, then not typable,
            // then a wrong length. The typing test is skipped for an empty bank, which is already
            // reported and would otherwise list the whole code again.
            if (code.empty())
                report.Error(table.file, line("correctPassword"), lock.id,
                             "fixed code empty: the lock can never open");
            else if (!bank.empty() && !missing.empty())
                report.Error(table.file, line("correctPassword"), lock.id,
                             "code " + lock.correctPassword + " cannot be typed: " + missing +
                                 " not in the bank");
            else if (!fits(code.size()))
                report.Error(table.file, line("digitCount"), lock.id,
                             "code " + lock.correctPassword + " does not fit digitCount " +
                                 std::to_string(lock.digitCount) + ": the lock can never open");
        }
        CheckUnknownKeys<PasswordPuzzleData>(table, row, lock.id, report);
    }
}

void CheckRules(const LintContent& c, LintReport& report) {
    const LintTable& table = c.inferenceDataTable;
    for (std::size_t i = 0; i < c.rules.rows.size(); ++i) {
        const InferenceRow& rule = c.rules.rows[i];
        const int row = c.rules.NodeOf(i);
        // Pairs each field name with a pointer to its value, so one loop checks three links and
        // names the right field in the message. Empty links pass.
        for (auto [key, id] :
             {std::pair<std::string_view, const std::string*>{"Clue_A_ID", &rule.Clue_A_ID},
              {"Clue_B_ID", &rule.Clue_B_ID},
              {"Result_Clue_ID", &rule.Result_Clue_ID}}) {
            if (!id->empty() && !c.clueIds.contains(*id))
                report.Error(table.file, table.LineOf(row, {key}), rule.Logic_ID,
                             std::string(key) + " " + *id + " is no row of InferenceInfo.json");
        }
        // Event_Action has two meanings. For a rule with a selection it names a question, so it is
        // held against the events only when the rule ends a chain without asking anything.
        if (rule.Is_End_Node && !rule.Has_Selection && !rule.Event_Action.empty() &&
            !c.IsEvent(rule.Event_Action))
            report.Error(table.file, table.LineOf(row, {"Event_Action"}), rule.Logic_ID,
                         "Event_Action " + rule.Event_Action + " is no event");
        // The question is matched to the answers through their EventId, and a single right answer
        // is enough.
        if (rule.Has_Selection) {
            bool right = false;
            for (const InferenceOptionRow& answer : c.answers.rows)
                right = right || (answer.EventId == rule.Event_Action && answer.IsCorrect);
            if (!right)
                report.Error(
                    table.file, table.LineOf(row, {"Has_Selection"}), rule.Logic_ID,
                    "question " +
                        (rule.Event_Action.empty() ? std::string("(empty)") : rule.Event_Action) +
                        " has no right answer in InferenceOptions.json");
        }
        CheckUnknownKeys<InferenceRow>(table, row, rule.Logic_ID, report);
    }
}

// Looks at the link from the other side: CheckRules wants a right answer for each question, while
// this wants a question for each answer. The feedback table follows in the second half.
void CheckAnswers(const LintContent& c, LintReport& report) {
    const LintTable& table = c.inferenceOptionsTable;
    for (std::size_t i = 0; i < c.answers.rows.size(); ++i) {
        const InferenceOptionRow& answer = c.answers.rows[i];
        const int row = c.answers.NodeOf(i);
        if (!answer.ResultClueId.empty() && !c.clueIds.contains(answer.ResultClueId))
            report.Error(
                table.file, table.LineOf(row, {"ResultClueId"}), answer.ChoiceId,
                "ResultClueId " + answer.ResultClueId + " is no row of InferenceInfo.json");
        if (!answer.EventAction.empty() && !c.IsEvent(answer.EventAction))
            report.Error(table.file, table.LineOf(row, {"EventAction"}), answer.ChoiceId,
                         "EventAction " + answer.EventAction + " is no event");
        bool asked = false;
        // A rule counts only if Has_Selection is set. One that merely has the same text in
        // Event_Action names an event and asks nothing.
        for (const InferenceRow& rule : c.rules.rows)
            asked = asked || (rule.Has_Selection && rule.Event_Action == answer.EventId);
        if (!asked)
            report.Warning(table.file, table.LineOf(row, {"EventId"}), answer.ChoiceId,
                           "answers question " + answer.EventId + ", which no rule asks");
    }
    const LintTable& feedback = c.inferenceFeedbackTable;
    for (std::size_t i = 0; i < c.feedbacks.rows.size(); ++i) {
        // Here `row` is the parsed row, not a node index as in the loop above, so the node is
        // looked up again for each message.
        const InferenceFeedbackRow& row = c.feedbacks.rows[i];
        if (!c.ruleGroups.contains(row.Logic_Group_ID))
            report.Warning(feedback.file,
                           feedback.LineOf(c.feedbacks.NodeOf(i), {"Logic_Group_ID"}),
                           row.Logic_Group_ID, "penalty of a deduction puzzle that has no rules");
        // A penalty of 0 passes; the two feedback checks are independent, so one row can get both
        // warnings.
        if (row.Default_Penalty < 0)
            report.Warning(feedback.file,
                           feedback.LineOf(c.feedbacks.NodeOf(i), {"Default_Penalty"}),
                           row.Logic_Group_ID,
                           "Default_Penalty " + std::to_string(row.Default_Penalty) +
                               " is negative; a penalty is the heart points a mistake costs");
    }
}

}  // namespace

// The three checks share no state besides the report, so their order affects nothing but the order
// of the messages.
void CheckPuzzleTables(const LintContent& c, LintReport& report) {
    CheckCodeLocks(c, report);
    CheckRules(c, report);
    CheckAnswers(c, report);
}

}  // namespace lantern
