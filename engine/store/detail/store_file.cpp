// Opening, checking, recovering and committing the SQLite file behind SavedState. Every statement is a
// constant text; keys and values only ever enter SQLite through sqlite3_bind_*.

#include "engine/store/detail/store_file.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iterator>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine::detail {
namespace {

// Marks a file as ours ("Boot"), so that another program's database is never taken for an empty store.
constexpr int kApplicationId = 0x426F6F74;
// SQLite keeps a table's definition as it was written; a store's is exactly this, and nothing else.
constexpr std::string_view kPrefsTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";


// The column has no declared type, so SQLite keeps each value's own storage class: INTEGER, REAL or TEXT
// is the key's type.
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";

// Another process (the prefs tool) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 1000;
// Switching a new file to WAL needs it to itself for a moment, which SQLite does not wait for: another
// process opening the file at the same time is waited out this many times 10 ms.
constexpr int kJournalModeTries = 100;

enum class Outcome { Opened, Damaged, Failed };

struct Attempt {
    Outcome outcome;
    std::string reason;
};

std::string sqliteMessage(sqlite3* db) { return sqlite3_errmsg(db); }

// Damage is a property of the file; every other error (permissions, locks, a full disk) is not, and must
// never cost the player a file that may be fine.
Outcome classify(sqlite3* db) {
    int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Outcome::Damaged : Outcome::Failed;
}

Attempt failure(sqlite3* db, std::string_view what) {
    return {classify(db), fmt::format("{}: {}", what, sqliteMessage(db))};
}

SqliteStatement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return SqliteStatement(statement);
}

// Steps a statement without parameters to its first row; false on an error. A statement without rows
// leaves `row` false.
SqliteStatement firstRow(sqlite3* db, const char* sql, bool& ok, bool& row) {
    SqliteStatement statement = prepare(db, sql);
    ok = false;
    row = false;
    if (!statement) return statement;
    int rc = sqlite3_step(statement.get());
    row = rc == SQLITE_ROW;
    ok = row || rc == SQLITE_DONE;
    return statement;
}

bool queryText(sqlite3* db, const char* sql, std::string& result) {
    bool ok = false;
    bool row = false;
    SqliteStatement statement = firstRow(db, sql, ok, row);
    const auto* text = row ? reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)) : nullptr;
    result = text ? text : "";
    return ok;
}

bool queryInt(sqlite3* db, const char* sql, int& result) {
    bool ok = false;
    bool row = false;
    SqliteStatement statement = firstRow(db, sql, ok, row);
    result = row ? sqlite3_column_int(statement.get(), 0) : 0;
    return ok;
}

void readRow(sqlite3_stmt* rows, const std::filesystem::path& path, std::vector<SavedState::Entry>& loaded) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
    switch (sqlite3_column_type(rows, 1)) {
    case SQLITE_INTEGER: loaded.push_back({std::move(key), sqlite3_column_int(rows, 1)}); return;
    case SQLITE_FLOAT: loaded.push_back({std::move(key), static_cast<float>(sqlite3_column_double(rows, 1))}); return;
    // SQLite stores a NaN double as NULL, and NaN is the only float that turns into NULL.
    case SQLITE_NULL: loaded.push_back({std::move(key), std::nanf("")}); return;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        loaded.push_back({std::move(key), std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(rows, 1)))});
        return;
    }
    default:
        Log::warning(fmt::format("saved state: {}: key \"{}\" holds a blob, which no store writes; ignored it",
                                 path.string(), key));
        return;
    }
}

// The integrity check lists its findings one a line, after a heading; the log line keeps the first.
std::string firstFinding(std::string_view report) {
    std::size_t start = 0;
    if (report.starts_with("***") && report.find('\n') != std::string_view::npos) start = report.find('\n') + 1;
    return std::string(report.substr(start, report.find('\n', start) - start));
}

