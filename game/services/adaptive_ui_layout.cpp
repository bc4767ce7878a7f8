/*
 * Matches the screen's exact pixel size against a list of entries and writes that entry's scaler
 * settings and element overrides, or the remembered starting values when none matches. Start
 * captures those values before the first apply, and Update applies again whenever the size differs
 * from the one last handled. Entries may borrow a preset, so scaler and override choices go
 * through the same preset lookup. Elements built after start are served separately, by path,
 * through ApplyToDynamicTarget.
 */
#include "game/services/adaptive_ui_layout.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/platform/screen.h"

namespace lantern {

void AdaptiveUILayout::Start() {
    // Remembered here rather than on waking: the library is filled in after the
    // component is added, and the first frame is when the root's layout is settled.
    RememberDefaults();
    // Must follow the capture above; in the other order the overridden values would be remembered
    // as the defaults.
    ApplyCurrentResolution();
}

void AdaptiveUILayout::Update() {
    // The root covers the screen, so its size changes exactly when the screen's does.
    if (Screen::Width() != appliedWidth_ || Screen::Height() != appliedHeight_)
        ApplyCurrentResolution();
}

void AdaptiveUILayout::RememberDefaults() {
    // Looks again in case the scaler was added after this component woke.
    if (!scaler_) scaler_ = GetComponent<CanvasScaler>();
    if (CanvasScaler* scaler = scaler_.Get()) {
        defaultReferenceResolution = scaler->referenceResolution;
        defaultMatch = scaler->matchWidthOrHeight;
        defaultScaleMode = scaler->uiScaleMode;
    }
    defaults_.clear();
    for (const ResolutionEntry& entry : resolutionEntries) {
        for (const UIElementOverride& uiOverride : GetEffectiveOverrides(entry)) {
            RectTransform* element = GetResolvedTarget(uiOverride);
            if (!element) continue;
            // Several entries may name the same element; it is kept once, so restoring writes each
            // element a single time.
            bool known = std::any_of(defaults_.begin(), defaults_.end(), [&](const Remembered& r) {
                return r.element.Get() == element;
            });
            if (known) continue;
            defaults_.push_back(
                {element, element->GetNode()->localScale, element->anchoredPosition});
        }
    }
    hasDefaults_ = true;
}

const ResolutionPreset* AdaptiveUILayout::PresetOf(const ResolutionEntry& entry) const {
    // With two presets, indexes 0 and 1 are valid; -1 or 2 makes the entry use its own fields
    // instead of reading out of bounds.
    if (!entry.usePreset || entry.presetIndex < 0 ||
        entry.presetIndex >= static_cast<int>(presets.size()))
        return nullptr;
    return &presets[static_cast<std::size_t>(entry.presetIndex)];
}

const std::vector<UIElementOverride>& AdaptiveUILayout::GetEffectiveOverrides(
    const ResolutionEntry& entry) const {
    const ResolutionPreset* preset = PresetOf(entry);
    // The reference points into the preset or the entry itself, so it must not be kept across
    // changes to those lists.
    return preset ? preset->elementOverrides : entry.elementOverrides;
}

const ResolutionEntry* AdaptiveUILayout::EntryForScreen() const {
    for (const ResolutionEntry& entry : resolutionEntries) {
        // Both dimensions must be equal: an entry for 1920 x 1080 does not match 1920 x 1200. Of
        // duplicate entries, the first wins.
        if (entry.width == Screen::Width() && entry.height == Screen::Height()) return &entry;
    }
    return nullptr;
}

void AdaptiveUILayout::ApplyCurrentResolution() {
    // Recorded even when no entry matches, otherwise Update would restore the defaults on every
    // frame.
    appliedWidth_ = Screen::Width();
    appliedHeight_ = Screen::Height();
    if (const ResolutionEntry* entry = EntryForScreen())
        ApplyEntry(*entry);
    else
        RestoreAllDefaults();
}

void AdaptiveUILayout::ApplyEntry(const ResolutionEntry& entry) {
    const ResolutionPreset* preset = PresetOf(entry);
    const bool overrideScaler = preset ? preset->overrideCanvasScaler : entry.overrideCanvasScaler;
    CanvasScaler* scaler = scaler_.Get();
    if (overrideScaler && scaler) {
        // An overriding entry switches the scale mode too, whatever mode was remembered;
        // RestoreAllDefaults puts the old one back.
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution =
            preset ? preset->referenceResolution : entry.referenceResolution;
        scaler->matchWidthOrHeight = preset ? preset->matchWidthOrHeight : entry.matchWidthOrHeight;
    }
    for (const UIElementOverride& uiOverride : GetEffectiveOverrides(entry))
        ApplyOverride(uiOverride, GetResolvedTarget(uiOverride));
}

void AdaptiveUILayout::ApplyOverride(const UIElementOverride& uiOverride, RectTransform* element) {
    // Unresolved targets arrive here as null, which lets callers pass lookup results straight in.
    if (!element) return;
    if (uiOverride.overrideScale) element->GetNode()->localScale = uiOverride.scale;
    if (uiOverride.overrideAnchoredPosition)
        element->anchoredPosition = uiOverride.anchoredPosition;
}

void AdaptiveUILayout::RestoreAllDefaults() {
    if (!hasDefaults_) return;  // nothing was remembered yet, so nothing was changed
    if (CanvasScaler* scaler = scaler_.Get()) {
        scaler->uiScaleMode = defaultScaleMode;
        scaler->referenceResolution = defaultReferenceResolution;
        scaler->matchWidthOrHeight = defaultMatch;
    }
    for (const Remembered& r : defaults_) {
        // References that no longer yield an element are skipped.
        if (RectTransform* element = r.element.Get()) {
            element->GetNode()->localScale = r.scale;
            element->anchoredPosition = r.anchoredPosition;
        }
    }
}

RectTransform* AdaptiveUILayout::ElementAt(std::string_view path) const {
    Node* found = GetNode()->Find(path);
    return found ? found->GetComponent<RectTransform>() : nullptr;
}

RectTransform* AdaptiveUILayout::GetResolvedTarget(const UIElementOverride& uiOverride) const {
    if (RectTransform* target = uiOverride.target.Get()) return target;
    if (uiOverride.targetPath.empty()) return nullptr;
    Node* found = GetNode()->Find(uiOverride.targetPath);
    if (!found) {
        Log::Warning("AdaptiveUILayout: 未找到路径 '" + uiOverride.targetPath +
                     "' 下的物体，已跳过");
        return nullptr;
    }
    return found->GetComponent<RectTransform>();
}

void AdaptiveUILayout::ApplyToDynamicTarget(std::string_view targetPath) {
    if (targetPath.empty()) return;
    const ResolutionEntry* entry = EntryForScreen();
    if (!entry) return;
    for (const UIElementOverride& uiOverride : GetEffectiveOverrides(*entry)) {
        // Overrides with a live target are passed over, and the path is compared as exact text, so
        // the caller must spell it as the entry does.
        if (uiOverride.target || uiOverride.targetPath != targetPath) continue;
        // ElementAt looks up without a warning; if nothing is there, ApplyOverride ignores the
        // null.
        ApplyOverride(uiOverride, ElementAt(targetPath));
        return;  // the first one that names it
    }
}

}  // namespace lantern
