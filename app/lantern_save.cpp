// lantern-save: reads and writes the game's save slot files by hand.
//   lantern-save decode FILE   the plain JSON of a slot file
//   lantern-save encode FILE   plain JSON scrambled into a slot file's text
//   lantern-save check FILE    what the game makes of a slot file
// Files are read through the game's own slot reader, judged by the story's tables (the
// installed or source tree's content, or --content DIR), so check refuses what the game
// shows as unreadable and reports each repair the game makes on loading.
// Results go to standard output, messages to standard error; 0 on success, 1 when the
// input is unusable (check: refused, or loaded only after repairs), 2 for a wrong command
// line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/app_options.h"
#include "engine/storage/file_read.h"
#include "engine/storage/storage.h"
#include "engine/text/utf.h"
#include "game/flow/save_content_rules.h"
#include "game/flow/save_record_reader.h"
#include "game/save/save_codec.h"

namespace {

constexpr const char* kUsage =
    "usage: lantern-save [--key KEY] [--plain] [--content DIR] decode|encode|check FILE\n"
    "  decode FILE    print the plain JSON of a scrambled slot file\n"
    "  encode FILE    print plain JSON scrambled as a slot file (redirect it to save_N.json)\n"
    "  check FILE     read FILE as the game reads a slot: refused (the game shows it as\n"
    "                 unreadable and keeps it), or loaded, with every repair the game makes\n"
    "  --key KEY      the scrambling key (default: the game's built-in default key)\n"
    "  --plain        FILE is not scrambled (check and decode of an unscrambled slot)\n"
    "  --content DIR  the story whose tables judge the record (default: the bundled one)\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "lantern-save: %s\n", message.c_str());
    return 1;
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// As the game finds its story: the given folder, else the installed one beside the
// program, else the source tree's.
std::string ContentFolder(const std::string& given) {
    if (!given.empty()) return lantern::IsContentFolder(given) ? given : std::string();
    for (const std::filesystem::path& candidate :
         {lantern::ContentBesideExecutable(), std::filesystem::path(LANTERN_CONTENT_DIR)}) {
        if (!candidate.empty() && lantern::IsContentFolder(candidate)) return candidate.string();
    }
    return {};
}

int Check(const std::string& file, const std::string& bytes, bool scrambled,
          const std::string& key) {
    const lantern::SaveRecordRead read =
        lantern::ReadSaveRecordText(bytes, scrambled, key, lantern::LoadSaveContentRules());
    if (!read.ok)
        return Fail(file + ": refused: " + read.error +
                    " (the game shows the slot as unreadable and keeps the file)");
    for (const std::string& repair : read.repairs)
        std::fprintf(stderr, "lantern-save: %s: %s\n", file.c_str(), repair.c_str());
    if (!read.repairs.empty())
        return Fail(file + ": the game loads it after these " +
                    std::to_string(read.repairs.size()) +
                    " repair(s), and its next save writes the repaired values");
    const lantern::SaveData& record = read.record;
    std::printf("%s: a save record \"%s\" of %s, %zu team member(s), %zu tool(s), %zu clue(s)\n",
                file.c_str(), record.saveName.value_or("").c_str(),
                record.saveTime.value_or("").c_str(), record.teamMembers.size(),
                record.ownedToolIDs.size(), record.ownedInfoIDs.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string key(lantern::DEFAULT_SAVE_KEY);
    bool scrambled = true;
    std::string content;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--key" || arg == "--content") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "lantern-save: %s needs a value\n", arg.c_str());
                return 2;
            }
            (arg == "--key" ? key : content) = argv[++i];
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
    const std::string contentFolder = ContentFolder(content);
    if (contentFolder.empty()) {
        std::fputs(
            "lantern-save: no content folder (no Data/ or Scenes/): give one with --content DIR\n",
            stderr);
        return 2;
    }
    lantern::Storage::SetContentRoot(contentFolder);

    const lantern::BoundedRead bytes = lantern::ReadFileUpTo(file, lantern::LARGEST_SLOT_FILE);
    if (!bytes.bytes) return Fail("cannot read " + file + ": " + bytes.error);

    if (command == "encode") {
        // A hand-made record may be meant to test the game's repairs or its refusal of a
        // newer version: it only has to be a record.
        lantern::SaveData record;
        std::string error;
        if (!lantern::ParseSaveData(*bytes.bytes, record, error))
            return Fail(file + " is not a save record: " + error);
        Print(lantern::EncodeSlotText(*bytes.bytes, true, key));
        return 0;
    }
    if (command == "check") return Check(file, *bytes.bytes, scrambled, key);

    // Decoding only shows the text: a record of a newer version or with values out of
    // range is printed as it is (check says what the game makes of it).
    const std::string json = lantern::DecodeSlotText(*bytes.bytes, scrambled, key);
    lantern::SaveData record;
    std::string error;
    if (!lantern::ParseSaveData(json, record, error))
        return Fail(file +
                    " does not decode to a save record (wrong key, or not a slot file): " + error);
    Print(json);
    if (!json.empty() && json.back() != '\n') Print("\n");
    return 0;
}
