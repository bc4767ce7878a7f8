/*
 * Orders two UTF-8 texts by ICU's language-neutral root collation, with plain byte order deciding
 * whatever the collator cannot.
 */
#include "engine/text/collation.h"

// The web build has no ICU: collation_web.cpp asks the browser's collator.
#ifndef __EMSCRIPTEN__
#include <unicode/coll.h>
#include <unicode/locid.h>

#include <memory>
#include <string>

#include "engine/core/log.h"

namespace lantern {
namespace {

const icu::Collator* RootCollator() {
    // Built once, on the first comparison; a failure is kept as null too, so the warning is logged
    // once and creation is not retried.
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(
            icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            Log::Warning(std::string("ICU root collator unavailable, texts sort by bytes: ") +
                         u_errorName(status));
            made.reset();
        }
        return made;
    }();
    return collator.get();
}

}  // namespace

bool CollationLess(std::string_view a, std::string_view b) {
    if (const icu::Collator* collator = RootCollator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult order = collator->compareUTF8(
            icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        // Ties go to the bytes, so only identical texts are equivalent: "é" as C3 A9 and as 65 CC
        // 81 collate equal, and the second sorts first.
        if (U_SUCCESS(status) && order != UCOL_EQUAL) return order == UCOL_LESS;
    }
    return a < b;
}

}  // namespace lantern

#endif  // __EMSCRIPTEN__
