#pragma once
// The wall clock's local time as text, for what the player or a tester reads: a save's
// time, the name a damaged file is kept under.
#include <string>

namespace lantern {

// Local time now in strftime's `pattern` ("%Y-%m-%d %H:%M:%S"); empty when the text
// would not fit 63 bytes.
std::string LocalTimeText(const char* pattern);

}  // namespace lantern
