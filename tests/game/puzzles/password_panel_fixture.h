#pragma once
// The code lock's panel from its template, under a "MainCanvas" root, with the real
// party over the small tables in tests/data/password (the protagonist 墨川 at 30 HP and
// three clues).  Keys are tapped by path, as a player would.
#include <string>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "engine/text/utf.h"
#include "engine/ui/ui_factory.h"
#include "game/party/character_spawner.h"
#include "game/party/info_spawner.h"
#include "game/puzzles/password_puzzle_controller.h"
#include "game/story/game_session.h"
#include "game/templates/password_puzzle_template.h"
#include "support/headless_fixture.h"

namespace lantern::testing {

inline constexpr const char* PANEL = "MainCanvas/PuzzleCode";
inline constexpr const char* KEYS = "MainCanvas/PuzzleCode/Card/Paper/Keys/";
inline constexpr const char* PAPER = "MainCanvas/PuzzleCode/Card/Paper/";

class PasswordPanelTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Log::SetStandardError(false);
        Storage::SetContentRoot(LANTERN_TEST_DATA_DIR "/password");
        Resources::ClearCache();
        Templates::Clear();
        RegisterPasswordPuzzleTemplate();
        // The board and the managers answer each other through the scene's session.
        SceneRoot()->AddComponent<GameSessionOwner>();
        canvas_ = ui::CreateCanvas(SceneRoot(), "MainCanvas");
        team_ = MakeNode("Characters")->AddComponent<CharacterSpawner>();
        team_->ResetToNewGame();
        infos_ = MakeNode("Infos")->AddComponent<InfoSpawner>();
        infos_->ResetToNewGame();
        Frames(1);
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        Templates::Clear();
        Log::SetStandardError(true);
        Resources::ClearCache();
    }

    const CharacterData* Protagonist() const { return team_->GetCharacterDataById("role01"); }
    int32_t Hp() const { return team_->GetCharacterCurrentHp("墨川"); }
    void SetHp(int32_t hp) { team_->SetCharacterCurrentHp("墨川", hp); }

    // A fresh panel showing the lock `id` to `member`, its successes counted in
    // `successes_`.
    PasswordPuzzleController* OpenWith(const std::string& id, const CharacterData* member) {
        Node* panel = Templates::Instantiate(PASSWORD_PUZZLE_TEMPLATE, canvas_);
        auto* lock = panel ? panel->GetComponent<PasswordPuzzleController>() : nullptr;
        if (!lock) return nullptr;
        successConnection_ = lock->OnSuccess.Subscribe(
            [this](const std::string& eventId) { successes_.push_back(eventId); });
        lock->Initialize(id, member);
        return lock;
    }
    PasswordPuzzleController* Open(const std::string& id) { return OpenWith(id, Protagonist()); }

    std::string Key(int n) {
        return LabelText(std::string(KEYS) + "Key" + std::to_string(n) + "/Text");
    }
    std::string Field() { return LabelText(std::string(PAPER) + "InputField/Text"); }
    bool Press(const std::string& button) { return Click(std::string(KEYS) + button); }

    // Types `code` key by key: the character's key on the page shown, turning pages
    // with the tenth key until it appears; the 9 of a digit pad is the tenth key.
    void Type(const PasswordPuzzleController& lock, const std::string& code) {
        for (size_t pos = 0; pos < code.size();) {
            std::string c;
            AppendUtf8(c, DecodeUtf8(code, pos));
            if (lock.Model().IsDigitPad() && c == "9") {
                ASSERT_TRUE(Press("NextPageButton"));
                continue;
            }
            bool typed = false;
            for (int turn = 0; turn <= lock.Model().PageCount() && !typed; ++turn) {
                for (int n = 1; n <= 9 && !typed; ++n) {
                    if (Key(n) == c) typed = Press("Key" + std::to_string(n));
                }
                if (!typed) {
                    ASSERT_TRUE(Press("NextPageButton"));
                }
            }
            ASSERT_TRUE(typed) << "no key for " << c;
        }
    }

    Node* canvas_ = nullptr;
    CharacterSpawner* team_ = nullptr;
    InfoSpawner* infos_ = nullptr;
    std::vector<std::string> successes_;
    Connection successConnection_;
};

}  // namespace lantern::testing
