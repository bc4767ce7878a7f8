#pragma once
// Collaborator<I>: where a part finds an optional process-wide partner by the interface
// it needs, without knowing the class that implements it: the managers that live across
// scenes (the save manager's slots and mode, the audio, the rewarded videos, the video
// files, the used-up options) and the settings gear of the persistent UI.
//
//   class AudioManager : public SingleInstance<AudioManager>, public SoundEffects {
//       void AwakeInstance() override { soundEffects_ = Collaborator<SoundEffects>::Register(this);
//       } Collaborator<SoundEffects>::Registration soundEffects_;
//   };
//   if (auto* sounds = Collaborator<SoundEffects>::Get()) sounds->PlaySFX(clip);
//
// A partner of one game scene (the belongings, the maps, the event view …) is not one of
// these: it sits in its session's table (session_partners.h), so two sessions never
// see each other's.
//
// Every caller tests for presence: a missing partner makes the step that needs it do
// nothing.  The registration is a member of the implementer, so destroying it
// withdraws it; the newest registration wins, and withdrawing it brings back none
// (one implementer per interface exists at a time, like the single instances).  Like
// them the registry is per thread: a game played on a thread of its own (the
// simulator's) finds only its own partners.
#include <utility>

namespace lantern {

template <class Interface>
class Collaborator {
public:
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept
            : target_(std::exchange(other.target_, nullptr)) {}
        Registration& operator=(Registration&& other) noexcept {
            if (this != &other) {
                Withdraw();
                target_ = std::exchange(other.target_, nullptr);
            }
            return *this;
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Withdraw(); }

        void Withdraw() {
            if (target_ && current_ == target_) current_ = nullptr;
            target_ = nullptr;
        }

    private:
        friend class Collaborator;
        explicit Registration(Interface* target) : target_(target) { current_ = target; }
        Interface* target_ = nullptr;
    };

    [[nodiscard]] static Registration Register(Interface* implementation) {
        return Registration(implementation);
    }
    static Interface* Get() { return current_; }

private:
    static inline thread_local Interface* current_ = nullptr;
};

}  // namespace lantern
