#include "game/flow/save_manager.h"

#include <algorithm>
#include <ctime>

#include "engine/core/local_time.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/storage/atomic_write.h"
#include "engine/storage/file_queries.h"
#include "engine/storage/storage.h"
#include "engine/text/format.h"
#include "game/flow/save_content_rules.h"
#include "game/flow/save_slot_files.h"
#include "game/save/save_codec.h"

namespace lantern {

std::string LocalSaveTime() {
    // Autosaves may come many times a second; the text changes once a second.
    thread_local std::time_t shownSecond = -1;
    thread_local std::string shown;
    const std::time_t now = std::time(nullptr);
    if (now != shownSecond) {
        shown = LocalTimeText("%Y-%m-%d %H:%M:%S");
        shownSecond = now;
    }
    return shown;
}

SaveManager::SaveManager() : encryptionKey(ConfiguredSaveKey()), clock(LocalSaveTime) {}

SaveManager* SaveManager::Create(Node* parent) {
    return parent->AddChild("SaveManager")->AddComponent<SaveManager>();
}

void SaveManager::AwakeInstance() {
    MakePersistent();
    recordSource_ = Collaborator<SaveRecordSource>::Register(this);
    slots_ = Collaborator<SaveSlots>::Register(this);
    modeSource_ = Collaborator<GameplayModeSource>::Register(this);
    saveRole_ = SaveParticipants::Join(SaveOrder::Mode, this);
    // The program may end, or be frozen in the background, right after a save was asked
    // for: it reaches the disk first.
    drainOnExit_ = AppLifecycle::Register(AppLifecycle::Order::Drain,
                                          [this](LifecycleMoment) { FlushPendingWrites(); });
    if (Runtime* runtime = Runtime::Current())
        frameEnd_ = runtime->AddFrameEndHook([this] { HandOverDeferred(); });
    // A writer killed in the middle of a write leaves its temporary file; the slot itself
    // is whole (the old file or the new one), so the leftovers only take room.
    const std::filesystem::path folder = SavesFolder();
    if (const int swept = SweepStaleTemporaryFiles(folder); swept > 0)
        Log::Info(FormatText("清理了 {0} 个未写完的临时存档文件", swept));
}

void SaveManager::OnDestroyInstance() {
    // A quit waits for the saves asked for.
    frameEnd_ = {};
    HandOverDeferred();
    writer_.reset();
    drainOnExit_.Withdraw();
    recordSource_.Withdraw();
    slots_.Withdraw();
    modeSource_.Withdraw();
    saveRole_.Withdraw();
}

SaveWriter& SaveManager::Writer() {
    if (!writer_) writer_ = std::make_unique<SaveWriter>(backgroundWrites);
    return *writer_;
}

const std::string& SaveManager::Key() const {
    if (IsUsableSaveKey(encryptionKey)) return encryptionKey;
    Log::Error("存档密钥无效（须为非空 ASCII 文本），使用默认密钥");
    static const std::string fallback(DEFAULT_SAVE_KEY);
    return fallback;
}

std::filesystem::path SaveManager::SavesFolder() const {
    std::filesystem::path folder = Storage::DataDir() / SaveFolder;
    EnsureFolder(folder);
    return folder;
}

const std::filesystem::path& SaveManager::SavesFolderPath() {
    const uint64_t changes = Storage::DataDirChanges();
    if (changes != savesFolderMadeAt_) {
        savesFolderPath_ = Storage::DataDirPath() / SaveFolder;
        savesFolderMadeAt_ = changes;
    }
    return savesFolderPath_;
}

std::string SaveManager::GetSaveFilePath(int slotIndex) const {
    return SlotFilePath(SavesFolder(), slotIndex).string();
}

std::string SaveManager::EncryptDecrypt(std::string_view data) const {
    return lantern::EncryptDecrypt(data, Key());
}

// ---- The record in memory

void SaveManager::ClearCurrentSaveData() {
    HandOverDeferred();
    current_.reset();
    captured_.Forget();
}

void SaveManager::CreateNewSave(const std::string& saveName, GameplayMode mode) {
    SaveData record;
    record.saveName = saveName;
    record.saveTime = clock();
    record.gameplayMode = mode;
    record.version = SaveData::CURRENT_VERSION;
    HandOverDeferred();
    current_ = std::move(record);
    captured_.Forget();
}

void SaveManager::CaptureGameState() {
    if (!current_) return;
    current_->saveTime = clock();
    // A place of the roll with no manager leaves its fields as they were.
    SaveParticipants::CaptureChanged(*current_, captured_);
}

// ---- Slots

void SaveManager::SaveToSlot(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= MaxSaveSlots) {
        Log::Error(FormatText("存档槽位 {0} 无效", slotIndex));
        return;
    }
    if (!current_) CreateNewSave(AUTOSAVE_NAME, PendingNewGameMode);
    CaptureGameState();
    reportedUnreadable_.erase(slotIndex);  // an unreadable file is set aside by this write
    HandOver(slotIndex);
}

void SaveManager::HandOver(int slot) {
    if (Writer().IsWaiting(slot)) {
        deferredSlots_ |= 1u << slot;
        return;
    }
    deferredSlots_ &= ~(1u << slot);
    // The writer gets its own copy: the game goes on changing the record meanwhile.  It
    // creates the folder itself, so an autosave costs the frame no file-system call.
    Writer().SubmitCopy(slot, *current_, SavesFolderPath(), useEncryption, Key());
}

