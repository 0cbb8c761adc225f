// A store file that is not a store or is damaged: the store names it in one error line, moves it aside
// unchanged, and starts empty at the same path.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/saved_state.h"
#include "store_files.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using engine::SavedState;
using store_test::RawDb;
using store_test::TempDir;
namespace fs = std::filesystem;

// The generator's sequence is fixed by the standard, so one seed gives the same bytes on every run
// and a failing case can be repeated. Each draw is 32 bits wide and the cast keeps its low eight.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// A real store large enough to span many pages.
void makeStore(const fs::path& file) {
    // The writes reach the file when the store is destroyed at the closing brace, so callers can
    // cut or overwrite the file as soon as this returns.
    SavedState store(file);
    // 400 values of 100 characters come to 40000 bytes before any keys, well past the 8192 that
    // the overwritten page case reaches into.
    for (int i = 0; i < 400; ++i) store.setString("key_" + std::to_string(i), std::string(100, 'a' + i % 26));
}

void truncateTo(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

// Every file moved aside, except SQLite's companions of one.
std::vector<fs::path> movedAside(const TempDir& dir) {
    std::vector<fs::path> result;
    // A companion has the moved file's name plus a suffix, so it passes the prefix test and would
    // count as a second damaged file without the suffix tests.
    for (const std::string& name : dir.names())
        if (name.starts_with("save.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-journal"))
            result.push_back(dir / name);
    return result;
}

struct DamagedCase {
    const char* name;
    // Gets a path where nothing exists yet and must leave exactly one file there, with no
    // companions, because the test asserts that before it opens the store.
    std::function<void(const fs::path&)> make;
};

const std::vector<DamagedCase>& damagedCases() {
    static const std::vector<DamagedCase> cases = {
        {"garbage bytes", [](const fs::path& f) { store_test::writeBytes(f, randomBytes(8192, 7)); }},
        {"a text file", [](const fs::path& f) { store_test::writeBytes(f, "ModeValue=TrainingMode\n"); }},
        {"cut inside the header",
         [](const fs::path& f) {
             makeStore(f);
             // SQLite's header takes 100 bytes, so 50 leaves not even that whole.
             truncateTo(f, 50);
         }},
        {"cut in half",
         [](const fs::path& f) {
             makeStore(f);
             // The header survives whole here but describes more pages than the file still has.
             truncateTo(f, fs::file_size(f) / 2);
         }},
        {"a page overwritten",
         [](const fs::path& f) {
             makeStore(f);
             std::string bytes = store_test::readBytes(f);
             // Replaces bytes 4096 to 8191 and keeps the file's length. The header at the start
             // stays intact, so the damage lies only further in.
             bytes.replace(4096, 4096, randomBytes(4096, 11));
             store_test::writeBytes(f, bytes);
         }},
        {"another program's database",
         [](const fs::path& f) {
             RawDb db(f);
             // This is a well-formed SQLite file, so a test for corruption alone would accept it;
             // the store has to look at what the database holds.
             db.exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
         }},
        {"a store without its table",
         [](const fs::path& f) {
             makeStore(f);
             RawDb(f).exec("DROP TABLE prefs; CREATE TABLE other (x)");
         }},
        {"a store whose table has other columns",
         [](const fs::path& f) {
             makeStore(f);
             // The table keeps the expected name, so looking for the name alone would not catch
             // this.
             RawDb(f).exec("DROP TABLE prefs; CREATE TABLE prefs (name TEXT, number INTEGER)");
         }},
        {"a store whose table lost its primary key",
         [](const fs::path& f) {
             makeStore(f);
             // Without the primary key one key can stand in two rows, here with 10 and 20, and a
             // read would have no single answer.
             RawDb(f).exec("DROP TABLE prefs; CREATE TABLE prefs (key TEXT NOT NULL, value);"
                           "INSERT INTO prefs VALUES ('total_cash', 10), ('total_cash', 20)");
         }},
        {"a store with a table of another program beside its own",
         [](const fs::path& f) {
             makeStore(f);
             // The store's own table is untouched here; the extra table alone must be enough to
             // have the file moved aside.
             RawDb(f).exec("CREATE TABLE scores (name TEXT, points INTEGER)");
         }},
    };
    return cases;
}

TEST(DamagedFileTest, IsNamedMovedAsideUnchangedAndReplacedByAnEmptyStore) {
    for (const DamagedCase& c : damagedCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path file = dir / "save.db";
        c.make(file);
        ASSERT_EQ(dir.names(), std::vector<std::string>{"save.db"});
        // Read before the store opens the path, since afterwards the path holds the replacement.
        std::string damaged = store_test::readBytes(file);
        {
            LogCapture log;
            SavedState store(file);
            // Fatal on failure, because the next line indexes the first entry.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].type, LogType::Error);
            EXPECT_TRUE(log.contains(file.string()));
            EXPECT_TRUE(store.entries().empty());
            store.setString("ModeValue", "TrainingMode");
            store.flush();
        }
        std::vector<fs::path> aside = movedAside(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(store_test::readBytes(aside[0]), damaged);

        // A new capture, separate from the one that took the error line: opening the replacement
        // must log nothing.
        LogCapture log;
        SavedState reopened(file);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(reopened.getString("ModeValue"), "TrainingMode");
    }
}

TEST(DamagedFileTest, SecondDamagedFileDoesNotOverwriteTheFirst) {
    TempDir dir;
    fs::path file = dir / "save.db";
    const std::vector<std::string> damaged = {randomBytes(4096, 1), randomBytes(4096, 2), "third"};
    LogCapture log;
    for (const std::string& bytes : damaged) {
        store_test::writeBytes(file, bytes);
        // Opening is all it takes to move the file aside. The store is gone again at the end of
        // the pass, and the next pass writes new damage to the same path.
        SavedState store(file);
    }
    EXPECT_EQ(log.count(file.string()), static_cast<int>(damaged.size()));
    std::vector<std::string> kept;
    for (const fs::path& aside : movedAside(dir)) kept.push_back(store_test::readBytes(aside));
    // Names in the folder need not follow the order of writing, so both lists are sorted and
    // compared by content alone. A file overwritten by a later one would leave the list short.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = damaged;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

TEST(DamagedFileTest, EmptyFileIsANewStore) {
    TempDir dir;
    fs::path file = dir / "save.db";
    // SQLite itself takes a file of zero bytes as an empty database, so nothing here counts as
    // damage.
    store_test::writeBytes(file, "");
    LogCapture log;
    // The temporary store is destroyed at the end of the statement, which flushes it, so the next
    // line reads the value from disk.
    SavedState(file).setInt("tutorial", 1);
    EXPECT_EQ(SavedState(file).getInt("tutorial"), 1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(movedAside(dir).empty());
}

} // namespace