// Makes the store's table in a file that holds nothing yet. Another process may be making it at the same
// moment (the game and a prefs command started together): the write lock is taken first and the file
// looked at again, so that one of them makes it and the other reads what was made.
Attempt createIfEmpty(sqlite3* db, int& applicationId, int& objects, bool& created) {
    created = false;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failure(db, "cannot create the store");
    auto giveUp = [db](const char* what) {
        Attempt attempt = failure(db, what);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return attempt;
    };
    if (!queryInt(db, "PRAGMA application_id", applicationId) || !queryInt(db, "SELECT count(*) FROM sqlite_schema", objects))
        return giveUp("cannot read it");
    if (applicationId == 0 && objects == 0) {
        const std::string create = fmt::format("{}; PRAGMA application_id = {};", kPrefsTable, kApplicationId);
        if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return giveUp("cannot create the store");
        created = true;
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return giveUp("cannot create the store");
    if (created) {
        applicationId = kApplicationId;
        objects = 1;
    }
    return {Outcome::Opened, {}};
}

// Checks the file without writing to it, so that a damaged file is moved aside exactly as it was found.
Attempt checkAndLoad(sqlite3* db, const std::filesystem::path& path, std::vector<SavedState::Entry>& loaded) {
    // Both read in one transaction: another process making the store in between must not show its table
    // without its id, which would read as another program's file.
    int applicationId = 0;
    int objects = 0;
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return failure(db, "cannot read it");
    const bool readId = queryInt(db, "PRAGMA application_id", applicationId);
    const bool readObjects = readId && queryInt(db, "SELECT count(*) FROM sqlite_schema", objects);
    if (!readId || !readObjects) {
        Attempt attempt = failure(db, readId ? "cannot read its tables" : "cannot read it");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return attempt;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (applicationId == 0 && objects == 0) {
        bool created = false;
        if (Attempt attempt = createIfEmpty(db, applicationId, objects, created); attempt.outcome != Outcome::Opened)
            return attempt;
        if (created) return {Outcome::Opened, {}};
    }
    if (applicationId != kApplicationId) return {Outcome::Damaged, "it is an SQLite database of another program"};
    std::string check;
    if (!queryText(db, "PRAGMA quick_check", check)) return failure(db, "cannot check it");
    if (check != "ok") return {Outcome::Damaged, fmt::format("it failed its integrity check: {}", firstFinding(check))};
    // Our id on a file whose table is not exactly ours (a primary key missing lets duplicate keys in and
    // loses writes): the file is not a store this game can trust.
    std::string schema;
    if (!queryText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", schema))
        return failure(db, "cannot read its tables");
    if (objects != 1 || schema != kPrefsTable)
        return {Outcome::Damaged, schema.empty() ? "it has no table of keys" : fmt::format("its tables are not a store's ({})", schema)};

    SqliteStatement rows = prepare(db, kSelectAll);
    // A plain SQL error here means the table or its columns are missing: a schema that is not the store's.
    if (!rows && (sqlite3_errcode(db) & 0xff) == SQLITE_ERROR)
        return {Outcome::Damaged, fmt::format("it has no table of keys: {}", sqliteMessage(db))};
    if (!rows) return failure(db, "cannot read its keys");
    std::vector<SavedState::Entry> found;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) readRow(rows.get(), path, found);
    if (rc != SQLITE_DONE) return failure(db, "cannot read its keys");
    for (SavedState::Entry& entry : found) loaded.push_back(std::move(entry));
    return {Outcome::Opened, {}};
}

SqliteDb connect(const std::filesystem::path& path, Attempt& attempt) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        attempt = {Outcome::Failed, raw ? sqliteMessage(raw) : sqlite3_errstr(rc)};
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    sqlite3_extended_result_codes(db.get(), 1);
    return db;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// SQLite's companions of a database file. A journal that holds something belongs to the file and moves
// with it, or a new store would replay it; the shared-memory index is rebuilt from the WAL and an empty
// journal holds nothing, so those are removed.
constexpr std::string_view kJournals[] = {"-wal", "-journal"};
constexpr std::string_view kCompanions[] = {"-wal", "-journal", "-shm"};

bool taken(const std::filesystem::path& path) {
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) return true;
    for (std::string_view companion : kCompanions)
        if (std::filesystem::exists(withSuffix(path, companion), ignored)) return true;
    return false;
}

// save.db.damaged-YYYYMMDD-HHMMSS, then -2, -3... so that an earlier moved file is never overwritten.
std::filesystem::path asidePath(const std::filesystem::path& path) {
    std::filesystem::path base = withSuffix(path, ".damaged-" + timestamp());
    std::filesystem::path candidate = base;
    for (int counter = 2; taken(candidate); ++counter) candidate = withSuffix(base, fmt::format("-{}", counter));
    return candidate;
}

bool moveAside(const std::filesystem::path& path, const std::filesystem::path& aside, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (std::string_view companion : kCompanions) {
        std::filesystem::path from = withSuffix(path, companion);
        if (!std::filesystem::exists(from, ec)) continue;
        bool isJournal = std::find(std::begin(kJournals), std::end(kJournals), companion) != std::end(kJournals);
        if (isJournal && std::filesystem::file_size(from, ec) > 0)
            std::filesystem::rename(from, withSuffix(aside, companion), ec);
        else
            std::filesystem::remove(from, ec);
        if (ec) {
            error = fmt::format("{}: {}", from.string(), ec.message());
            return false;
        }
    }
    return true;
}

std::unique_ptr<StoreFile> finishOpening(const std::filesystem::path& path, SqliteDb db, Attempt& attempt) {
    // WAL with synchronous=NORMAL: a commit is in the WAL (through write(2)) when it returns, which a
    // crash of the process cannot take back; see saved_state.h.
    int rc = SQLITE_BUSY;
    for (int tries = 0; tries < kJournalModeTries && (rc & 0xff) == SQLITE_BUSY; ++tries) {
        if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        rc = sqlite3_exec(db.get(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK || sqlite3_exec(db.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        attempt = failure(db.get(), "cannot set its journal mode");
        return nullptr;
    }
    SqliteStatement begin = prepare(db.get(), "BEGIN IMMEDIATE");
    SqliteStatement upsert = prepare(db.get(), kUpsert);
    SqliteStatement commit = prepare(db.get(), "COMMIT");
    if (!begin || !upsert || !commit) {
        attempt = failure(db.get(), "cannot prepare its statements");
        return nullptr;
    }
    return std::make_unique<StoreFile>(path, std::move(db), std::move(begin), std::move(upsert), std::move(commit));
}

std::unique_ptr<StoreFile> tryOpen(const std::filesystem::path& path, std::vector<SavedState::Entry>& loaded,
                                   Attempt& attempt) {
    SqliteDb db = connect(path, attempt);
    if (!db) return nullptr;
    attempt = checkAndLoad(db.get(), path, loaded);
    if (attempt.outcome == Outcome::Damaged) {
        // Closing the last connection would checkpoint the WAL into the file; it must move aside untouched.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return nullptr;
    }
    if (attempt.outcome == Outcome::Failed) return nullptr;
    return finishOpening(path, std::move(db), attempt);
}

} // namespace

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteCloser::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<StoreFile> StoreFile::open(const std::filesystem::path& path, std::vector<SavedState::Entry>& loaded) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::error(fmt::format("saved state: cannot create the folder of {} ({}); progress will not be saved",
                               path.string(), ec.message()));
        return nullptr;
    }

    Attempt attempt{Outcome::Failed, {}};
    std::unique_ptr<StoreFile> store = tryOpen(path, loaded, attempt);
    if (store) return store;
    if (attempt.outcome == Outcome::Failed) {
        Log::error(fmt::format("saved state: cannot open {} ({}); progress will not be saved", path.string(),
                               attempt.reason));
        return nullptr;
    }

    std::filesystem::path aside = asidePath(path);
    std::string moveError;
    if (!moveAside(path, aside, moveError)) {
        Log::error(fmt::format("saved state: {} is damaged ({}) and cannot be moved aside ({}); progress will not "
                               "be saved",
                               path.string(), attempt.reason, moveError));
        return nullptr;
    }
    Attempt fresh{Outcome::Failed, {}};
    store = tryOpen(path, loaded, fresh);
    if (!store) {
        Log::error(fmt::format("saved state: {} was damaged ({}) and moved to {}, but a new store cannot be "
                               "created ({}); progress will not be saved",
                               path.string(), attempt.reason, aside.string(), fresh.reason));
        return nullptr;
    }
    Log::error(fmt::format("saved state: {} was damaged ({}); moved it to {} and started an empty store",
                           path.string(), attempt.reason, aside.string()));
    return store;
}

StoreFile::StoreFile(std::filesystem::path path, SqliteDb db, SqliteStatement begin, SqliteStatement upsert,
                     SqliteStatement commit)
    : path_(std::move(path)), db_(std::move(db)), begin_(std::move(begin)), upsert_(std::move(upsert)),
      commit_(std::move(commit)) {}

bool StoreFile::fail(sqlite3_stmt* statement, std::string_view what) {
    // The message belongs to the failed step; take it before the reset.
    std::string message = sqliteMessage(db_.get());
    sqlite3_reset(statement);
    // A full disk fails every flush; one line says so until a flush succeeds again.
    if (!failing_)
        Log::error(fmt::format("saved state: cannot write {} ({}: {}); the changes stay pending", path_.string(), what,
                               message));
    failing_ = true;
    if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool StoreFile::commit(const std::vector<Write>& writes) {
    sqlite3_stmt* upsert = upsert_.get();
    if (sqlite3_step(begin_.get()) != SQLITE_DONE) return fail(begin_.get(), "begin");
    sqlite3_reset(begin_.get());
    for (const Write& write : writes) {
        sqlite3_reset(upsert);
        // The key and value outlive the step, so SQLite need not copy them.
        sqlite3_bind_text(upsert, 1, write.key.data(), static_cast<int>(write.key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&write.value)) {
            sqlite3_bind_int(upsert, 2, *i);
        } else if (const float* f = std::get_if<float>(&write.value)) {
            sqlite3_bind_double(upsert, 2, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(write.value);
            sqlite3_bind_text(upsert, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(upsert) != SQLITE_DONE) return fail(upsert, fmt::format("key \"{}\"", write.key));
    }
    sqlite3_reset(upsert);
    if (sqlite3_step(commit_.get()) != SQLITE_DONE) return fail(commit_.get(), "commit");
    sqlite3_reset(commit_.get());
    if (failing_) Log::info(fmt::format("saved state: the pending changes reached {}", path_.string()));
    failing_ = false;
    return true;
}

} // namespace engine::detail
