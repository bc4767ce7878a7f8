/*
 * Drives the log viewer without a real window: lines written through Log are captured into a list
 * in memory, written to a file by a running viewer and turned into rows by the console window. The
 * list, the file and the shown state are static, so the fixture resets them around each test and
 * installs the capture again. Log calls on the test's thread reach the list and the file at once,
 * while the console's labels and lines from other threads need a frame, which is why Frames comes
 * before those checks. Input goes in as raised keys, clicks and pointer events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/app_lifecycle.h"
#include "engine/core/node.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/input.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/storage.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/rect_transform.h"
#include "game/services/log_console_window.h"
#include "game/services/log_viewer.h"
#include "support/headless_fixture.h"

namespace lantern {
namespace {

// A viewer over a data folder of the test's own, so "Logs" beside it is the test's too.
class LogViewerTest : public testing::HeadlessTest {
protected:
    // The reset clears what an earlier test left in the static state. The data folder is set
    // before any viewer starts, since the log file's folder is derived from it, and the capture is
    // installed without a viewer so that tests can log before making one.
    void SetUp() override {
        HeadlessTest::SetUp();
        LogViewer::ResetForTests();
        Storage::SetDataDir(DataDir() / "data");
        LogViewer::InstallCapture();
    }
    void TearDown() override {
        LogViewer::ResetForTests();
        HeadlessTest::TearDown();
    }

    // The node is inactive while the component is added, so both fields hold the test's values
    // before activation starts the viewer. Set afterwards, they would come too late for the choice
    // made at the start.
    LogViewer* MakeViewer(bool showOnStart = true, bool consoleByDefault = true) {
        Node* node = MakeNode("LogViewer");
        node->SetActive(false);
        auto* viewer = node->AddComponent<LogViewer>();
        viewer->showOnStart = showOnStart;
        viewer->consoleByDefault = consoleByDefault;
        node->SetActive(true);
        return viewer;
    }

    // Reads the file from disk again on each call, so it sees what has really been written so far.
    // A file that cannot be opened gives an empty list.
    static std::vector<std::string> FileLines() {
        std::ifstream file(LogViewer::LogFilePath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    std::string CountText() { return LabelText("LogViewer/LogConsole/Window/Buttons/Count"); }
};

TEST_F(LogViewerTest, KeepsTheNewest500InViewAndEveryLineInTheFile) {
    MakeViewer();
    ASSERT_FALSE(LogViewer::LogFilePath().empty());
    EXPECT_EQ(LogViewer::LogFilePath().parent_path(), DataDir() / "Logs");
    for (int i = 1; i <= 501; ++i)
        Log::Info("line " + std::to_string(i));
    ASSERT_EQ(LogViewer::Logs().size(), 500u);
    EXPECT_EQ(LogViewer::Logs().front().message, "line 2");
    EXPECT_EQ(LogViewer::Logs().back().message, "line 501");
    Frames(1);
    EXPECT_EQ(CountText(), "共 500 条日志");

    std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 502u);  // the start line and all 501
    EXPECT_TRUE(lines[0].starts_with("=== Log started at "));
    EXPECT_TRUE(lines[1].ends_with("] [Log] line 1")) << lines[1];
    EXPECT_TRUE(lines[501].ends_with("] [Log] line 501"));
    // "[HH:mm:ss.fff] "
    ASSERT_GE(lines[1].size(), 15u);
    // For example, "[21:07:09.123] " is 15 characters long, with the first colon at 3, the point
    // at 9 and the closing bracket at 13.
    EXPECT_EQ(lines[1][0], '[');
    EXPECT_EQ(lines[1][3], ':');
    EXPECT_EQ(lines[1][9], '.');
    EXPECT_EQ(lines[1][13], ']');
}

// An error gets the trace of the place that logged it, an exception keeps the trace it was given,
// and a warning has none.
TEST_F(LogViewerTest, AnErrorCarriesItsStackTraceIntoViewFileAndClipboard) {
    MakeViewer();
    Log::Warning("rain");
    Log::Error("炸了");
    Log::Exception("uncaught", "at Somewhere()");
    ASSERT_EQ(LogViewer::Logs().size(), 3u);
    const LogEntry& error = LogViewer::Logs()[1];
    // The trace is the writer's own stack, starting at the writer (this test, whose
    // function has no exported name): the logging calls are left out, the runner is named.
    EXPECT_TRUE(error.stackTrace.starts_with("at lantern_tests [")) << error.stackTrace;
    EXPECT_EQ(error.stackTrace.find("lantern::Log::"), std::string::npos);
    EXPECT_NE(error.stackTrace.find("testing::Test::Run()"), std::string::npos);

    std::vector<std::string> lines = FileLines();
    // The start, the warning, the error and its trace (one line per frame), the exception
    // and its trace.
    const auto traceLines = 1 + std::count(error.stackTrace.begin(), error.stackTrace.end(), '\n');
    // A trace of four frames has three line breaks and takes four lines: with the start, the
    // warning and the error before it and the exception's two lines after it, that makes 3 + 4 + 2
    // = 9.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(3 + traceLines + 2));
    EXPECT_TRUE(lines[1].ends_with("] [Warning] rain"));
    EXPECT_TRUE(lines[2].ends_with("] [Error] 炸了"));
    EXPECT_TRUE(lines[3].starts_with("StackTrace: at "));
    EXPECT_TRUE(lines.back() == "StackTrace: at Somewhere()");
    EXPECT_TRUE(lines[lines.size() - 2].ends_with("] [Error] uncaught"));

    // The console: the warning in yellow, the error in red with grey trace lines.
    std::vector<LogConsoleWindow::Row> rows =
        LogConsoleWindow::BuildRows(LogConsoleWindow::LineWidth());
    // The warning, the error, at least one frame of its trace, the exception and its trace make
    // five; a longer trace only adds rows in the middle.
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0].color, (Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(rows[1].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(rows[2].text.starts_with("    at "));
    EXPECT_EQ(rows[2].color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(rows.back().text, "    at Somewhere()");

    Frames(1);
    ASSERT_TRUE(Click("LogViewer/LogConsole/Window/Buttons/CopyAll"));
    const std::string copied = Clipboard::GetText();
    const std::string& t = LogViewer::Logs()[0].time;
    // The copied form has the time and the message but not the level, which the file does write.
    // Trace lines are indented by four spaces, and the last line ends with a line break too.
    EXPECT_TRUE(copied.starts_with("[" + t + "] rain\n["));
    EXPECT_NE(copied.find("] 炸了\n    at "), std::string::npos);
    EXPECT_TRUE(copied.ends_with("] uncaught\n    at Somewhere()\n"));
}

TEST_F(LogViewerTest, TheToggleKeyHidesAndShowsTheConsole) {
    MakeViewer(true);
    Frames(1);
    Node* console = Find("LogViewer/LogConsole");
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->ActiveInHierarchy());
    EXPECT_TRUE(Find("LogViewer/LogConsole/Window/Title/Text")
                    ->GetComponent<Label>()
                    ->ShowsText("日志控制台 (F1 隐藏)"));
    // The console starts shown, so three presses go hidden, shown, hidden. It ends hidden, which
    // lets the other key below prove that it does not open it.
    for (bool shown : {false, true, false}) {
        Input::RaiseKeyDown({"F1"});
        Frames(1);
        EXPECT_EQ(LogViewer::ShowWindow(), shown);
        EXPECT_EQ(console->ActiveInHierarchy(), shown);
    }
    // Another key does nothing.
    Input::RaiseKeyDown({"F2"});
    Frames(1);
    EXPECT_FALSE(LogViewer::ShowWindow());
}

TEST_F(LogViewerTest, TheToggleKeyOpensTheConsoleOnlyWhereTheSettingOrTheBuildAllowsIt) {
    // An installed game has it off by default, so a player cannot read a lock's code in
    // it; the setting turns it on there, or off in a development build.
    enum Setting { NONE, NUMBER_1, NUMBER_0, TEXT_ON, TEXT_OFF, TEXT_OTHER };
    // With no setting the default decides. The number 1 or the text "on" opens against a default
    // of false, 0 or "off" keeps it shut against a default of true, and any other text, like
    // "maybe", falls back to the default.
    const struct {
        bool byDefault;
        Setting setting;
        bool opens;
    } cases[] = {
        {true, NONE, true},         {false, NONE, false},     {false, NUMBER_1, true},
        {true, NUMBER_0, false},    {false, TEXT_ON, true},   {true, TEXT_OFF, false},
        {false, TEXT_OTHER, false}, {true, TEXT_OTHER, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "default " << c.byDefault << ", setting " << c.setting);
        // The setting outlives the viewer, so a value from the previous case would otherwise still
        // count in the cases that set none.
        SettingsStore::DeleteKey(LogViewer::DEVELOPER_CONSOLE_SETTING);
        // The comparison is stored as a number: true becomes 1 and false becomes 0.
        if (c.setting == NUMBER_1 || c.setting == NUMBER_0)
            SettingsStore::SetFloat(LogViewer::DEVELOPER_CONSOLE_SETTING, c.setting == NUMBER_1);
        if (c.setting == TEXT_ON)
            SettingsStore::SetString(LogViewer::DEVELOPER_CONSOLE_SETTING, "on");
        if (c.setting == TEXT_OFF)
            SettingsStore::SetString(LogViewer::DEVELOPER_CONSOLE_SETTING, "off");
        if (c.setting == TEXT_OTHER)
            SettingsStore::SetString(LogViewer::DEVELOPER_CONSOLE_SETTING, "maybe");
        // Shown at start only where it may open at all.
        LogViewer* viewer = MakeViewer(/*showOnStart=*/true, c.byDefault);
        Frames(1);
        EXPECT_EQ(LogViewer::ShowWindow(), c.opens);
        EXPECT_EQ(Find("LogViewer/LogConsole")->ActiveInHierarchy(), c.opens);
        // Hidden first, so that the key press is an attempt to open. In the cases that allow it
        // the console comes back; in the others it stays hidden.
        LogViewer::SetShowWindow(false);
        Input::RaiseKeyDown({"F1"});
        Frames(1);
        EXPECT_EQ(LogViewer::ShowWindow(), c.opens);
        EXPECT_EQ(Find("LogViewer/LogConsole")->ActiveInHierarchy(), c.opens);
        // The next case needs a viewer that starts afresh. The frame lets the destruction take
        // effect before the static state is reset, and the capture, which ends with the viewer, is
        // then installed again.
        viewer->GetNode()->Destroy();
        Frames(1);
        LogViewer::ResetForTests();
        LogViewer::InstallCapture();
    }
    // An open console always closes, whatever the setting became meanwhile.
    MakeViewer(true, true);
    Frames(1);
    ASSERT_TRUE(LogViewer::ShowWindow());
    // The setting now forbids opening, but the press finds the console open. If the check came
    // before the closing, it would be stuck on the screen.
    SettingsStore::SetFloat(LogViewer::DEVELOPER_CONSOLE_SETTING, 0);
    Input::RaiseKeyDown({"F1"});
    Frames(1);
    EXPECT_FALSE(LogViewer::ShowWindow());
}

