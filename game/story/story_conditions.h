#pragma once
// The tests the story makes against the player's belongings: the condition of a
// branch option and the prerequisites of an event.  A missing belongings manager
// makes its test fail.
#include <string_view>

#include "game/story/story_records.h"

namespace lantern {
class SessionPartners;
}

namespace lantern {

// One condition of a branch option; the type is compared exactly ("Info", "Tool",
// "Role"), any other type fails with a warning.  The belongings asked are the
// session's `partners`.
// A plain text converts: CheckSingleCondition("Tool", id).
bool CheckSingleCondition(const SessionPartners& partners, const ConditionTypeName& conditionType,
                          std::string_view id);
// Every id of the option holds, tested in order up to the first that fails.
bool CheckCondition(const SessionPartners& partners, const OptionData& option);
// Every prerequisite id of the event holds; each is routed by its prefix ("role",
// "Tool", "Inf", ignoring letter case), and an id without one may be any belonging.
bool CheckEventPrerequisites(const SessionPartners& partners, const EventRow& event);

}  // namespace lantern
