// lantern-save: reads and writes the game's save slot files by hand.
//   lantern-save decode FILE   the plain JSON of a slot file
//   lantern-save encode FILE   plain JSON scrambled into a slot file's text
//   lantern-save check FILE    whether a slot file holds a save record, and what is wrong
// Results go to standard output, messages to standard error; 0 on success, 1 when the
// input is unusable, 2 for a wrong command line.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/file_read.h"
#include "engine/text/utf.h"
#include "game/save/save_codec.h"

namespace {

constexpr const char* kUsage =
    "usage: lantern-save [--key KEY] [--plain] decode|encode|check FILE\n"
    "  decode FILE   print the plain JSON of a scrambled slot file\n"
    "  encode FILE   print plain JSON scrambled as a slot file (redirect it to save_N.json)\n"
    "  check FILE    read FILE as a slot file and report whether it holds a save record\n"
    "  --key KEY     the scrambling key (default: the game's built-in default key)\n"
    "  --plain       FILE is not scrambled (check and decode of an unscrambled slot)\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "lantern-save: %s\n", message.c_str());
    return 1;
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Text that is not UTF-8 would come out changed, and a scrambled file read with the
// wrong key is often not: say so rather than print garbage.
bool IsUtf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        const char32_t c = lantern::DecodeUtf8(text, pos);
        if (c == lantern::REPLACEMENT_CHARACTER && text.substr(start, 3) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string key(lantern::DEFAULT_SAVE_KEY);
    bool scrambled = true;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--key") {
            if (i + 1 >= argc) {
                std::fputs("lantern-save: --key needs a value\n", stderr);
                return 2;
            }
            key = argv[++i];
        } else if (arg == "--plain") {
            scrambled = false;
        } else {
            args.push_back(arg);
        }
    }
    if (args.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!lantern::IsUsableSaveKey(key)) {
        std::fputs("lantern-save: the key must be non-empty ASCII text\n", stderr);
        return 2;
    }
    const std::string& command = args[0];
    const std::string& file = args[1];
    if (command != "decode" && command != "encode" && command != "check") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::optional<std::string> bytes = lantern::ReadWholeFile(file);
    if (!bytes) return Fail("cannot read " + file + " (missing, not a file, or unreadable)");
    if (!IsUtf8(*bytes)) return Fail(file + " is not UTF-8 text, so it is not a slot file");

    if (command == "encode") {
        lantern::SaveData record;
        std::string error;
        if (!lantern::ParseSaveData(*bytes, record, error))
            return Fail(file + " is not a save record: " + error);
        Print(lantern::EncodeSlotText(*bytes, true, key));
        return 0;
    }
    const std::string json = lantern::DecodeSlotText(*bytes, scrambled, key);
    lantern::SaveData record;
    std::string error;
    const bool parsed = lantern::ParseSaveData(json, record, error);
    if (command == "decode") {
        if (!parsed)
            return Fail(
                file +
                " does not decode to a save record (wrong key, or not a slot file): " + error);
        Print(json);
        if (!json.empty() && json.back() != '\n') Print("\n");
        return 0;
    }
    if (!parsed) return Fail(file + ": not a save record: " + error);
    // Read back, the record must give the same text: otherwise fields were refused.
    std::vector<std::string> problems;
    if (lantern::SerializeSaveData(record) != json)
        problems.push_back(
            "the file is not in the game's own form (fields missing, extra, "
            "out of order or of the wrong kind)");
    if (record.version != lantern::SaveData::CURRENT_VERSION)
        problems.push_back("version is " + std::to_string(record.version) + ", not 1");
    if (!record.saveTime) problems.push_back("saveTime is null");
    if (record.teamMembers.size() != record.characterStates.size())
        problems.push_back("teamMembers and characterStates differ in length");
    if (record.ownedToolIDs.size() != record.toolStates.size())
        problems.push_back("ownedToolIDs and toolStates differ in length");
    if (static_cast<int>(record.gameplayMode) != 0 && static_cast<int>(record.gameplayMode) != 1)
        problems.push_back("gameplayMode is neither 0 nor 1");
    for (const std::string& problem : problems)
        std::fprintf(stderr, "lantern-save: %s: %s\n", file.c_str(), problem.c_str());
    if (!problems.empty()) return 1;
    std::printf("%s: a save record \"%s\" of %s, %zu team member(s), %zu tool(s), %zu clue(s)\n",
                file.c_str(), record.saveName.value_or("").c_str(),
                record.saveTime.value_or("").c_str(), record.teamMembers.size(),
                record.ownedToolIDs.size(), record.ownedInfoIDs.size());
    return 0;
}
