#include "game/reading/ending_gallery.h"

#include "game/reading/id_set_file.h"

namespace lantern {
namespace {

IdSetFile& File() {
    // Per thread, as the engine is.
    static thread_local IdSetFile file(EndingGallery::FILE_NAME);
    return file;
}

}  // namespace

void EndingGallery::Record(std::string_view deathId) {
    File().Add(deathId);
}

bool EndingGallery::IsReached(std::string_view deathId) {
    return File().Contains(deathId);
}

}  // namespace lantern
