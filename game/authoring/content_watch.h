#pragma once
// ContentWatcher: an author's live reload (lantern --watch).  It watches the tables of
// the content folder (Data/ and Scenes/) while the game runs; a table written again is
// checked by lantern-lint's checks, whose findings about it go to the log (and so to the
// console and the log file), and a story table (events, rewards) is read again through
// the game's own readers and put in place of the rows in use, so the next visit shows
// the new text.  A story table that no longer reads keeps the old rows, with one error
// naming the file and the line.  Other tables are read when the game scene is next built.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/storage/folder_watch.h"

namespace lantern {

class ContentWatcher : public Component {
public:
    // The watcher of the content root under the persistent root (once a process); null,
    // with the reason logged, when the content folder cannot be watched.
    static ContentWatcher* CreateProcessWide(FolderWatchKind kind = FolderWatchKind::Automatic);

    // Handles one changed content file ("Data/events.json"); what Update does for each
    // file the watch reports.  Files that are no tables are ignored.
    void HandleChange(const std::string& file);

    // The changes handled so far (tests wait for one).
    int Handled() const { return handled_; }

protected:
    void Update() override;

private:
    void CheckWithLint(const std::string& file);

    std::unique_ptr<FolderWatch> watch_;
    int handled_ = 0;
};

}  // namespace lantern
