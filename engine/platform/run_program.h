#pragma once
// Runs a program to its end and reports how it ended: a tool's helper (Graphviz's `dot`
// drawing a graph).  The program is found on PATH and started directly with an argument
// vector, never through a shell, so no argument can turn into a command.  Its output and
// errors go where this program's go.
#include <string>
#include <vector>

namespace lantern {

struct ProgramRun {
    bool started = false;  // false: not on PATH, or it could not be started (see error)
    int exitStatus = -1;   // its exit status; -1 when it was killed by a signal
    std::string error;
    bool Succeeded() const { return started && exitStatus == 0; }
};

// `environment` adds "NAME=value" entries to this program's environment (replacing
// those of the same names) for the program run.
ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {});

// Whether a program of this name is on PATH (a name with a '/' is taken as a path).
bool ProgramOnPath(const std::string& name);

// The program `name` in the folder of this program's own file, when it is there and can be
// run; empty otherwise.  For a program that hands over to a sibling built beside it.
std::string SiblingProgram(const std::string& name);

// Replaces this process with `arguments[0]` (a path, not looked up on PATH), run with the
// rest as its arguments.  Returns only when that failed, with the reason.
std::string ReplaceProcess(const std::vector<std::string>& arguments);

}  // namespace lantern
