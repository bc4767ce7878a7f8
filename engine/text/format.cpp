#include "engine/text/format.h"

#include "engine/core/log.h"

namespace lantern::detail {

void ReportFormatFailure(std::string_view pattern, std::string_view reason) {
    Log::Warning("Malformed text pattern \"" + std::string(pattern) + "\": " + std::string(reason));
}

}  // namespace lantern::detail
