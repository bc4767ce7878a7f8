#pragma once
// TapNovelty: how fresh each thing on screen is to an unattended player, so random play
// explores instead of wearing out whatever is always at hand.  A candidate is known by
// its node path plus the text of the labels it holds (numbers aside): a story option
// with new words is new even where an old one stood, while a button that is always
// there (a settings gear, a save slot, a close button) is the same candidate every time
// and fades with every tap, as 1 / (1 + taps)².  The square, because a screen holds
// many worn things and few fresh ones: at 1 / (1 + taps), ten elements tapped twenty
// times each still take a third of the draws beside one new story option, and a run
// spent a third of its taps in the settings, the save panel and the log console;
// squared, they fall away while staying within reach.
//
// A candidate that only opens something the run closes again at once (a panel opened
// and shut, a confirmation cancelled) fades faster: when the screen changes after a tap
// and comes back to what it was before within a few inputs, that tap counts as a round
// trip and costs the candidate a second tap's weight.  A tap that changes nothing is no
// round trip (it may start something slow).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lantern {

class Node;

class TapNovelty {
public:
    // Inputs after a tap within which a return to the screen before it is a round trip.
    static constexpr int ROUND_TRIP_INPUTS = 3;

    // The candidate's key: its path, then the text of each active label at or under it,
    // with its numbers as '#'.
    static std::string KeyOf(const Node& node);

    // The first `characters` of a key's label text, on one line, for a log line.
    static std::string Excerpt(const std::string& key, std::size_t characters);

    // 1 / (1 + taps)², a round trip counting as one more tap.
    double Weight(const std::string& key) const;
    int Taps(const std::string& key) const;
    // Whether any of the keys was never tapped.
    bool AnyFresh(const std::vector<std::string>& keys) const;
    // The index of one of `keys` (not empty) drawn with their weights, `unit` being a
    // uniform draw in [0, 1).
    std::size_t Pick(const std::vector<std::string>& keys, double unit) const;

    // Each input the run makes, with the signature of the screen it was made on (best
    // made of the candidates' keys, so a page of new text is a new screen); `key` is the
    // tapped candidate's key, empty for any other input.
    void NoteInput(uint64_t screen, const std::string& key);

private:
    struct Open {
        std::string key;
        uint64_t screenBefore;
        int inputsLeft;
        bool left;  // a later input saw another screen
    };
    std::map<std::string, int> taps_;
    std::vector<Open> open_;  // recent taps that may still turn out round trips
};

}  // namespace lantern
