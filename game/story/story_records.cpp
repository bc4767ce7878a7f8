/*
 * Packs the filled option slots without gaps: with only Option1 and Option3 present, Option3 gets
 * index 1.
 */
#include "game/story/story_records.h"

namespace lantern {

std::vector<const OptionData*> EventRow::GetOptions() const {
    std::vector<const OptionData*> options;
    for (const HeapOptional<OptionData>* slot :
         {&Option1, &Option2, &Option3, &Option4, &Option5}) {
        if (slot->has_value()) options.push_back(&**slot);
    }
    return options;
}

}  // namespace lantern
