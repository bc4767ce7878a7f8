#include "game/services/log_console_window.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/services/log_viewer.h"

namespace lantern {

namespace {
constexpr Color TRACE_COLOR{0.5f, 0.5f, 0.5f, 1};
constexpr Color WINDOW_COLOR{0.08f, 0.08f, 0.1f, 0.9f};
constexpr Color TITLE_COLOR{0.22f, 0.22f, 0.26f, 1};
constexpr float PADDING = 6;
constexpr float BUTTON_WIDTH = 96;
constexpr float LINE_INSET = 4;  // each side of a line inside the scroll area

constexpr const char* ELLIPSIS = "…";

// The part of `text` that fits in `width` at the console's font size, with "…" after it
// when the rest was cut.  The measure stops at the edge, so a line of megabytes costs no
// more than one that just fits.  Markup is measured as text, which only cuts earlier;
// the area's clip holds whatever a tag makes larger.
std::string FittedToWidth(const std::string& text, float width) {
    const FontMetrics& metrics = ActiveFontMetrics();
    const float size = LogConsoleWindow::FONT_SIZE;
    const float room = width - metrics.Advance(U'…', size, false);
    float used = 0;
    std::size_t fits = 0;  // bytes that fit before the "…"
    for (std::size_t pos = 0; pos < text.size();) {
        used += metrics.Advance(DecodeUtf8(text, pos), size, false);
        if (used > width) return text.substr(0, fits) + ELLIPSIS;
        if (used <= room) fits = pos;
    }
    return text;
}

Button* MakeButton(Node* parent, const char* name, const char* text, float x) {
    Button* button = ui::CreateButton(parent, name, text, LogConsoleWindow::FONT_SIZE);
    // The button is 24 high in a row of 30, so the offset of half the padding leaves 3 pixels
    // above and below it.
    button->GetComponent<RectTransform>()->Place(
        {0, 1}, {x, -PADDING / 2}, {BUTTON_WIDTH, LogConsoleWindow::BUTTON_ROW_HEIGHT - PADDING});
    button->GetComponent<RectTransform>()->pivot = {0, 1};
    return button;
}
}  // namespace

std::vector<LogConsoleWindow::Row> LogConsoleWindow::BuildRows(float width) {
    std::vector<Row> rows;
    for (const LogEntry& entry : LogViewer::Logs()) {
        rows.push_back({FittedToWidth("[" + entry.time + "] " + entry.message, width),
                        LogConsoleColor(entry.type)});
        if (!ShowsStackTrace(entry.type)) continue;
        // The trace, one frame a line, indented by four spaces.
        std::size_t start = 0;
        do {
            std::size_t end = entry.stackTrace.find('\n', start);
            std::string frame = entry.stackTrace.substr(start, end - start);
            rows.push_back({FittedToWidth("    " + frame, width), TRACE_COLOR});
            start = end == std::string::npos ? end : end + 1;
        } while (start != std::string::npos);
    }
    return rows;
}

float LogConsoleWindow::LineWidth() {
    return LogViewer::WindowRect().width - 2 * PADDING - 2 * LINE_INSET;
}

int LogConsoleWindow::VisibleLineCount() {
    // With the starting height of 400 this is 400 - 20 - 30 - 6 = 344, which holds 19 whole lines
    // of 18. A window too low for one line still counts as one.
    const float area = LogViewer::WindowRect().height - TITLE_HEIGHT - BUTTON_ROW_HEIGHT - PADDING;
    return std::max(1, static_cast<int>(area / LINE_HEIGHT));
}

void LogConsoleWindow::ScrollBy(int lines) {
    // Starts from the position the last Refresh wrote back, so it is already within range. The
    // setter stops it at 0 and Refresh stops it at the last full page.
    LogViewer::SetScrollPosition(LogViewer::ScrollPosition() + lines);
    // Scrolling towards older lines lets go of the newest; reaching it again follows it.
    followNewest_ = false;
    Refresh();
}

void LogConsoleWindow::Awake() {
    Build();
}

void LogConsoleWindow::Build() {
    // Screen pixels, whatever the game's canvases scale to.
    Node* canvas = ui::CreateCanvas(GetNode(), "LogConsole", SORTING_ORDER);
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1;
    canvas_ = canvas;

    Image* window = ui::CreateImage(canvas, "Window", WINDOW_COLOR);
    window_ = window->GetNode();
    auto* windowRect = window->GetComponent<RectTransform>();
    windowRect->Place({0, 0}, {0, 0}, {0, 0});

    Image* title = ui::CreateImage(window->GetNode(), "Title", TITLE_COLOR);
    auto* titleRect = title->GetComponent<RectTransform>();
    titleRect->anchorMin = {0, 0};
    titleRect->anchorMax = {1, 0};
    titleRect->pivot = {0.5f, 0};
    titleRect->anchoredPosition = {0, 0};
    titleRect->sizeDelta = {0, TITLE_HEIGHT};
    title->GetNode()->AddComponent<LogConsoleDragHandle>();
    Label* titleText =
        ui::CreateLabel(title->GetNode(), "Text", LogViewer::WINDOW_TITLE, FONT_SIZE);
    titleText->alignment = TextAlignment::Center;
    titleText->raycastTarget = false;
    titleText->GetComponent<RectTransform>()->StretchToParent();

    // The lines: a faint panel that takes the wheel.
    Image* area = ui::CreateImage(window->GetNode(), "Lines", {0, 0, 0, 0.25f});
    auto* areaRect = area->GetComponent<RectTransform>();
    areaRect->anchorMin = {0, 0};
    areaRect->anchorMax = {1, 1};
    areaRect->pivot = {0, 0};
    areaRect->anchoredPosition = {PADDING, TITLE_HEIGHT + PADDING / 2};
    areaRect->sizeDelta = {-2 * PADDING, -(TITLE_HEIGHT + BUTTON_ROW_HEIGHT + PADDING)};
    area->GetNode()->AddComponent<LogConsoleScrollArea>()->window = this;
    area->GetNode()->AddComponent<RectClip>();
    const int lineCount = VisibleLineCount();
    for (int i = 0; i < lineCount; ++i) {
        Label* line = ui::CreateLabel(area->GetNode(), "Line" + std::to_string(i), "", FONT_SIZE);
        line->wordWrap = false;
        line->raycastTarget = false;
        auto* lineRect = line->GetComponent<RectTransform>();
        lineRect->anchorMin = {0, 0};
        lineRect->anchorMax = {1, 0};
        lineRect->pivot = {0, 0};
        lineRect->anchoredPosition = {LINE_INSET, i * LINE_HEIGHT};
        lineRect->sizeDelta = {-2 * LINE_INSET, LINE_HEIGHT};
        lines_.emplace_back(line);
    }

    Node* bar = ui::CreateRect(window->GetNode(), "Buttons");
    auto* barRect = bar->GetComponent<RectTransform>();
    barRect->anchorMin = {0, 1};
    barRect->anchorMax = {1, 1};
    barRect->pivot = {0.5f, 1};
    barRect->anchoredPosition = {0, 0};
    barRect->sizeDelta = {-2 * PADDING, BUTTON_ROW_HEIGHT};
    MakeButton(bar, "Clear", "清空日志", 0)->AddListener(*this, [] { LogViewer::ClearLogs(); });
    MakeButton(bar, "CopyAll", "复制全部", BUTTON_WIDTH + PADDING)->AddListener(*this, [] {
        LogViewer::CopyAllToClipboard();
    });
    Label* count = ui::CreateLabel(bar, "Count", "", FONT_SIZE);
    count->alignment = TextAlignment::Right;
    count->raycastTarget = false;
    count->GetComponent<RectTransform>()->StretchToParent();
    count_ = count;
    Refresh();
}

void LogConsoleWindow::Update() {
    Refresh();
}

void LogConsoleWindow::Refresh() {
    Node* canvas = canvas_.Get();
    if (!canvas) return;
    const bool show = LogViewer::ShowWindow();
    if (canvas->ActiveSelf() != show) canvas->SetActive(show);
    if (!show) return;
    // Lines logged by other threads arrive without a frame of their own to show them.
    if (Runtime* runtime = Runtime::Current()) runtime->RequestNextFrame();
    const Rect rect = LogViewer::WindowRect();
    if (auto* windowRect = window_.Get() ? window_->GetComponent<RectTransform>() : nullptr) {
        windowRect->anchoredPosition = {rect.x, rect.y};
        windowRect->sizeDelta = {rect.width, rect.height};
    }
    // Every frame the window is open asks this; the rows are built again only when the
    // entries, the width or the font's measures changed, so an idle console costs no
    // text work.
    const float width = LineWidth();
    if (LogViewer::Version() != rowsVersion_ || width != rowsWidth_ ||
        FontMetricsVersion() != rowsMetrics_) {
        rows_ = BuildRows(width);
        rowsVersion_ = LogViewer::Version();
        rowsWidth_ = width;
        rowsMetrics_ = FontMetricsVersion();
        ++rowBuilds_;
        shownFirst_ = -1;
        if (Label* count = count_.Get())
            count->SetText(FormatText("共 {0} 条日志", static_cast<int>(LogViewer::Logs().size())));
    }
    const int visible = static_cast<int>(lines_.size());
    const int last = std::max(0, static_cast<int>(rows_.size()) - visible);
    int first = followNewest_ ? last : std::clamp(LogViewer::ScrollPosition(), 0, last);
    if (first == last) followNewest_ = true;
    LogViewer::SetScrollPosition(first);
    if (first != shownFirst_) ShowLines(first);
}

void LogConsoleWindow::ShowLines(int first) {
    shownFirst_ = first;
    static const Row EMPTY{{}, {1, 1, 1, 1}};
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Label* line = lines_[i].Get();
        if (!line) continue;
        const std::size_t index = static_cast<std::size_t>(first) + i;
        const Row& row = index < rows_.size() ? rows_[index] : EMPTY;
        if (line->text() != row.text) line->SetText(row.text);
        line->color = row.color;
    }
}

void LogConsoleDragHandle::OnPointerDown(const PointerEventData&) {
    startRect_ = LogViewer::WindowRect();
}

void LogConsoleDragHandle::OnDrag(const PointerEventData& event) {
    // Pointer points are on the drawing surface; the window is kept in screen pixels.
    const float toScreen = 1.0f / Screen::SurfaceScale();
    // Each event starts from the rectangle at the press and adds the whole distance since then, so
    // rounding does not build up. At a surface scale of 2, a drag of 30 points moves the window 15
    // pixels.
    Rect rect = startRect_;
    rect.x += (event.position.x - event.pressPosition.x) * toScreen;
    rect.y += (event.position.y - event.pressPosition.y) * toScreen;
    LogViewer::SetWindowRect(rect);
}

void LogConsoleScrollArea::OnScroll(const PointerEventData&, float lines) {
    // Three rows for each wheel line, rounded to whole rows; a positive wheel value goes towards
    // older lines, so 1 becomes -3.
    if (LogConsoleWindow* console = window.Get())
        console->ScrollBy(-static_cast<int>(std::lround(lines * 3)));
}

}  // namespace lantern
