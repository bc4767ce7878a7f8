#pragma once
// HeartPoints: the protagonist's HP as a puzzle reads and charges it (CharacterSpawner
// implements it and registers through Collaborator<HeartPoints>).  Only the protagonist
// has HP; a change that takes it to 0 runs the death callback.
#include <cstdint>
#include <string_view>

namespace lantern {

class HeartPoints {
public:
    virtual ~HeartPoints() = default;
    // The stored HP; 0 (with a warning) for a member without HP.
    virtual int32_t GetCharacterCurrentHp(std::string_view name) const = 0;
    // Adds `delta` to the protagonist's HP; other names change nothing.
    virtual void ModifyCharacterCurrentHp(std::string_view name, int32_t delta) = 0;
};

}  // namespace lantern
