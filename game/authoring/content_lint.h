#pragma once
// lantern-lint's checks over one content folder, as a library so that tests run them.
#include <filesystem>

#include "game/authoring/lint_report.h"

namespace lantern {

// Reads every table of `folder` the way the game reads it and checks them together.
// The content root (Storage) points at `folder` afterwards, since the picture lookups
// go through the game's resources.  The report comes back sorted.
LintReport LintContentFolder(const std::filesystem::path& folder);

}  // namespace lantern
