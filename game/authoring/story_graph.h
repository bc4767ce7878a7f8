#pragma once
// The story as a Graphviz graph (lantern-lint --graph): events, outcomes and endings,
// code locks and deduction boards as nodes; options as labelled edges (a roll's success
// and failure apart, a condition branch's two ways drawn apart from them), the jumps,
// post events and solved puzzles of outcomes, prerequisites as dotted edges of their
// own; what no play reaches from the opening is marked.  With a lantern-sim report each
// node carries how many runs reached it and each death site how many died there.
#include <string>

#include "game/authoring/lint_content.h"
#include "game/authoring/sim_report.h"

namespace lantern {

struct StoryGraphOptions {
    // A lantern-sim report over the same story (--coverage), or null.
    const SimReport* coverage = nullptr;
    // The font family of every label: the bundled Noto Sans CJK, so that the Chinese
    // text is drawn with the glyphs the game draws it with.
    std::string fontName = "Noto Sans CJK SC";
};

// The DOT text of the story of `content` (read by LoadLintContent).
std::string StoryGraphDot(const LintContent& content, const StoryGraphOptions& options);

// Renders a DOT file with Graphviz's `dot` into `format` ("svg" or "png"), with the fonts
// of `fontFolder` (the content's Fonts/) made known to it, so that its labels are laid
// out and drawn with the bundled font.  False, with `error` set, when dot is not
// installed or fails.
bool RenderStoryGraph(const std::string& dotFile, const std::string& format,
                      const std::string& outputFile, const std::string& fontFolder,
                      std::string& error);

}  // namespace lantern
