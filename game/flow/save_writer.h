#pragma once
// SaveWriter: turns captured records into slot files off the main thread.  The main
// thread hands over a copy of the record; one writer thread serialises, scrambles and
// writes it (the fsyncs of a safe write cost milliseconds, a frame has 16).  A newer
// record for a slot replaces one still waiting for it, so a burst of saves writes the
// last one only.  Flush() waits for everything handed over: readers of the slots call it
// first, so a load always sees the last save, and the destructor drains the queue, so a
// quit loses nothing.
//
// The records are copied into the memory of jobs already done with (written, or replaced
// before they were), so a steady run of autosaves reuses the strings and lists of a few
// records instead of allocating and freeing a whole record on the main thread each time.
//
// A failed write keeps the slot's previous file (save_slot_files.h) and is logged once;
// while writes keep failing (a full disk) nothing more is logged, and the first write
// that succeeds again says so.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/helper_threads.h"
#include "game/save/save_data.h"

namespace lantern {

struct SaveJob {
    int slot = 0;
    SaveData record;
    std::filesystem::path folder;
    bool scrambled = true;
    std::string key;
};

class SaveWriter {
public:
    // `background` false writes inside Submit (for tools and tests that want no thread,
    // and always in a build without threads).
    explicit SaveWriter(bool background = true) : background_(background && kThreadsAvailable) {}
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Submit(SaveJob job);
    // Submits a copy of `record`, made into a finished job's memory where there is one.
    void SubmitCopy(int slot, const SaveData& record, const std::filesystem::path& folder,
                    bool scrambled, const std::string& key);
    // Whether a job for `slot` waits to be written (not yet taken by the writer thread).
    bool IsWaiting(int slot);
    // Returns once every job submitted before the call is written (or has failed).
    void Flush();

private:
    void Run();
    void Write(const SaveJob& job);
    // Keeps a job done with for the next copy (a few at most); call under mutex_.
    void Recycle(SaveJob&& job);

    const bool background_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<SaveJob> queue_;
    std::vector<SaveJob> spare_;  // done with, for SubmitCopy to fill again
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
    // Touched by the writing thread only (or by Submit when not in the background).
    bool failing_ = false;
};

}  // namespace lantern
