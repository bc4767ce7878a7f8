#pragma once
// The calling thread's stack as text, one frame a line, innermost first: the function's
// demangled name (or the module and address where the symbol is not exported) and its
// offset.  Names come from the dynamic symbol table, so executables are linked with
// their symbols exported (-rdynamic); the program never runs an outside tool for them.
#include <string>
#include <string_view>

namespace lantern {

// Leaves out the frames above the caller whose function name starts with `dropLeading`
// (the logging calls themselves; counting them would not do, as the optimiser merges
// calls away).
std::string CaptureStackTrace(std::string_view dropLeading = {});

}  // namespace lantern