TEST_F(LogViewerTest, ALineWiderThanTheWindowIsCutAtItsEdgeAndKeptWholeElsewhere) {
    MakeViewer();
    // Narrow digits and wide letters together, 400 of them after the prefix, so the line overruns
    // by its measured width. The prefix is at the front, where the cut leaves it, and is used
    // below to find the label.
    const std::string longLine = "锁的密码是" + std::string(300, '7') + std::string(100, 'W');
    Log::Info(longLine);
    Log::Info("short");
    Frames(1);
    const float width = LogConsoleWindow::LineWidth();
    std::vector<Label*> shown;
    for (int i = 0; i < LogConsoleWindow::VisibleLineCount(); ++i) {
        Node* node = Find("LogViewer/LogConsole/Window/Lines/Line" + std::to_string(i));
        ASSERT_NE(node, nullptr);
        shown.push_back(node->GetComponent<Label>());
    }
    auto cut = std::find_if(shown.begin(), shown.end(), [](Label* l) {
        return l->text().find("锁的密码是") != std::string::npos;
    });
    ASSERT_NE(cut, shown.end());
    EXPECT_TRUE((*cut)->text().ends_with("…")) << (*cut)->text();
    // Sizes are in bytes and the ellipsis takes three in UTF-8, so the cut must have removed more
    // than it added.
    EXPECT_LT((*cut)->text().size(), longLine.size());
    for (Label* label : shown) {
        // The drawn text and the label's own rectangle are measured apart, since text can be wider
        // than the rectangle that holds it.
        EXPECT_LE(label->TextSize().x, width) << label->text();
        EXPECT_LE(label->GetComponent<RectTransform>()->Size().x, width);
    }
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](Label* l) { return l->text().ends_with("] short"); }));
    // What the lines draw is also held inside the window by the area's clip.
    EXPECT_NE(Find("LogViewer/LogConsole/Window/Lines")->GetComponent<RectClip>(), nullptr);

    // The short line came last, so the long one is the last but one, both in the list and in the
    // file.
    EXPECT_EQ(LogViewer::Logs()[LogViewer::Logs().size() - 2].message, longLine);
    EXPECT_TRUE(FileLines()[FileLines().size() - 2].ends_with("] [Log] " + longLine));
    LogViewer::CopyAllToClipboard();
    EXPECT_NE(Clipboard::GetText().find("] " + longLine + "\n"), std::string::npos);
}

