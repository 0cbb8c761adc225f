#pragma once
// SavedState: the game's persistent key-value store, a flat set of typed keys (int, float, string) kept in
// one SQLite file. It owns the in-memory copy every read comes from, the pending writes, their commit in one
// transaction per flush, and the recovery from a damaged file. It does not own what the keys mean.
//
// Durability: the file runs in WAL mode with synchronous=NORMAL. A flush appends its transaction to the WAL
// with write(2) before it returns, so a flushed state survives a crash or SIGKILL of the process; a power
// loss may take back the last flushes (never a half of one: WAL keeps the file consistent). That keeps the
// fsync off the frame; the only fsyncs are the WAL checkpoints SQLite runs now and then.
//
// All calls are made on the main thread. Nothing throws: a file that cannot be opened or a flush that cannot
// commit writes an error line to the log, and the store goes on serving reads and writes from memory.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A stored value; the alternative is the key's type.
using SavedValue = std::variant<int, float, std::string>;

// "int", "float" or "string".
std::string_view savedTypeName(const SavedValue& value);

class SavedState {
public:
    struct Entry {
        std::string key;
        SavedValue value;
    };

    // $XDG_DATA_HOME/bootcamp/save.db, else ~/.local/share/bootcamp/save.db.
    static std::filesystem::path defaultPath();

    // Opens (or creates, with its folders) the store at `file`. A damaged file is moved aside next to it
    // (save.db.damaged-YYYYMMDD-HHMMSS, with a counter when that name is taken) and the store starts empty.
    explicit SavedState(std::filesystem::path file = defaultPath());
    // Flushes what is pending.
    ~SavedState();
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    const std::filesystem::path& file() const;

    // A key never written, or written with another type, reads 0, 0.0f or "".
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;

    // Every later read sees the value at once; it reaches the file with the next flush.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // The key's value with its type, or nothing for a key never written; for tools that show the store.
    std::optional<SavedValue> find(std::string_view key) const;
    // Every key with its value, sorted by key (byte order).
    std::vector<Entry> entries() const;

    // Commits every pending write in one transaction. With nothing pending it does nothing. When the commit
    // fails the writes stay pending for the next flush.
    void flush();
    // Whether every write so far has reached the file: false while writes are pending, which after a
    // flush means they could not be saved (no usable file, a read-only or full disk).
    bool saved() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
