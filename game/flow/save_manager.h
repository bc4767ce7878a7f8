#pragma once
// SaveManager: the player's progress on disk.  It keeps the record of the running game
// (CurrentSaveData), writes it to one of the four slot files as scrambled, indented JSON
// (save_codec.h, save_slot_files.h), reads slots back, summarises them for the save
// panel and the start menu, and restores a loaded record into the managers: every save
// participant in the fixed order of the roll (save_participant.h).  It also owns the
// gameplay mode of the running game and announces its changes.
//
// One lives for the whole process, under the persistent root, made by the start menu or,
// before one exists, by the game scene.  Captures run on the main thread; serialising,
// scrambling and writing run on one writer thread (save_writer.h); every read of a slot
// waits for the writes handed over before it, and so does every way out of the program and
// going to the background (app_lifecycle.h).
//
// Two ways a record reaches the managers, one restore between them
// (SaveParticipants::RestoreAll): the game scene's start restores a record loaded before
// the scene at once, inside the build, so the first frame shows it (game_start.h); a
// load inside the running scene goes through ApplyLoadedSave, one frame later.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/app_lifecycle.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "game/core/collaborator.h"
#include "game/core/gameplay_mode_source.h"
#include "game/core/save_participant.h"
#include "game/flow/save_writer.h"
#include "game/save/save_data.h"
#include "game/save/save_record_source.h"
#include "game/story/story_collaborators.h"

namespace lantern {

// The summary of one slot for the save panel and the start menu (never written).  A slot
// whose file is there but reads neither itself nor through its backup is not empty: it
// is unreadable, shown as such, and kept (save_slot_files.h).
struct SaveSlotInfo {
    int slotIndex = 0;
    bool isEmpty = true;
    bool isUnreadable = false;
    std::string unreadableReason;  // "<path>: <why>"
    std::string saveName;
    std::string saveTime;
    std::optional<std::string> location;  // the record's currentMapName; none when null
};

class SaveManager : public SingleInstance<SaveManager>,
                    public SaveRecordSource,
                    public SaveSlots,
                    public GameplayModeSource,
                    public SaveParticipant {
public:
    static constexpr const char* SaveFolder = "Saves";
    static constexpr const char* SaveFilePrefix = "save_";
    static constexpr const char* Extension = ".json";
    static constexpr int MaxSaveSlots = 4;
    static constexpr const char* AUTOSAVE_NAME = "新冒险";

    // ---- Settings (defaults set at construction)
    bool useEncryption = true;
    std::string encryptionKey;  // the settings' key (save_codec.h), else the default
    // Writes on the writer thread; false writes inside SaveToSlot.
    bool backgroundWrites = true;
    // The local time as "yyyy-MM-dd HH:mm:ss"; replaceable for tests.
    std::function<std::string()> clock;

    // ---- Chosen by the start menu for the next new game
    static inline int PendingNewGameSlot = -1;
    static inline GameplayMode PendingNewGameMode = GameplayMode::Classic;

    SaveManager();
    // Makes a "SaveManager" node under `parent`; it moves to the persistent root.
    static SaveManager* Create(Node* parent);

    // ---- The record in memory
    const SaveData* CurrentSaveData() const override { return current_ ? &*current_ : nullptr; }
    // No game in memory: the next game scene starts a new game (the start menu's restart).
    void ClearCurrentSaveData();
    void CreateNewSave(const std::string& saveName, GameplayMode mode = GameplayMode::Classic);
    void CaptureGameState();

    // ---- Slots
    void SaveToSlot(int slotIndex) override;
    // Reads a slot into CurrentSaveData through the one reader (save_record_reader.h),
    // judged by the running content's tables; each repair is logged naming the slot, its
    // file and the field.  False, logged, for a missing or unreadable slot.
    bool LoadFromSlot(int slotIndex);
    // The newest readable slot.
    bool LoadLatestSave();
    std::vector<SaveSlotInfo> GetAllSaveSlotsInfo();
    // Some slot is not empty.  An unreadable slot counts: a player whose only game does
    // not read is not greeted as on a first launch, and 继续游戏 shows the slot as it is.
    bool HasAnySave();
    void DeleteSaveSlot(int slotIndex);
    std::string GetSaveFilePath(int slotIndex) const;
    // Waits until every save asked for is on disk.
    void FlushPendingWrites();

    // ---- Into the managers
    // Restores CurrentSaveData one frame from now (a load inside the running scene).
    void ApplyLoadedSave();
    // Restores CurrentSaveData now (the game scene's start, inside the build).
    void RestoreLoadedSaveNow();
    void ResetAllManagersForNewGame();

    // ---- Scrambling with the configured key, both ways
    std::string EncryptDecrypt(std::string_view data) const;

    // ---- The mode
    // The record's mode; without a record the mode picked for the new game, which the
    // first save's record takes.
    GameplayMode GetCurrentMode() const override;
    Event<GameplayMode>& OnModeChanged() override { return modeChanged_; }
    void SwitchToNextMode();

    // ---- Save participant (the mode's place): announces the restored mode, and a new
    // game's when it differs from the one last announced.
    void CaptureInto(SaveData& record) const override;
    void RestoreFrom(const SaveData& record) override;
    void ResetForNewGame() override;

protected:
    void AwakeInstance() override;
    void OnDestroyInstance() override;

private:
    const std::string& Key() const;
    SaveWriter& Writer();
    // The folder, created when missing: for reads and for callers that write themselves.
    std::filesystem::path SavesFolder() const;
    // The folder's path alone: the writer creates it before each write.  Made again only
    // when the data folder changes: an autosave on every choice would build it each time.
    const std::filesystem::path& SavesFolderPath();
    void Announce(GameplayMode mode);
    // Hands a copy of the record to the writer for `slot`; or, while the writer still has
    // an earlier record of that slot waiting, which it would only replace, notes the slot:
    // the frame's end hands over the latest, as does anything that reads the slots or
    // changes the record otherwise, and the quit.  A burst of autosaves (a choice each)
    // copies the record once a frame or once a write, rather than once a choice.
    void HandOver(int slot);
    void HandOverDeferred();
    Routine ApplyNextFrame();

    std::optional<SaveData> current_;
    // What each participant last wrote into current_, so an autosave recaptures only
    // the participants changed since; forgotten whenever current_ is replaced.
    CaptureMarks captured_;
    // The reason last reported for each unreadable slot ("<path>: <why>"): the start menu
    // and the save panel read the slots at every refresh, and one line per damaged file is
    // enough.  Forgotten once the slot is written or reads again.
    std::map<int, std::string> reportedUnreadable_;
    Event<GameplayMode> modeChanged_;
    GameplayMode announcedMode_ = GameplayMode::Classic;
    RoutineHandle applyRoutine_;
    std::unique_ptr<SaveWriter> writer_;
    unsigned deferredSlots_ = 0;  // a bit per slot noted by HandOver
    Connection frameEnd_;
    std::filesystem::path savesFolderPath_;
    uint64_t savesFolderMadeAt_ = UINT64_MAX;  // Storage::DataDirChanges() then

    Collaborator<SaveRecordSource>::Registration recordSource_;
    Collaborator<SaveSlots>::Registration slots_;
    Collaborator<GameplayModeSource>::Registration modeSource_;
    SaveParticipants::Registration saveRole_;
    AppLifecycle::Registration drainOnExit_;
};

// Local time now, "yyyy-MM-dd HH:mm:ss" (24-hour clock).
std::string LocalSaveTime();

}  // namespace lantern
