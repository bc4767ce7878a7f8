#pragma once

namespace lantern {

// The two ways the story words chances and effects; saved as its number.
enum class GameplayMode { Classic = 0, Modern = 1 };

}  // namespace lantern
