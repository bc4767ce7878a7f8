/*
 * Draws one row per save slot from the save manager's summaries and carries a tap through to a
 * load, a new game or an overwrite. showOverwriteButtons separates the two uses: without it a load
 * fills LoadingBridge and changes scene, with it the loaded record is applied inside the running
 * scene. Both click handlers read the slots afresh instead of relying on what RefreshUI drew. Each
 * of the two questions has its own handle, and opening either one closes both first. The listeners
 * hold a Ref to the panel and test it before use.
 */
#include "game/flow/save_panel_ui.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/loading_bridge.h"
#include "game/flow/confirm_panels.h"
#include "game/flow/save_manager.h"
#include "game/presentation/event_panel_controller.h"
#include "game/story/game_session.h"
#include "game/story/location_name_cn.h"
#include "game/story/story_flow.h"

namespace lantern {
namespace {

constexpr std::size_t SHORT_TIME_LENGTH = 16;  // "yyyy-MM-dd HH:mm"

// Gives null for an index outside the list as well as for an entry that refers to nothing, so
// callers need a single test. The lists may differ in length.
template <class T>
T* At(const std::vector<Ref<T>>& items, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[index].Get()
                                                                        : nullptr;
}

// A node still on screen: a handle reads until the end of the frame it was destroyed in.
Node* Live(const Ref<Node>& node) {
    Node* n = node.Get();
    return n && !n->IsDestroyPending() ? n : nullptr;
}

// The handle is emptied at once, without waiting for the node to go at the end of the frame, so a
// second call does nothing.
void DestroyAndClear(Ref<Node>& node) {
    if (Node* n = node.Get()) n->Destroy();
    node.Reset();
}

// Entry i describes slot i. Asking for the summaries first flushes pending writes, so a save made
// just before is included. Without a save manager the list is empty: no row is drawn and a tap
// does nothing.
std::vector<SaveSlotInfo> Summaries() {
    SaveManager* saves = SaveManager::Instance();
    return saves ? saves->GetAllSaveSlotsInfo() : std::vector<SaveSlotInfo>{};
}

void LogLoadFailure(int slotIndex) {
    Log::Error(FormatText("加载存档槽位 {0} 失败", slotIndex));
}

// An in-place load starts from a quiet screen: no event half-read, no puzzle open.
void ClearStoryScreen(const Node* panel) {
    if (EventPanelController* eventPanel = EventPanelController::In(panel)) {
        eventPanel->ResetPanel();
        eventPanel->GetNode()->SetActive(false);
    }
    if (GameSession* session = GameSession::Of(panel)) session->Flow().CloseCurrentPuzzle();
}

}  // namespace

std::string ShortSaveTime(const std::string& saveTime) {
    // Counted in UTF-16 units, so a hand-edited time is never cut inside a character.
    if (Utf16Length(saveTime) < SHORT_TIME_LENGTH) return saveTime;
    // A full "yyyy-MM-dd HH:mm:ss" is 19 units long; the first 16 drop ":ss", and the dashes then
    // become dots: "yyyy.MM.dd HH:mm". A shorter text was returned above with its dashes kept.
    std::string shortTime(Utf16Prefix(saveTime, SHORT_TIME_LENGTH));
    std::replace(shortTime.begin(), shortTime.end(), '-', '.');
    return shortTime;
}

std::string SaveSlotRowText(const SaveSlotInfo& slot) {
    if (slot.isEmpty) return "新的存档";
    if (slot.isUnreadable) return "存档无法读取";
    const std::string place =
        slot.location ? LocationNameCN::PlaceOfSavedMap(*slot.location) : "未知";
    return "继续游戏\n创建日期 " + ShortSaveTime(slot.saveTime) + "  存档地点 " + place;
}

// The event belongs to no single panel: there is one per thread, and it outlives the panels that
// invoke it. A listener has to subscribe on the thread that handles the clicks, or it joins a
// different event.
Event<int>& SavePanelUI::OnEmptySlotClicked() {
    thread_local Event<int> event;
    return event;
}

void SavePanelUI::Start() {
    BindBackgroundClose();
    RefreshUI();
}

void SavePanelUI::BindBackgroundClose() {
    // A button set in the template wins; otherwise the child named "Panel" is used and given a
    // Button if it has none. The result is stored, so a later call finds it directly.
    Button* background = backgroundPanel.Get();
    if (!background) {
        if (Node* panel = GetNode()->FindChild("Panel")) {
            background = panel->GetComponent<Button>();
            if (!background) background = panel->AddComponent<Button>();
            backgroundPanel = background;
        }
    }
    if (!background) {
        Log::Warning("SavePanelUI: 未找到背景 Panel，无法绑定点击关闭。");
        return;
    }
    background->RemoveAllListeners();
    Ref<SavePanelUI> self = this;
    background->AddListener(*this, [self] {
        if (self) self->CloseSavePanel();
    });
}

void SavePanelUI::RefreshUI() {
    const std::vector<SaveSlotInfo> slots = Summaries();
    Ref<SavePanelUI> self = this;
    for (int i = 0; static_cast<std::size_t>(i) < slotButtons.size() &&
                    static_cast<std::size_t>(i) < slots.size();
         ++i) {
        const SaveSlotInfo& slot = slots[i];
        Button* overwrite = At(overwriteButtons, i);
        // Slot 0 keeps its overwrite button hidden even when the others show theirs.
        if (overwrite) overwrite->GetNode()->SetActive(showOverwriteButtons && i != 0);

        Button* button = At(slotButtons, i);
        if (button) {
            // RefreshUI runs again after each overwrite. Without this the listeners would pile up
            // and one tap would call OnSlotClicked several times.
            button->RemoveAllListeners();
            button->AddListener(*this, [self, i] {
                if (self) self->OnSlotClicked(i);
            });
            // Slot 0 is written by the game only; an empty one has nothing to offer.  An
            // empty slot starts a new game from the start menu, but in the game it is
            // filled through its overwrite button.  An unreadable slot loads nothing and
            // is no empty slot to start in: it only shows that it is there.
            const bool clickable =
                !slot.isUnreadable &&
                (i == 0 ? !slot.isEmpty : !(showOverwriteButtons && slot.isEmpty));
            button->SetInteractable(clickable);
        }
        // The overwrite button is not disabled for any state of the slot, so an unreadable one can
        // still be written over; OnOverwriteClicked words its question to fit.
        if (overwrite) {
            overwrite->RemoveAllListeners();
            overwrite->AddListener(*this, [self, i] {
                if (self) self->OnOverwriteClicked(i);
            });
        }
        if (Label* text = At(slotTexts, i)) text->SetText(SaveSlotRowText(slot));
    }
}

void SavePanelUI::OnSlotClicked(int slotIndex) {
    const std::vector<SaveSlotInfo> slots = Summaries();
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= slots.size()) return;
    if (slots[slotIndex].isEmpty) {
        if (OnEmptySlotClicked().SubscriberCount() > 0) OnEmptySlotClicked().Invoke(slotIndex);
        return;
    }
    if (slots[slotIndex].isUnreadable) {  // its row takes no tap; a call by hand says why
        Log::Error("加载存档失败: " + slots[slotIndex].unreadableReason);
        LogLoadFailure(slotIndex);
        return;
    }
    // In the running game slots 1 to 3 ask before loading, while slot 0 goes straight on to the
    // load below.
    if (showOverwriteButtons && slotIndex != 0) {
        LoadInGameAfterQuestion(slotIndex);
        return;
    }
    SaveManager* saves = SaveManager::Instance();
    // LoadFromSlot replaces the record in memory only when the read succeeds, so returning here
    // leaves the current game's record in place.
    if (!saves || !saves->LoadFromSlot(slotIndex)) {
        LogLoadFailure(slotIndex);
        return;
    }
    if (showOverwriteButtons) {
        if (GameSession* session = GameSession::Of(GetNode())) session->Flow().CloseCurrentPuzzle();
        // The restore happens a frame later in a routine of the save manager, not of this panel,
        // so the panel can close right away.
        saves->ApplyLoadedSave();
        CloseSavePanel();
        return;
    }
    LoadingBridge::TargetScene = GAME_SCENE_NAME;
    // No death goes with this load, so an id left in the bridge is dropped.
    LoadingBridge::DeathId.reset();
    // The loading scene shows a tip and then opens the game scene, which restores the
    // record just loaded.  A build without it goes to the game scene directly.
    SceneManager::LoadScene(SceneManager::IsRegistered(LoadingBridge::LOADING_SCENE)
                                ? LoadingBridge::LOADING_SCENE
                                : GAME_SCENE_NAME);
}

