#include "engine/resources/resources.h"

#include <array>
#include <atomic>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "engine/core/main_thread_queue.h"
#include "engine/storage/file_read.h"
#include "engine/storage/safe_path.h"
#include "engine/storage/storage.h"

namespace lantern {
namespace {

constexpr std::array<std::string_view, 1> TEXT_EXTENSIONS{".json"};
constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::array<std::string_view, 3> PICTURE_EXTENSIONS{".png", ".jpg", ".svg"};
constexpr std::array<std::string_view, 3> SOUND_EXTENSIONS{".ogg", ".wav", ".mp3"};

// Remembers which files exist, so a screen that asks for the same twenty icons every time
// it opens costs no file-system calls after the first.  Bounded: content paths are few,
// and a flood of odd lookups only costs a refill.
class ExistenceCache {
public:
    bool IsFile(const std::filesystem::path& root, const std::filesystem::path& file) {
        std::lock_guard lock(mutex_);
        if (root != root_ || known_.size() >= MAX_ENTRIES) {
            known_.clear();
            root_ = root;
        }
        auto [it, inserted] = known_.try_emplace(file.native(), false);
        if (inserted) {
            std::error_code error;
            it->second = std::filesystem::is_regular_file(file, error);
        }
        return it->second;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        known_.clear();
    }

private:
    static constexpr size_t MAX_ENTRIES = 4096;
    std::mutex mutex_;
    std::filesystem::path root_;
    std::unordered_map<std::string, bool> known_;
};

ExistenceCache& Cache() {
    static ExistenceCache cache;
    return cache;
}

bool EndsWithAsciiNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    text.remove_prefix(text.size() - suffix.size());
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

template <size_t N>
std::optional<std::filesystem::path> FindWithExtensions(
    std::string_view path, const std::array<std::string_view, N>& extensions) {
    const std::filesystem::path root = Storage::ContentRoot();
    const std::optional<std::filesystem::path> base = ResolveInsideRoot(root, path);
    if (!base) return std::nullopt;
    for (std::string_view extension : extensions) {
        // A path that names its extension means that file and no other.
        if (EndsWithAsciiNoCase(path, extension)) {
            if (Cache().IsFile(root, *base)) return base;
            return std::nullopt;
        }
    }
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate = *base;
        candidate += extension;
        if (Cache().IsFile(root, candidate)) return candidate;
    }
    return std::nullopt;
}

// Texts read ahead by PrefetchText, by their full file path, until a LoadText takes
// them.  Filled on the main thread; LoadText may run on any thread.
class PrefetchedTexts {
public:
    void Keep(std::string file, std::string text) {
        std::lock_guard lock(mutex_);
        texts_[std::move(file)] = std::move(text);
    }
    std::optional<std::string> Take(const std::string& file) {
        std::lock_guard lock(mutex_);
        auto it = texts_.find(file);
        if (it == texts_.end()) return std::nullopt;
        std::string text = std::move(it->second);
        texts_.erase(it);
        return text;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        texts_.clear();
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::string, std::string> texts_;
};

PrefetchedTexts& Prefetched() {
    static PrefetchedTexts texts;
    return texts;
}

}  // namespace

std::optional<std::filesystem::path> Resources::FindText(std::string_view path) {
    return FindWithExtensions(path, TEXT_EXTENSIONS);
}

void Resources::PrefetchText(std::string_view path, std::function<void(bool)> done) {
    const std::optional<std::filesystem::path> file = FindWithExtensions(path, TEXT_EXTENSIONS);
    if (!file) {
        // Reported like every finished read: on the main thread, at a later frame.
        MainThreadQueue::Enqueue([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    const std::filesystem::path root = Storage::ContentRoot();
    std::error_code error;
    const std::filesystem::path relative = std::filesystem::relative(*file, root, error);
    Storage::ReadPackagedAsync(
        error ? file->generic_string() : relative.generic_string(),
        [key = file->native(), done = std::move(done)](std::optional<std::string> bytes) {
            if (bytes) Prefetched().Keep(key, std::move(*bytes));
            if (done) done(bytes.has_value());
        });
}

void Resources::ForgetPrefetchedText(std::string_view path) {
    if (const std::optional<std::filesystem::path> file = FindText(path))
        Prefetched().Take(file->native());
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::optional<std::filesystem::path> file = FindText(path);
    if (!file) return std::nullopt;
    std::optional<std::string> text = Prefetched().Take(file->native());
    if (!text) text = ReadWholeFile(*file);
    // Windows editors and spreadsheet exports often start UTF-8 text with a byte-order
    // mark; it is no part of the text, and a JSON reader refuses it.
    if (text && text->starts_with(UTF8_BYTE_ORDER_MARK))
        text->erase(0, UTF8_BYTE_ORDER_MARK.size());
    return text;
}

std::optional<std::filesystem::path> Resources::FindPicture(std::string_view path) {
    return FindWithExtensions(path, PICTURE_EXTENSIONS);
}

std::optional<std::filesystem::path> Resources::FindSound(std::string_view path) {
    return FindWithExtensions(path, SOUND_EXTENSIONS);
}

bool Resources::IsOutsideContent(std::string_view path) {
    const std::filesystem::path root = Storage::ContentRoot();
    return !path.empty() && !root.empty() && !ResolveInsideRoot(root, path);
}

namespace {
std::atomic<std::uint64_t> generation{0};
}  // namespace

std::uint64_t Resources::Generation() {
    return generation.load();
}

void Resources::ClearCache() {
    ++generation;
    Cache().Clear();
    Prefetched().Clear();
}

}  // namespace lantern