TEST_F(LogViewerTest, TheRowsAreBuiltOnlyWhenLinesArriveOrTheListIsCleared) {
    MakeViewer();
    Log::Info("one");
    Frames(1);
    auto* console = Find("LogViewer")->GetComponent<LogConsoleWindow>();
    ASSERT_NE(console, nullptr);
    // The start has its own builds, so later counts are compared with this one and not with zero.
    const int builds = console->RowBuilds();
    Frames(30);
    EXPECT_EQ(console->RowBuilds(), builds) << "an idle console builds nothing";
    Log::Info("two");
    Log::Info("three");
    Frames(1);
    // Two lines within one frame cost a single build.
    EXPECT_EQ(console->RowBuilds(), builds + 1);
    EXPECT_EQ(CountText(), "共 3 条日志");
    Frames(10);
    EXPECT_EQ(console->RowBuilds(), builds + 1);
    // Hidden, it builds nothing; shown again, once.
    LogViewer::SetShowWindow(false);
    for (int i = 0; i < 5; ++i) {
        Log::Info("while hidden");
        Frames(1);
    }
    EXPECT_EQ(console->RowBuilds(), builds + 1);
    LogViewer::SetShowWindow(true);
    Frames(3);
    // The five lines logged while hidden are taken up by one build, and the two further frames add
    // none. The count is then 3 + 5 = 8.
    EXPECT_EQ(console->RowBuilds(), builds + 2);
    EXPECT_EQ(CountText(), "共 8 条日志");
    ASSERT_TRUE(Click("LogViewer/LogConsole/Window/Buttons/Clear"));
    Frames(2);
    // Clearing changes what is shown just as a new line does, so it costs one build as well.
    EXPECT_EQ(console->RowBuilds(), builds + 3);
    EXPECT_EQ(CountText(), "共 0 条日志");
}