void SaveManager::HandOverDeferred() {
    for (int slot = 0; deferredSlots_ != 0 && slot < MaxSaveSlots; ++slot) {
        if ((deferredSlots_ & (1u << slot)) == 0) continue;
        deferredSlots_ &= ~(1u << slot);
        if (current_) Writer().SubmitCopy(slot, *current_, SavesFolderPath(), useEncryption, Key());
    }
}

void SaveManager::FlushPendingWrites() {
    HandOverDeferred();
    if (writer_) writer_->Flush();
}

bool SaveManager::LoadFromSlot(int slotIndex) {
    FlushPendingWrites();
    const std::filesystem::path folder = SavesFolder();
    SlotReadResult read =
        ReadSlot(folder, slotIndex, useEncryption, Key(), LoadSaveContentRules(), true);
    if (!read.exists) {
        Log::Warning(FormatText("槽位 {0} 存档不存在", slotIndex));
        return false;
    }
    if (!read.ok) {
        Log::Error("加载存档失败: " + read.error);
        return false;
    }
    // The repaired values are the game's from now on, and the next save writes them.
    const std::filesystem::path file =
        read.fromBackup ? SlotBackupPath(folder, slotIndex) : SlotFilePath(folder, slotIndex);
    for (const std::string& repair : read.repairs)
        Log::Warning(FormatText("存档槽位 {0}（{1}）: {2}", slotIndex, file.string(), repair));
    current_ = std::move(read.record);
    captured_.Forget();
    return true;
}

std::vector<SaveSlotInfo> SaveManager::GetAllSaveSlotsInfo() {
    FlushPendingWrites();
    const std::filesystem::path folder = SavesFolder();
    const std::string key = Key();
    std::vector<SaveSlotInfo> slots;
    for (int i = 0; i < MaxSaveSlots; ++i) {
        SaveSlotInfo info;
        info.slotIndex = i;
        const SlotReadResult read = ReadSlot(folder, i, useEncryption, key, {}, false);
        if (read.ok) {
            reportedUnreadable_.erase(i);
            info.isEmpty = false;
            info.saveName = read.record.saveName.value_or("");
            info.saveTime = read.record.saveTime.value_or("");
            info.location = read.record.currentMapName;
        } else if (read.Unreadable()) {
            info.isEmpty = false;
            info.isUnreadable = true;
            info.unreadableReason = read.error;
            std::string& reported = reportedUnreadable_[i];
            if (reported != read.error)
                Log::Error(FormatText("存档槽位 {0} 无法读取，文件原样保留: {1}", i, read.error));
            reported = read.error;
        }
        slots.push_back(std::move(info));
    }
    return slots;
}

bool SaveManager::HasAnySave() {
    // An unreadable slot is not empty (see the declaration).
    const auto slots = GetAllSaveSlotsInfo();
    return std::any_of(slots.begin(), slots.end(),
                       [](const SaveSlotInfo& s) { return !s.isEmpty; });
}

bool SaveManager::LoadLatestSave() {
    std::vector<SaveSlotInfo> saved = GetAllSaveSlotsInfo();
    std::erase_if(saved, [](const SaveSlotInfo& s) { return s.isEmpty || s.isUnreadable; });
    if (saved.empty()) return false;
    // The fixed time format sorts as text in time order; equal times keep slot order.
    std::stable_sort(saved.begin(), saved.end(), [](const SaveSlotInfo& a, const SaveSlotInfo& b) {
        return a.saveTime > b.saveTime;
    });
    return LoadFromSlot(saved.front().slotIndex);
}

void SaveManager::DeleteSaveSlot(int slotIndex) {
    FlushPendingWrites();
    if (!DeleteSlot(SavesFolder(), slotIndex))
        Log::Warning(FormatText("删除存档槽位 {0} 失败", slotIndex));
}

// ---- Into the managers

void SaveManager::ApplyLoadedSave() {
    if (!current_) return;
    StopRoutine(applyRoutine_);
    applyRoutine_ = StartRoutine(ApplyNextFrame());
}

Routine SaveManager::ApplyNextFrame() {
    // Until then the managers keep the state they had; all of them change in one frame.
    co_await NextFrame();
    RestoreLoadedSaveNow();
}

void SaveManager::RestoreLoadedSaveNow() {
    if (!current_) return;
    // A copy: a participant's restore may save (and so recapture into) the record.
    const SaveData record = *current_;
    SaveParticipants::RestoreAll(record);
}

void SaveManager::ResetAllManagersForNewGame() {
    HandOverDeferred();
    current_.reset();
    captured_.Forget();
    SaveParticipants::ResetAllForNewGame();
}

// ---- The mode

GameplayMode SaveManager::GetCurrentMode() const {
    return current_ ? current_->gameplayMode : PendingNewGameMode;
}

void SaveManager::SwitchToNextMode() {
    if (!current_) return;
    HandOverDeferred();  // the saves asked for keep the mode they were made in
    current_->gameplayMode = current_->gameplayMode == GameplayMode::Classic
                                 ? GameplayMode::Modern
                                 : GameplayMode::Classic;
    Announce(current_->gameplayMode);
}

void SaveManager::Announce(GameplayMode mode) {
    announcedMode_ = mode;
    modeChanged_.Invoke(mode);
}

void SaveManager::CaptureInto(SaveData& record) const {
    record.gameplayMode = GetCurrentMode();
}

void SaveManager::RestoreFrom(const SaveData& record) {
    Announce(record.gameplayMode);
}

void SaveManager::ResetForNewGame() {
    // Views already on screen word their texts by the old game's mode until told.
    if (GetCurrentMode() != announcedMode_) Announce(GetCurrentMode());
}

}  // namespace lantern
