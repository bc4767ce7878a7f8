// RenderStoryGraph (story_graph.h): Graphviz's dot with the bundled font.  dot finds
// fonts through fontconfig, which knows only the system's; a small configuration of its
// own adds the content's Fonts/ folder (and keeps fontconfig's cache beside it), so the
// Chinese labels are measured and drawn with Noto Sans CJK even on a machine with no
// Chinese font installed.
#include <unistd.h>

#include <filesystem>

#include "engine/platform/run_program.h"
#include "engine/storage/atomic_write.h"
#include "engine/storage/file_queries.h"
#include "game/authoring/story_graph.h"

namespace lantern {
namespace {

std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool RenderStoryGraph(const std::string& dotFile, const std::string& format,
                      const std::string& outputFile, const std::string& fontFolder,
                      std::string& error) {
    if (format != "svg" && format != "png") {
        error = "the graph is rendered as svg or png, not " + format;
        return false;
    }
    if (!ProgramOnPath("dot")) {
        error = "Graphviz's dot is not installed (the DOT file " + dotFile +
                " is written; apt-get install graphviz renders it)";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path fonts = std::filesystem::temp_directory_path(ec) /
                                        ("lantern-graph-fonts-" + std::to_string(getpid()));
    std::vector<std::string> environment;
    if (!ec && EnsureFolder(fonts)) {
        const std::string config =
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
            "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n  <dir>" +
            XmlEscaped(std::filesystem::absolute(fontFolder, ec).string()) +
            "</dir>\n  <cachedir>" + XmlEscaped(fonts.string()) + "</cachedir>\n</fontconfig>\n";
        if (AtomicWrite(fonts / "fonts.conf", config).ok)
            environment.push_back("FONTCONFIG_FILE=" + (fonts / "fonts.conf").string());
    }
    const ProgramRun run =
        RunProgram({"dot", "-T" + format, "-o", outputFile, dotFile}, environment);
    std::filesystem::remove_all(fonts, ec);
    if (!run.started) {
        error = run.error;
        return false;
    }
    if (run.exitStatus != 0) {
        error = "dot failed (exit status " + std::to_string(run.exitStatus) + ")";
        return false;
    }
    return true;
}

}  // namespace lantern