// Returns a node that is sure to carry a ConfirmOverwritePanel, so callers use the component
// untested, or null after logging which part was missing. The caller empties `slot` beforehand, as
// the assignment below would lose track of a question still open.
Node* SavePanelUI::OpenQuestion(const std::string& templatePath, const char* missingTemplateError,
                                const char* missingComponentError, Ref<Node>& slot) {
    if (templatePath.empty() || !Templates::Has(templatePath)) {
        Log::Error(missingTemplateError);
        return nullptr;
    }
    Node* question = Templates::Instantiate(templatePath, GetNode());
    // Stored before the check, so that the failure path can destroy the node and clear the handle
    // in one call.
    slot = question;
    if (!question || !question->GetComponent<ConfirmOverwritePanel>()) {
        Log::Error(missingComponentError);
        DestroyAndClear(slot);
        return nullptr;
    }
    return question;
}

void SavePanelUI::LoadInGameAfterQuestion(int slotIndex) {
    CloseConfirmPanel();
    CloseLoadConfirmPanel();
    Node* question =
        OpenQuestion(loadConfirmTemplate, "读取确认面板预制体未赋值！",
                     "读取确认面板脚本未找到，请检查预制体！", currentLoadConfirmPanel);
    if (!question) return;
    auto* confirm = question->GetComponent<ConfirmOverwritePanel>();
    confirm->SetMessage(FormatText("读取存档 {0}？\n当前未保存的进度将会丢失。", slotIndex));
    Ref<SavePanelUI> self = this;
    confirm->Initialize(
        [self, slotIndex] {
            if (!self) return;
            // The screen is cleared only once the slot has loaded: a slot that fails
            // to load leaves the game as it was, the event on screen included.
            SaveManager* saves = SaveManager::Instance();
            if (saves && saves->LoadFromSlot(slotIndex)) {
                ClearStoryScreen(self->GetNode());
                saves->ApplyLoadedSave();
                self->CloseLoadConfirmPanel();
                self->CloseSavePanel();
                return;
            }
            LogLoadFailure(slotIndex);
            // Only the question closes after a failed load; the panel stays open for another
            // choice.
            self->CloseLoadConfirmPanel();
        },
        [self] {
            if (self) self->CloseLoadConfirmPanel();
        });
}

