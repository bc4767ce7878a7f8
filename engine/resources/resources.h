#pragma once
// Packaged resources addressed by path without extension, always inside the content root
// (Storage::ContentRoot): "Data/events" is the table Data/events.json, "Arts/..." a picture,
// "Audio/..." a sound.  A path that leaves the root (".." parts, absolute paths,
// backslashes) or names nothing reads as none; the caller decides what to log.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lantern {

class Resources {
public:
    // The text of <root>/<path>.json ("Data/events"); "Data/events.json" works too.  A
    // leading UTF-8 byte-order mark is dropped.
    static std::optional<std::string> LoadText(std::string_view path);
    // The file LoadText(path) reads, when there is one.
    static std::optional<std::filesystem::path> FindText(std::string_view path);
    // Reads the text LoadText(path) would give on a worker thread, ahead of the code that
    // needs it (a scene loading in the background), and keeps it for the next LoadText
    // of that path, which takes it instead of reading the disk.  `done` runs on the main
    // thread once the text is kept (true) or found missing (false).  Kept texts belong to
    // the content root they were read from and are forgotten by ClearCache.
    static void PrefetchText(std::string_view path, std::function<void(bool)> done = {});
    // Drops a text prefetched for `path` that will not be loaded after all (its parsed
    // form is kept from an earlier read).
    static void ForgetPrefetchedText(std::string_view path);
    // The first existing of <path>.png, .jpg, .svg, or <path> itself when it already ends
    // with one of those.
    static std::optional<std::filesystem::path> FindPicture(std::string_view path);
    // The first existing of <path>.ogg, .wav, .mp3, or <path> itself likewise.
    static std::optional<std::filesystem::path> FindSound(std::string_view path);
    // Whether `path` leaves the content root (".." parts, an absolute path, backslashes),
    // so that a lookup refuses it unread: for messages that must not call it missing.
    static bool IsOutsideContent(std::string_view path);

    // Which files exist is remembered per content root, since packaged content does not
    // change while the game runs.  Forgets it (and the prefetched texts), for tests that
    // add files to a root.
    static void ClearCache();
    // Counts the ClearCache calls, so that what is built from packaged files (a parsed
    // table kept for a second reader) is built afresh after one.
    static std::uint64_t Generation();
};

}  // namespace lantern
