// The game's entry point: argument parsing only.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    long frames = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atol(argv[++i]);
    }
    lantern::Log::Info("Lantern starting, " + std::to_string(frames) + " frames");
    return 0;
}
