#pragma once
// The calling thread's stack as text, one frame a line, innermost first: the function's
// demangled name (or the module and address where the symbol is not exported) and its
// offset.  Names come from the dynamic symbol table, so executables are linked with
// their symbols exported (-rdynamic); the program never runs an outside tool for them.
#include <string>

namespace lantern {

// `skip` frames above the caller are left out (the logging calls themselves).
std::string CaptureStackTrace(int skip = 0);

}  // namespace lantern
