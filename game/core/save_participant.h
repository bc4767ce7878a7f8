#pragma once
// SaveParticipant: a manager whose state a game carries.  It writes its part of the
// save record, takes it back, and returns to the state a new game starts with.
//
// SaveParticipants is the roll of the participants alive now, each under its place in
// the fixed order in which a game is captured, restored and reset (the team before
// the tools before the information items …; the mode after every manager, so its
// change event finds them restored).  A participant joins with a Registration member,
// so its destruction withdraws it; a place missing from the roll is skipped.
//
//   class ToolSpawner : …, public SaveParticipant {
//       void AwakeInstance() override { saveRole_ = SaveParticipants::Join(SaveOrder::Tools, this);
//       } SaveParticipants::Registration saveRole_;
//   };
//
// Autosaves come on every choice, and most participants have not changed since the last
// one: a participant that renews a ChangeStamp with every change of what it writes says
// so through CaptureStamp, and CaptureChanged passes it over while the record still holds
// what it wrote at that stamp.  One that keeps no stamp (CaptureStamp 0) is captured
// every time.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace lantern {

struct SaveData;

class SaveParticipant {
public:
    virtual ~SaveParticipant() = default;
    // Writes this manager's fields of the record; leaves the others alone.
    virtual void CaptureInto(SaveData& record) const = 0;
    // Takes this manager's fields back from a record.
    virtual void RestoreFrom(const SaveData& record) = 0;
    // Back to the state of a new game.
    virtual void ResetForNewGame() = 0;
    // A number that changes whenever what CaptureInto writes may have changed
    // (change_stamp.h); 0: no such number, capture every time.
    virtual uint64_t CaptureStamp() const { return 0; }
};

// The places of the order, first to last.  One participant holds a place at a time.
enum class SaveOrder : std::size_t {
    Team,               // the team, HP and skill costs
    Tools,              // owned tools, durability, cracks
    Infos,              // owned information items and their drawn numbers
    UnlockedLocations,  // the locations unlocked
    EventProgress,      // the used-up options
    Map,                // the map shown
    LocationOverrides,  // locations whose event was redirected
    Mode,               // the gameplay mode; its change is announced here
    SkillFlag,          // whether member skills count
    Count
};

// What one record was last given by each place of the roll: the participant and its
// stamp then.  Belongs to one record; forgotten whenever that record is replaced or
// written otherwise than by CaptureChanged.
class CaptureMarks {
public:
    void Forget() { *this = CaptureMarks{}; }

private:
    friend class SaveParticipants;
    std::array<const SaveParticipant*, static_cast<std::size_t>(SaveOrder::Count)> who_{};
    std::array<uint64_t, static_cast<std::size_t>(SaveOrder::Count)> stamp_{};
};

class SaveParticipants {
public:
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept
            : place_(other.place_), target_(std::exchange(other.target_, nullptr)) {}
        Registration& operator=(Registration&& other) noexcept {
            if (this != &other) {
                Withdraw();
                place_ = other.place_;
                target_ = std::exchange(other.target_, nullptr);
            }
            return *this;
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Withdraw(); }

        void Withdraw() {
            if (target_ && Slot(place_) == target_) Slot(place_) = nullptr;
            target_ = nullptr;
        }

    private:
        friend class SaveParticipants;
        Registration(SaveOrder place, SaveParticipant* target) : place_(place), target_(target) {
            Slot(place) = target;
        }
        SaveOrder place_ = SaveOrder::Team;
        SaveParticipant* target_ = nullptr;
    };

    // Takes `place` for `participant` (the newest wins, as with the single instances).
    [[nodiscard]] static Registration Join(SaveOrder place, SaveParticipant* participant) {
        return Registration(place, participant);
    }
    static SaveParticipant* At(SaveOrder place) { return Slot(place); }

    // Every participant in order.
    static void CaptureAll(SaveData& record) {
        for (SaveParticipant* p : slots_)
            if (p) p->CaptureInto(record);
    }
    // Every participant in order whose part may differ from what `marks` says `record`
    // was given; the record ends as CaptureAll would leave it.
    static void CaptureChanged(SaveData& record, CaptureMarks& marks) {
        for (std::size_t place = 0; place < slots_.size(); ++place) {
            const SaveParticipant* p = slots_[place];
            if (!p) continue;
            const uint64_t stamp = p->CaptureStamp();
            if (stamp != 0 && marks.who_[place] == p && marks.stamp_[place] == stamp) continue;
            p->CaptureInto(record);
            marks.who_[place] = p;
            marks.stamp_[place] = stamp;
        }
    }
    static void RestoreAll(const SaveData& record) {
        for (SaveParticipant* p : slots_)
            if (p) p->RestoreFrom(record);
    }
    static void ResetAllForNewGame() {
        for (SaveParticipant* p : slots_)
            if (p) p->ResetForNewGame();
    }

private:
    static SaveParticipant*& Slot(SaveOrder place) {
        return slots_[static_cast<std::size_t>(place)];
    }
    static inline thread_local std::array<SaveParticipant*,
                                          static_cast<std::size_t>(SaveOrder::Count)>
        slots_{};
};

}  // namespace lantern
