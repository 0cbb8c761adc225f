// Temporary folders, file bytes and a raw SQLite connection for the store's tests.

#include "store_files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace store_test {

// Gives a test a folder that goes away with its object, whole-file reads and writes, and a SQLite
// connection open for its object's lifetime. A failed mkdtemp or SQLite call is recorded with
// ADD_FAILURE, which marks the test as failed but does not stop it, so the code after it still
// runs. mkdtemp writes the real name over the X's in place, so path_ is taken from the pattern
// only afterwards.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bootcamp-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error_code, remove_all reports a failed delete through it instead of throwing; an
    // exception leaving a destructor would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::names() const {
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) result.push_back(entry.path().filename());
    // directory_iterator promises no order, so sorting lets a test compare with a fixed list.
    std::sort(result.begin(), result.end());
    return result;
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, just like an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

RawDb::RawDb(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
}

RawDb::~RawDb() { sqlite3_close(db_); }

void RawDb::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
        // SQLite allocates the message, so it must be freed by SQLite too; freeing null does
        // nothing.
        sqlite3_free(error);
    }
}

long long RawDb::queryInt(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    long long result = 0;
    // A statement that yields no row also counts as a failure and returns 0.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = sqlite3_column_int64(statement, 0);
    } else {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    }
    // Reached on both paths; a failed prepare leaves statement null, which finalize accepts.
    sqlite3_finalize(statement);
    return result;
}

} // namespace store_test
