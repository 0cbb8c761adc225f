#pragma once
// Test helpers for the store: a temporary folder per test, whole-file reads and writes, and a raw SQLite
// connection for looking at a store file behind SavedState's back.

#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace store_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Names of the entries directly in the folder, sorted.
    std::vector<std::string> names() const;

private:
    std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

// A plain SQLite connection, for building foreign files and reading what a store committed.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs constant SQL; fails the current test on an error.
    void exec(const std::string& sql);
    // The first column of the first row as an integer.
    long long queryInt(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
};

} // namespace store_test
