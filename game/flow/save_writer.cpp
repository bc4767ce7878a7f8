#include "game/flow/save_writer.h"

#include "engine/core/log.h"
#include "engine/text/format.h"
#include "game/flow/save_slot_files.h"
#include "game/save/save_codec.h"

namespace lantern {

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

namespace {
// A job written while the next waits, and one replaced: enough for a steady run of saves.
constexpr std::size_t kSpareJobs = 2;
}  // namespace

void SaveWriter::SubmitCopy(int slot, const SaveData& record, const std::filesystem::path& folder,
                            bool scrambled, const std::string& key) {
    SaveJob job;
    {
        std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            job = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    // Copy assignment keeps the capacity the spare's strings and lists already have.
    job.slot = slot;
    job.record = record;
    job.folder = folder;
    job.scrambled = scrambled;
    job.key = key;
    Submit(std::move(job));
}

void SaveWriter::Recycle(SaveJob&& job) {
    if (spare_.size() < kSpareJobs) spare_.push_back(std::move(job));
}

void SaveWriter::Submit(SaveJob job) {
    if (!background_) {
        Write(job);
        std::lock_guard lock(mutex_);
        Recycle(std::move(job));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        bool replaced = false;
        for (SaveJob& waiting : queue_) {
            if (waiting.slot == job.slot) {
                std::swap(waiting, job);
                Recycle(std::move(job));
                replaced = true;
                break;
            }
        }
        if (!replaced) queue_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

bool SaveWriter::IsWaiting(int slot) {
    std::lock_guard lock(mutex_);
    for (const SaveJob& waiting : queue_) {
        if (waiting.slot == slot) return true;
    }
    return false;
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // Stopping still writes what is queued: a quit waits for its saves.
        if (queue_.empty()) return;
        SaveJob job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        Write(job);
        lock.lock();
        Recycle(std::move(job));
        busy_ = false;
        if (queue_.empty()) done_.notify_all();
    }
}

void SaveWriter::Write(const SaveJob& job) {
    const std::string text = EncodeSlotText(SerializeSaveData(job.record), job.scrambled, job.key);
    // The file in place becomes the backup only when it reads; one that does not is set
    // aside, never overwritten (save_slot_files.h).  This reads the slot once more, on
    // this thread.
    const WriteResult result = ReplaceSlot(job.folder, job.slot, text, job.scrambled, job.key);
    if (!result.ok) {
        if (!failing_) Log::Error(FormatText("写入存档槽位 {0} 失败: {1}", job.slot, result.error));
        failing_ = true;
    } else if (failing_) {
        failing_ = false;
        Log::Info(FormatText("存档槽位 {0} 已重新写入成功", job.slot));
    }
}

}  // namespace lantern
