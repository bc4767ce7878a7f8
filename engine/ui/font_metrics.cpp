/*
 * Gives label layout its glyph widths and line heights through one shared pointer, which starts at
 * the built-in approximation and is never null. Installing metrics swaps the pointer and raises
 * the version. The object is not owned here, so it must live for as long as it is installed.
 */
#include "engine/ui/font_metrics.h"

namespace lantern {

namespace {
// Noto Sans CJK's vertical metrics, per em.
constexpr float kAscent = 1.16f;
constexpr float kLineHeight = 1.448f;

class ApproximateMetrics : public FontMetrics {
public:
    // At size 20 a wide character advances 20, a space 4.48 and any other 11, or 11.6 in bold;
    // bold changes only that last case.
    float Advance(char32_t cp, float size, bool bold) const override {
        if (cp == U'\n') return 0;
        if (IsWideCharacter(cp)) return size;
        if (cp == U' ') return size * 0.224f;
        return size * (bold ? 0.58f : 0.55f);
    }
    float LineHeight(float size) const override { return size * kLineHeight; }
    float Ascent(float size) const override { return size * kAscent; }
};

const ApproximateMetrics kApproximate;
const FontMetrics* active = &kApproximate;
unsigned version = 1;
}  // namespace

const FontMetrics& ActiveFontMetrics() {
    return *active;
}

void SetFontMetrics(const FontMetrics* metrics) {
    active = metrics ? metrics : &kApproximate;
    // Raised even when the same metrics are set again, so cached layouts count as stale then too.
    ++version;
}

unsigned FontMetricsVersion() {
    return version;
}

bool IsWideCharacter(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD) ||
           (cp >= 0x2018 && cp <= 0x201D) || cp == 0x2026 || cp == 0x2014;
}

}  // namespace lantern
