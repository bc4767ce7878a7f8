#pragma once
// The one way the game writes a file.  The bytes go to a temporary file beside the
// target, are flushed to the disk, and the temporary file is renamed over the target;
// then the folder is flushed so the rename itself survives a power cut.  A crash or a
// failure at any step leaves either the old file or the new one, never half a file.
#include <filesystem>
#include <string>
#include <string_view>

namespace lantern {

struct WriteResult {
    bool ok = false;
    std::string error;  // what failed and why (with the system's error text); empty when ok
};

// Replaces target with bytes.  On failure the old file is untouched, no temporary file
// is left behind and the reason is returned, never thrown; the caller logs it.  The one
// thing logged here is a folder that refuses to be flushed after the rename: the new file
// is complete by then, so that counts as written.  The target's folder must exist.
WriteResult AtomicWrite(const std::filesystem::path& target, std::string_view bytes);

// Removes the temporary files that writers killed in the middle of a write left in
// `folder` (those of processes no longer running); returns how many went.
int SweepStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace lantern