void SavePanelUI::OnOverwriteClicked(int slotIndex) {
    DestroyAndClear(currentConfirmPanel);
    CloseLoadConfirmPanel();
    Node* question = OpenQuestion(overwriteConfirmTemplate, "覆盖确认面板预制体未赋值！",
                                  "ConfirmOverwritePanel 脚本未找到，请检查覆盖确认预制体！",
                                  currentConfirmPanel);
    if (!question) return;
    auto* confirm = question->GetComponent<ConfirmOverwritePanel>();
    const std::vector<SaveSlotInfo> slots = Summaries();
    const SaveSlotInfo* slot = slotIndex >= 0 && static_cast<std::size_t>(slotIndex) < slots.size()
                                   ? &slots[slotIndex]
                                   : nullptr;
    // This wording stands for an empty slot, and also when there is no summary for the index.
    std::string message = FormatText("将当前进度存入存档 {0}？", slotIndex);
    // Tested before isEmpty, because an unreadable slot also has isEmpty false and would otherwise
    // get the plain overwrite question.
    if (slot && slot->isUnreadable)
        message = FormatText("存档 {0} 无法读取。\n存入当前进度？原文件会另行保留。", slotIndex);
    else if (slot && !slot->isEmpty)
        message = FormatText("覆盖存档 {0}？\n原有的进度将被替换。", slotIndex);
    confirm->SetMessage(message);
    Ref<SavePanelUI> self = this;
    confirm->Initialize(
        [self, slotIndex] {
            if (!self) return;
            if (SaveManager* saves = SaveManager::Instance()) saves->SaveToSlot(slotIndex);
            self->CloseConfirmPanel();
            // The save may still be with the writer thread, but reading the summaries waits for
            // it, so the row shows the new time and place.
            self->RefreshUI();
        },
        [self] {
            if (self) self->CloseConfirmPanel();
        });
}

void SavePanelUI::CloseSavePanel() {
    GetNode()->Destroy();
}

void SavePanelUI::CloseConfirmPanel() {
    DestroyAndClear(currentConfirmPanel);
}

void SavePanelUI::CloseLoadConfirmPanel() {
    DestroyAndClear(currentLoadConfirmPanel);
}

// Null as soon as the question is closed, even within the same frame: closing through the panel
// empties the handle, and Live rejects a node destroyed by other means.
Node* SavePanelUI::CurrentConfirmPanel() const {
    return Live(currentConfirmPanel);
}

Node* SavePanelUI::CurrentLoadConfirmPanel() const {
    return Live(currentLoadConfirmPanel);
}

}  // namespace lantern
