#pragma once
// The four tables of the deduction puzzles: the rules that join two clues
// ("Data/InferenceData"), the clue cards ("Data/InferenceInfo"), the penalty of each
// puzzle ("Data/InferenceFeedback") and the answers of its questions
// ("Data/InferenceOptions").  Rows keep table order; lookups take the first match.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/json_fields.h"

namespace lantern {

struct InferenceRow {
    std::string Logic_ID;
    std::string Logic_Group_ID;
    bool Has_Selection = false;  // a match asks a question before it yields its clue
    bool Is_End_Node = false;
    std::string Pre_Text;  // the question
    std::string Clue_A_ID;
    std::string Clue_B_ID;
    std::string Result_Clue_ID;
    // The event reported when the rule ends the puzzle; for a question also the key of
    // its answers.
    std::string Event_Action;
    int32_t Cost_HP = 0;  // carried with the row, unused
};

template <>
struct JsonFields<InferenceRow> {
    static constexpr auto fields = std::tuple{
        Field("Logic_ID", &InferenceRow::Logic_ID),
        Field("Logic_Group_ID", &InferenceRow::Logic_Group_ID),
        Field("Has_Selection", &InferenceRow::Has_Selection),
        Field("Is_End_Node", &InferenceRow::Is_End_Node),
        Field("Pre_Text", &InferenceRow::Pre_Text),
        Field("Clue_A_ID", &InferenceRow::Clue_A_ID),
        Field("Clue_B_ID", &InferenceRow::Clue_B_ID),
        Field("Result_Clue_ID", &InferenceRow::Result_Clue_ID),
        Field("Event_Action", &InferenceRow::Event_Action),
        Field("Cost_HP", &InferenceRow::Cost_HP),
    };
};

struct InferenceInfoRow {
    std::string Inf_ID;
    std::string Logic_Content;  // the card's text
    bool Is_Pic_Node = false;
    bool Is_First_Node = false;  // on the board from the start, when a rule mentions it
    bool Is_Wrong_Node = false;
    bool Is_Inferred_Node = false;
    // How many successful combinations the card takes part in; 1 or less means one.
    int32_t Consume_Count = 0;
};

template <>
struct JsonFields<InferenceInfoRow> {
    static constexpr auto fields = std::tuple{
        Field("Inf_ID", &InferenceInfoRow::Inf_ID),
        Field("Logic_Content", &InferenceInfoRow::Logic_Content),
        Field("Is_Pic_Node", &InferenceInfoRow::Is_Pic_Node),
        Field("Is_First_Node", &InferenceInfoRow::Is_First_Node),
        Field("Is_Wrong_Node", &InferenceInfoRow::Is_Wrong_Node),
        Field("Is_Inferred_Node", &InferenceInfoRow::Is_Inferred_Node),
        Field("Consume_Count", &InferenceInfoRow::Consume_Count),
    };
};

struct InferenceFeedbackRow {
    std::string Logic_Group_ID;
    int32_t Group_Type = 0;
    int32_t Default_Penalty = 0;  // HP lost per rejected pair or wrong answer
    std::string Default_Fail_Feedback;
};

template <>
struct JsonFields<InferenceFeedbackRow> {
    static constexpr auto fields = std::tuple{
        Field("Logic_Group_ID", &InferenceFeedbackRow::Logic_Group_ID),
        Field("Group_Type", &InferenceFeedbackRow::Group_Type),
        Field("Default_Penalty", &InferenceFeedbackRow::Default_Penalty),
        Field("Default_Fail_Feedback", &InferenceFeedbackRow::Default_Fail_Feedback),
    };
};

struct InferenceOptionRow {
    std::string EventId;  // the question answered: the asking rule's Event_Action
    std::string ChoiceId;
    std::string ChoiceText;
    bool IsCorrect = false;
    std::string ResultClueId;  // empty: the rule's Result_Clue_ID
    std::string EventAction;   // empty: the rule's Event_Action
    std::string EndText;
    std::string HideIf;
};

template <>
struct JsonFields<InferenceOptionRow> {
    static constexpr auto fields = std::tuple{
        Field("EventId", &InferenceOptionRow::EventId),
        Field("ChoiceId", &InferenceOptionRow::ChoiceId),
        Field("ChoiceText", &InferenceOptionRow::ChoiceText),
        Field("IsCorrect", &InferenceOptionRow::IsCorrect),
        Field("ResultClueId", &InferenceOptionRow::ResultClueId),
        Field("EventAction", &InferenceOptionRow::EventAction),
        Field("EndText", &InferenceOptionRow::EndText),
        Field("HideIf", &InferenceOptionRow::HideIf),
    };
};

// Where the four tables are read from; the panel's settings.
struct InferenceTablePaths {
    std::string inferenceDataPath = "Data/InferenceData";
    std::string inferenceInfoPath = "Data/InferenceInfo";
    std::string inferenceFeedbackPath = "Data/InferenceFeedback";
    std::string inferenceOptionsPath = "Data/InferenceOptions";
};

struct InferenceTables {
    std::vector<InferenceRow> allRules;
    std::vector<InferenceInfoRow> allInfos;
    std::vector<InferenceFeedbackRow> allFeedbacks;
    std::vector<InferenceOptionRow> allOptions;

    const InferenceInfoRow* FindInfo(std::string_view id) const;
    // The penalty of a puzzle: its first penalty row's, 0 without one.
    int32_t PenaltyOf(std::string_view logicGroupId) const;
    // The answers of a question, in table order.
    std::vector<const InferenceOptionRow*> OptionsFor(std::string_view eventId) const;
};

// Reads the four tables.  A missing or unreadable table reads as empty; an unreadable
// one is also logged, since an author's typo would otherwise look like an empty puzzle.
InferenceTables LoadInferenceTables(const InferenceTablePaths& paths = {});

}  // namespace lantern
