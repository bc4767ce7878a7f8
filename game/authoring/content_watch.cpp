/*
 * Carries a changed content file from the folder watch to the log: Update hands each reported path
 * to HandleChange, which drops paths that are no tables, reads the text, offers a story table to
 * the running session and then has the lint checks look at the folder. A story table that is
 * refused ends the path early, before the lint step. The watch and the count of handled changes
 * live in the component, which hangs under the persistent root.
 */
#include "game/authoring/content_watch.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/authoring/content_lint.h"
#include "game/authoring/lint_json_places.h"
#include "game/story/game_session.h"
#include "game/story/story_table_reload.h"

namespace lantern {
namespace {

constexpr const char* PREFIX = "live reload: ";

// Paths are relative to the content root, use forward slashes and compare by exact case:
// "Data/events.json" passes, "Data/notes.txt" does not.
bool IsTableFile(const std::string& file) {
    return file.ends_with(".json") && (file.starts_with("Data/") || file.starts_with("Scenes/"));
}

// Where a text that the game's reader refused goes wrong: the first fault of a strict
// JSON scan, with its line and column, or, for JSON of another shape than the table's,
// the reader's own words at the first line.
std::string PlaceOfFault(const std::string& file, const std::string& text,
                         const std::string& readerError) {
    // The scan and the line index must both run over this same view, because the error offset of
    // one is looked up in the other. Dropping the three-byte mark from both keeps it out of the
    // first line's column numbers.
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    JsonPlaces places;
    if (places.Scan(body)) return file + ":1: not read by the game: " + readerError;
    const LineIndex lines(body);
    return file + ":" + std::to_string(lines.Line(places.ErrorOffset())) + ":" +
           std::to_string(lines.Column(places.ErrorOffset())) +
           ": does not parse: " + places.ErrorText();
}

}  // namespace

// A second call returns the watcher that is already there, and its `kind` is then ignored. Null
// also comes back, without a log line, when no Runtime is current.
ContentWatcher* ContentWatcher::CreateProcessWide(FolderWatchKind kind) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    if (auto* existing = runtime->PersistentRoot()->GetComponentInChildren<ContentWatcher>())
        return existing;
    const std::filesystem::path root = Storage::ContentRoot();
    // Opened before the node is added, so a failure leaves no idle component under the persistent
    // root.
    std::unique_ptr<FolderWatch> watch = FolderWatch::Open(root, {"Data", "Scenes"}, kind);
    if (!watch) {
        Log::Error(std::string(PREFIX) + "cannot watch " + root.string() +
                   " (no Data/ or Scenes/ folder to watch)");
        return nullptr;
    }
    Log::Info(std::string(PREFIX) + "watching the tables of " + root.string() + " (" +
              watch->Method() + ")");
    auto* watcher =
        runtime->PersistentRoot()->AddChild("ContentWatcher")->AddComponent<ContentWatcher>();
    watcher->watch_ = std::move(watch);
    return watcher;
}

void ContentWatcher::Update() {
    if (!watch_) return;
    for (const std::string& file : watch_->TakeChanges())
        HandleChange(file);
}

void ContentWatcher::HandleChange(const std::string& file) {
    if (!IsTableFile(file)) return;
    const std::optional<std::string> text = Resources::LoadText(file);
    if (!text) return;  // renamed away again, or removed: nothing to read
    // Counted before the table is read, so a refused table counts as handled, while an ignored or
    // vanished file does not.
    ++handled_;
    StoryTable table;
    if (StoryTableOfFile(file, table)) {
        std::string error;
        Runtime* runtime = Runtime::Current();
        GameSession* session = runtime ? GameSession::Of(runtime->SceneRoot()) : nullptr;
        switch (ReloadStoryTable(session, table, *text, error)) {
            case StoryTableReload::Broken:
                Log::Error(std::string(PREFIX) + PlaceOfFault(file, *text, error) +
                           "; the game keeps the rows it had");
                // Leaving here skips the lint run, which keeps a broken table to this single
                // error.
                return;
            case StoryTableReload::Replaced: {
                std::string rows;
                // Replaced has to mean that a session exists, since its event count is read here.
                // For another story table `rows` stays empty and the message carries no count.
                if (table == StoryTable::Events)
                    rows = ": " + std::to_string(session->Events().CurrentSheetEvents().size()) +
                           " events";
                Log::Info(std::string(PREFIX) + file + " read again" + rows +
                          "; the next visit shows the new rows");
                break;
            }
            case StoryTableReload::NoStory:
                Log::Info(std::string(PREFIX) + file +
                          " changed; the game scene reads it when it is next built");
                break;
        }
    } else {
        Log::Info(std::string(PREFIX) + file +
                  " changed; the game reads it again when the game scene is next built");
    }
    CheckWithLint(file);
}

void ContentWatcher::CheckWithLint(const std::string& file) {
    // The whole folder is linted because tables refer to each other's ids, but findings placed in
    // other files are dropped below, even when this change caused them.
    const LintReport report = LintContentFolder(Storage::ContentRoot());
    int errors = 0, warnings = 0;
    for (const LintFinding& f : report.Findings()) {
        if (f.file != file) continue;
        std::string line = "lantern-lint: " + f.file;
        // A line or column of 0 means unknown and is left out, so a finding may read "file:12:5:
        // ...", "file:12: ..." or just "file: ...".
        if (f.line > 0) line += ":" + std::to_string(f.line);
        if (f.column > 0) line += ":" + std::to_string(f.column);
        line += ": " + f.id + ": " + f.problem;
        if (f.severity == LintSeverity::Error) {
            ++errors;
            Log::Error(line);
        } else {
            ++warnings;
            Log::Warning(line);
        }
    }
    Log::Info(std::string(PREFIX) + "lint found " + std::to_string(errors) + " error(s), " +
              std::to_string(warnings) + " warning(s) in " + file);
}

}  // namespace lantern
