#pragma once
// Puts a record into the save manager's memory the way the game does: written to a slot
// file as the game writes it, then loaded from there.
#include <gtest/gtest.h>

#include "engine/storage/atomic_write.h"
#include "game/flow/save_manager.h"
#include "game/save/save_codec.h"

namespace lantern::testing {

inline void WriteSlotFile(SaveManager& saves, int slot, const SaveData& record) {
    const std::string text =
        EncodeSlotText(SerializeSaveData(record), saves.useEncryption, saves.encryptionKey);
    ASSERT_TRUE(AtomicWrite(saves.GetSaveFilePath(slot), text).ok);
}

inline void LoadRecord(SaveManager& saves, const SaveData& record, int slot = 3) {
    WriteSlotFile(saves, slot, record);
    ASSERT_TRUE(saves.LoadFromSlot(slot));
}

}  // namespace lantern::testing