TEST_F(LogViewerTest, ClearingEmptiesTheConsoleButNotTheFile) {
    MakeViewer();
    Log::Info("one");
    Log::Info("two");
    Frames(1);
    EXPECT_EQ(CountText(), "共 2 条日志");
    ASSERT_TRUE(Click("LogViewer/LogConsole/Window/Buttons/Clear"));
    Frames(1);
    EXPECT_TRUE(LogViewer::Logs().empty());
    EXPECT_EQ(CountText(), "共 0 条日志");
    // The start line and the two messages. Clearing empties the list alone, so the next line makes
    // one entry in memory but a fourth line in the file.
    EXPECT_EQ(FileLines().size(), 3u);
    Log::Info("three");
    EXPECT_EQ(LogViewer::Logs().size(), 1u);
    EXPECT_EQ(FileLines().size(), 4u);
}

TEST_F(LogViewerTest, AFolderThatCannotBeMadeKeepsTheLinesInMemoryOnly) {
    // A plain file where the folder should be.
    { std::ofstream(DataDir() / "Logs") << "in the way"; }
    // The viewer tries to open its file as it starts. The failure becomes an error entry in the
    // list instead of stopping the viewer, and later lines are still kept.
    MakeViewer();
    EXPECT_TRUE(LogViewer::LogFilePath().empty());
    EXPECT_FALSE(LogViewer::WritesToFile());
    ASSERT_FALSE(LogViewer::Logs().empty());
    EXPECT_TRUE(LogViewer::Logs().back().message.starts_with("无法初始化日志文件: "));
    EXPECT_EQ(LogViewer::Logs().back().type, LogLevel::Error);
    Log::Info("still kept");
    EXPECT_EQ(LogViewer::Logs().back().message, "still kept");
}

TEST_F(LogViewerTest, LinesBeforeAnyViewerAreKeptButNotWrittenAndWorkerLinesWaitForAFrame) {
    Log::Info("early");
    EXPECT_EQ(LogViewer::Logs().size(), 1u);
    MakeViewer();
    // The early line stays in memory and is not written afterwards: the file begins with the
    // viewer.
    EXPECT_EQ(FileLines().size(), 1u);  // only the start line

    std::thread worker([] { Log::Warning("from the ad thread"); });
    // Joining first proves the point: the warning has been logged by now, yet the list still ends
    // with the early line. The next frame, on the main thread, moves it into the list and the
    // file.
    worker.join();
    EXPECT_EQ(LogViewer::Logs().back().message, "early");
    Frames(1);
    EXPECT_EQ(LogViewer::Logs().back().message, "from the ad thread");
    EXPECT_TRUE(FileLines().back().ends_with("[Warning] from the ad thread"));
}

