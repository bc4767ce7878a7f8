// Stands for a file of game/ or app/ that includes one header, named by the build
// (layers.cmake): an engine header must compile, a back-end header must stop the build.
#include LANTERN_PROBE_HEADER

int LanternLayerProbe() {
    return 0;
}
