#pragma once
// AdaptiveUILayout: per-resolution touches to a UI root.  It holds a library of exact
// screen sizes; on a listed size it changes the root's scaler and moves or rescales
// chosen elements, on any other size it puts back what it found when it started.
// Panels made later (the settings panel) ask for the override that names their path
// with ApplyToDynamicTarget.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace lantern {

struct UIElementOverride {
    Ref<RectTransform> target;  // optional
    std::string targetPath;     // below the UI root; used when there is no target
    bool overrideScale = false;
    Vec3 scale{1, 1, 1};
    bool overrideAnchoredPosition = false;
    Vec2 anchoredPosition{0, 0};
};

// A reusable set of overrides that entries may point at.
struct ResolutionPreset {
    std::string presetName;
    bool overrideCanvasScaler = false;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    std::vector<UIElementOverride> elementOverrides;
};

struct ResolutionEntry {
    std::string comment;
    int width = 0;  // screen pixels
    int height = 0;
    // With a valid preset index the preset's scaling and overrides replace these.
    bool usePreset = false;
    int presetIndex = 0;
    bool overrideCanvasScaler = false;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    std::vector<UIElementOverride> elementOverrides;
};

class AdaptiveUILayout : public Component {
public:
    // ---- Configuration
    std::vector<ResolutionPreset> presets;
    std::vector<ResolutionEntry> resolutionEntries;

    // The first entry of the screen's exact size, or the defaults when none matches.
    void ApplyCurrentResolution();
    void ApplyEntry(const ResolutionEntry& entry);
    void RestoreAllDefaults();
    // The override's element: its target, else the UI element at its path (warned
    // about when nothing is there), else none.
    RectTransform* GetResolvedTarget(const UIElementOverride& uiOverride) const;
    const std::vector<UIElementOverride>& GetEffectiveOverrides(const ResolutionEntry& entry) const;
    // Applies the current size's override for the element at this path, made after start.
    void ApplyToDynamicTarget(std::string_view targetPath);

protected:
    void Awake() override { scaler_ = GetComponent<CanvasScaler>(); }
    void Start() override;
    void Update() override;

private:
    struct Remembered {
        Ref<RectTransform> element;
        Vec3 scale;
        Vec2 anchoredPosition;
    };

    // The preset an entry stands for, or null when it uses its own fields.
    const ResolutionPreset* PresetOf(const ResolutionEntry& entry) const;
    const ResolutionEntry* EntryForScreen() const;
    RectTransform* ElementAt(std::string_view path) const;
    void RememberDefaults();
    static void ApplyOverride(const UIElementOverride& uiOverride, RectTransform* element);

    Ref<CanvasScaler> scaler_;
    bool hasDefaults_ = false;
    Vec2 defaultReferenceResolution{1920, 1080};
    float defaultMatch = 0;
    CanvasScaler::ScaleMode defaultScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    std::vector<Remembered> defaults_;  // the distinct elements the library names
    int appliedWidth_ = -1;
    int appliedHeight_ = -1;
};

}  // namespace lantern