TEST_F(LogViewerTest, DestroyingTheViewerEndsTheFileAndTheCapture) {
    LogViewer* viewer = MakeViewer();
    // Taken before the viewer goes, as the file is read again by this path once it is closed.
    const auto path = LogViewer::LogFilePath();
    viewer->GetNode()->Destroy();
    // The destruction takes effect in this frame, so the line logged next finds no capture and
    // must not follow the closing line.
    Frames(1);
    Log::Info("after");
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("=== Log ended at "), std::string::npos);
    EXPECT_EQ(text.str().find("after"), std::string::npos);
    EXPECT_FALSE(LogViewer::IsCapturing());
}

// Every way out of the program announces its end: the file gets the lines other threads
// wrote up to then, and its closing line last.  The background keeps it open.
TEST_F(LogViewerTest, TheProgramsEndClosesTheFileAfterTheLastLinesAndTheBackgroundDoesNot) {
    MakeViewer();
    const auto path = LogViewer::LogFilePath();
    // No frame runs after this, so the line is still waiting when the announcements come; they
    // have to bring it in themselves, or it would be lost.
    std::thread([] { Log::Warning("from the save writer"); }).join();
    AppLifecycle::Announce(LifecycleMoment::EnteringBackground);
    EXPECT_TRUE(LogViewer::WritesToFile());
    AppLifecycle::Announce(LifecycleMoment::Exiting);
    EXPECT_FALSE(LogViewer::WritesToFile());
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    // The last three lines show the order: the worker's warning, the note about the background,
    // then the closing line. The warning stands before the note, so it was taken in no later than
    // the first announcement.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(lines[lines.size() - 3].ends_with("[Warning] from the save writer"));
    EXPECT_TRUE(
        lines[lines.size() - 2].ends_with("In the background: the work in flight is finished"));
    EXPECT_TRUE(lines.back().starts_with("=== Log ended at ")) << lines.back();
}

TEST_F(LogViewerTest, AnotherProgramStartedInTheSameSecondWritesAFileOfItsOwn) {
    MakeViewer();
    // Held as a value, so it still names the first file after the reset below.
    const auto first = LogViewer::LogFilePath();
    Log::Info("first program");
    // The same process stands for a second program here: its state starts again.
    LogViewer::ResetForTests();
    LogViewer::InstallCapture();
    MakeViewer();
    const auto second = LogViewer::LogFilePath();
    Log::Info("second program");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), second.parent_path());
    // Had the second start reused the first file, the first program's lines would be counted here
    // too.
    EXPECT_EQ(FileLines().size(), 2u);  // its start line and its own line only
    EXPECT_TRUE(FileLines().back().ends_with("second program"));
}

TEST_F(LogViewerTest, TheTitleStripDragsTheWindowAndTheWheelScrolls) {
    MakeViewer();
    for (int i = 0; i < 100; ++i)
        Log::Info("line " + std::to_string(i));
    Frames(1);
    // The strip is the top 20 pixels of the window at (20, 20).
    PointerRouter::PointerDown({100, 30});
    PointerRouter::PointerMove({400, 230});
    PointerRouter::PointerUp({400, 230});
    // The window moves by the pointer's own path: from (100, 30) to (400, 230) is 300 across and
    // 200 down, which takes the corner from (20, 20) to (320, 220).
    EXPECT_EQ(LogViewer::WindowRect().x, 320);
    EXPECT_EQ(LogViewer::WindowRect().y, 220);
    Frames(1);

    const int newest = LogViewer::ScrollPosition();
    // The position is the index of the top visible line, so at the newest end it is the count of
    // lines less those that fit.
    EXPECT_EQ(newest, 100 - LogConsoleWindow::VisibleLineCount());
    PointerRouter::Scroll({500, 400}, 2);  // towards older lines
    Frames(1);
    // Three lines for each wheel step: 2 steps go back 6 lines.
    EXPECT_EQ(LogViewer::ScrollPosition(), newest - 6);
    Log::Info("new");  // scrolled up: the view stays put
    Frames(1);
    EXPECT_EQ(LogViewer::ScrollPosition(), newest - 6);
    // Ten steps would be 30 lines, but only 7 are left below: the 6 scrolled back and the new one.
    // The position stops at the end.
    PointerRouter::Scroll({500, 400}, -10);
    Frames(1);
    EXPECT_EQ(LogViewer::ScrollPosition(), newest + 1);  // back at the newest line
}

}  // namespace
}  // namespace lantern
