#pragma once
// The SQLite side of SavedState: opening the file (creating it and its folders), telling a store from a
// damaged file and moving the latter aside, loading the rows, and committing writes in one transaction.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/saved_state.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

struct SqliteCloser {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;

class StoreFile {
public:
    struct Write {
        const std::string& key;
        const SavedValue& value;
    };

    // Opens the store at `path` and appends its rows to `loaded`. A damaged file is moved aside and an empty
    // store takes its place. Returns null, after one error line, when no store file can be used.
    static std::unique_ptr<StoreFile> open(const std::filesystem::path& path, std::vector<SavedState::Entry>& loaded);

    StoreFile(std::filesystem::path path, SqliteDb db, SqliteStatement begin, SqliteStatement upsert,
              SqliteStatement commit);
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // All or nothing: on failure it writes an error line, rolls back and returns false.
    bool commit(const std::vector<Write>& writes);

private:
    bool fail(sqlite3_stmt* statement, std::string_view what);

    std::filesystem::path path_;
    // Declared first so that it closes after the statements are finalized.
    SqliteDb db_;
    SqliteStatement begin_;
    SqliteStatement upsert_;
    SqliteStatement commit_;
    bool failing_ = false; // the last commit failed, and said so
};

} // namespace engine::detail
