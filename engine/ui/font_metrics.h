#pragma once
// How wide glyphs are, for laying out labels.  The SDL back end installs metrics read
// from the bundled font; without it (headless) an approximation of the same font is
// used: CJK and full-width characters one em wide, others a little over half.
namespace lantern {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of `cp` at font size `size` (canvas units).
    virtual float Advance(char32_t cp, float size, bool bold) const = 0;
    // Distance between baselines of consecutive lines, and the part above the baseline.
    virtual float LineHeight(float size) const = 0;
    virtual float Ascent(float size) const = 0;
};

// The metrics labels use.  Passing null restores the approximation.  Changing them
// makes every label lay out again.
const FontMetrics& ActiveFontMetrics();
void SetFontMetrics(const FontMetrics* metrics);
// Grows whenever the metrics change, so cached layouts can tell they are stale.
unsigned FontMetricsVersion();

// True for characters drawn one em wide (CJK ideographs, kana, full-width forms…).
bool IsWideCharacter(char32_t cp);

}  // namespace lantern
