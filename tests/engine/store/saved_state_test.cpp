// SavedState as the game uses it: typed reads and writes, what a flush commits, and keys taken exactly as
// written, with a fresh store file per test.

#include "engine/store/saved_state.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "store_files.h"

namespace {

using engine::LogCapture;
using engine::LogType;
using engine::SavedState;
using engine::SavedValue;
using store_test::RawDb;
using store_test::TempDir;

// Counts error lines only, so a test can ask for one error without forbidding warnings beside it.
int errorLines(const LogCapture& log) {
    int count = 0;
    for (const LogCapture::Line& line : log.lines()) count += line.type == LogType::Error ? 1 : 0;
    return count;
}

// Stores made in a test body are destroyed before these members, so their last flush still finds
// the folder. The capture starts before the body runs and covers each store the test opens.
class SavedStateTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from the folder above, so it must stay declared after it. This is only a path; no file
    // exists until a test makes one.
    std::filesystem::path file = dir / "save.db";
    LogCapture log;
};

TEST_F(SavedStateTest, FreshStoreReadsDefaultsAndReadsCreateNoKeys) {
    {
        // The inner scope destroys this store, which flushes it. A key created by one of the reads
        // would then reach the file and show up in the reopened store.
        SavedState store(file);
        EXPECT_EQ(store.getInt("unlocking_no_pref_training"), 0);
        EXPECT_EQ(store.getFloat("total_cash"), 0.0f);
        EXPECT_EQ(store.getString("ModeValue"), "");
        // Unlike getString, which gives an empty string for a missing key, find tells a missing
        // key from a stored empty string.
        EXPECT_EQ(store.find("ModeValue"), std::nullopt);
        EXPECT_TRUE(store.entries().empty());
    }
    SavedState reopened(file);
    EXPECT_TRUE(reopened.entries().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SavedStateTest, WriteIsReadBackAtOnceAndTheLatestWins) {
    SavedState store(file);
    store.setString("ModeValue", "TrainingMode");
    store.setInt("Level_training", 3);
    store.setFloat("total_cash", 250.5f);
    EXPECT_EQ(store.getString("ModeValue"), "TrainingMode");
    EXPECT_EQ(store.getInt("Level_training"), 3);
    EXPECT_EQ(store.getFloat("total_cash"), 250.5f);

    store.setString("ModeValue", "DrivingMode");
    store.setInt("Level_training", 4);
    // Flushing midway leaves two values committed and the next write pending, so the reads below
    // cover both states at once.
    store.flush();
    store.setFloat("total_cash", 350.5f);
    EXPECT_EQ(store.getString("ModeValue"), "DrivingMode");
    EXPECT_EQ(store.getInt("Level_training"), 4);
    EXPECT_EQ(store.getFloat("total_cash"), 350.5f);
}

TEST_F(SavedStateTest, WriteWithoutFlushIsNotOnDiskUntilFlushed) {
    SavedState game(file);
    game.setInt("tutorial", 1);
    // The second store opens the file while the first still holds its write in memory, so it sees
    // only what is on disk and gives the default 0.
    EXPECT_EQ(SavedState(file).getInt("tutorial"), 0);
    game.flush();
    EXPECT_EQ(SavedState(file).getInt("tutorial"), 1);
}

TEST_F(SavedStateTest, FlushOfAnyKeyCommitsTheWritesBeforeIt) {
    SavedState game(file);
    game.setFloat("total_cash", 4100.0f);
    game.setInt("unlocking_no_pref_training", 1);
    game.setString("SkinColor", "");
    game.setString("ModeValue", "ShootingMode");
    game.flush();

    SavedState other(file);
    EXPECT_EQ(other.getFloat("total_cash"), 4100.0f);
    EXPECT_EQ(other.getInt("unlocking_no_pref_training"), 1);
    // The empty string was written, so find must return it as a value and not as nullopt;
    // getString could not show the difference.
    EXPECT_EQ(other.find("SkinColor"), std::optional<SavedValue>(std::string()));
    EXPECT_EQ(other.getString("ModeValue"), "ShootingMode");
}

TEST_F(SavedStateTest, DestructorFlushesPendingWrites) {
    SavedState(file).setString("army", "army2");
    EXPECT_EQ(SavedState(file).getString("army"), "army2");
}

TEST_F(SavedStateTest, FlushWithNothingNewWritesNothing) {
    SavedState game(file);
    game.setInt("timeUp", 0);
    game.setFloat("total_cash", -0.0f);
    game.flush();
    RawDb observer(file);
    // data_version changes on a connection when another connection commits to the file. Values
    // from different connections cannot be compared, so the same observer stays open for all three
    // readings.
    long long before = observer.queryInt("PRAGMA data_version");

    game.flush();
    // Setting a key to the value it already holds must not count as a change, so the flush after
    // it has nothing to commit.
    game.setInt("timeUp", 0);
    game.setFloat("total_cash", -0.0f);
    game.flush();
    EXPECT_EQ(observer.queryInt("PRAGMA data_version"), before);

    // 0.0f == -0.0f is true, so comparing with == would take this for the stored value and drop
    // the write. Only the sign bit differs, and that must be enough to commit.
    game.setFloat("total_cash", 0.0f);
    game.flush();
    EXPECT_NE(observer.queryInt("PRAGMA data_version"), before);
}

// Item keys are built from scene object names, and some names read like SQL.
TEST_F(SavedStateTest, KeysAreStoredExactlyAsWritten) {
    const std::string item = "ShootingMode";
    // Some keys are near twins: two differ only in case, one only by a trailing space. The key
    // with a zero byte gives its length of 10, since without it the string would stop at the zero
    // and equal the plain "nul" after it.
    const std::vector<std::string> keys = {
        item + "_Text_Cash",
        item + "_Text_video",
        "ModeValue",
        "modevalue",
        "ModeValue ",
        "",
        "it's",
        "\"quoted\"",
        "a;b;c",
        "x'); DROP TABLE prefs;--",
        "'; DELETE FROM prefs WHERE '1'='1",
        "?1",
        "%s%n",
        "任务完成!!!",
        "JavaObject异常_Text_Cash",
        std::string("nul\0inside", 10),
        "nul",
    };
    {
        SavedState store(file);
        // Values start at 1 because 0 is what a missing key reads as; a lost first key would
        // otherwise pass.
        for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 1);
    }
    SavedState reopened(file);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(reopened.getInt(keys[i]), static_cast<int>(i) + 1);
    }
    // Equal counts show that no two keys were merged and that none was added.
    EXPECT_EQ(reopened.entries().size(), keys.size());
    // The bare name was only used as a prefix of other keys, so it must still read as missing.
    EXPECT_EQ(reopened.getInt(item), 0);
}

TEST_F(SavedStateTest, StringValuesRoundTripExactly) {
    // The value with a zero byte in the middle gives its length of 3, or it would be cut to "a".
    // The last value, 100000 characters long, is far larger than one database page.
    const std::vector<std::string> values = {
        "",
        "TrainingMode",
        "任务完成!!!",
        "You Lost Enegry. \nMission Failed!!!",
        "x'); DROP TABLE prefs;--",
        std::string("a\0b", 3),
        std::string(100000, 'z'),
    };
    {
        SavedState store(file);
        for (std::size_t i = 0; i < values.size(); ++i) store.setString("text" + std::to_string(i), values[i]);
    }
    SavedState reopened(file);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(reopened.getString("text" + std::to_string(i)), values[i]);
}

TEST_F(SavedStateTest, NumbersRoundTripBitForBit) {
    // The list takes in values that a trip through decimal text or a careless comparison could
    // change: 0.1f and a third have no exact binary form, and negative zero differs from zero only
    // by its sign bit.
    const std::vector<float> floats = {
        0.1f,
        1.0f / 3.0f,
        -0.0f,
        4000.0f,
        16777216.0f,
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
    };
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    {
        SavedState store(file);
        for (std::size_t i = 0; i < floats.size(); ++i) store.setFloat("float" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < ints.size(); ++i) store.setInt("int" + std::to_string(i), ints[i]);
        // Kept out of the list because NaN is checked only for being NaN, not for its exact bits.
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    SavedState reopened(file);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        SCOPED_TRACE(floats[i]);
        // Compares bit patterns, since == would accept 0.0f where -0.0f was written.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.getFloat("float" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]));
    }
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(reopened.getInt("int" + std::to_string(i)), ints[i]);
    EXPECT_TRUE(std::isnan(reopened.getFloat("nan")));
}

TEST_F(SavedStateTest, TypesDoNotMix) {
    // Run twice: first on values still pending in memory, then on a store that has read them back
    // from the file, where each type must have survived.
    auto expectTypesKept = [](const SavedState& store) {
        EXPECT_EQ(store.getFloat("First__Time_Cash"), 0.0f);
        EXPECT_EQ(store.getString("First__Time_Cash"), "");
        // The key holds the float 100, yet the int read gives 0: a value of another type reads
        // like a missing key and is not converted.
        EXPECT_EQ(store.getInt("total_cash"), 0);
        EXPECT_EQ(store.getString("total_cash"), "");
        // The string "7" is not parsed into a number either.
        EXPECT_EQ(store.getInt("LevelEnd"), 0);
        EXPECT_EQ(store.getFloat("LevelEnd"), 0.0f);
        // The last write decides the type.
        EXPECT_EQ(store.getInt("retyped"), 0);
        EXPECT_EQ(store.getFloat("retyped"), 2.5f);
    };
    SavedState store(file);
    store.setInt("First__Time_Cash", 1);
    store.setFloat("total_cash", 100.0f);
    store.setString("LevelEnd", "7");
    store.setInt("retyped", 5);
    store.setFloat("retyped", 2.5f);
    expectTypesKept(store);
    store.flush();
    expectTypesKept(SavedState(file));
}

// Only another program can put a blob in the file; the store keeps the keys it can read.
TEST_F(SavedStateTest, ValueOfNoStoreTypeIsSkippedWithAWarning) {
    // Makes the file and its table first, so that the raw insert below has somewhere to go.
    SavedState(file).setInt("rate", 1);
    RawDb(file).exec("INSERT INTO prefs (key, value) VALUES ('odd', x'00ff')");
    SavedState store(file);
    EXPECT_EQ(store.find("odd"), std::nullopt);
    EXPECT_EQ(store.getInt("rate"), 1);
    // The capture also covers the first store above, so one line in all means that opening and
    // writing it logged nothing.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].type, LogType::Warning);
    EXPECT_TRUE(log.contains(file.string()));
    EXPECT_TRUE(log.contains("odd"));
}

TEST_F(SavedStateTest, EntriesListEveryKeyWithItsTypeInByteOrder) {
    SavedState store(file);
    // Written out of order on purpose, so the sorted listing cannot come from the order of
    // writing.
    store.setString("任务", "中文");
    store.setInt("b", 2);
    store.setFloat("a", 1.5f);
    store.setString("B", "upper");
    std::vector<std::string> listed;
    for (const SavedState::Entry& entry : store.entries())
        listed.push_back(entry.key + " " + std::string(engine::savedTypeName(entry.value)));
    // By byte value "B" (0x42) comes before "a" (0x61) and "b" (0x62), and the UTF-8 key, starting
    // with 0xE4, comes last. An order that ignored case would put "a" first.
    EXPECT_EQ(listed, (std::vector<std::string>{"B string", "a float", "b int", "任务 string"}));
}

TEST_F(SavedStateTest, CreatesMissingFolders) {
    std::filesystem::path nested = dir / "a/b/c/save.db";
    SavedState(nested).setInt("rate", 1);
    EXPECT_EQ(SavedState(nested).getInt("rate"), 1);
    EXPECT_TRUE(log.lines().empty());
}

// The game and a prefs command started together both find no file and both make the store: one makes
// it, the other must open what was made, not fall back to memory and lose what it writes.
TEST_F(SavedStateTest, TwoProcessesOpeningANewStoreAtOnceBothSaveToIt) {
    for (int round = 0; round < 30; ++round) {
        // A new folder for each round, so both processes start with neither the file nor its
        // folder.
        const std::filesystem::path fresh = dir / ("race" + std::to_string(round)) / "save.db";
        // Set before the fork, so parent and child hold the same instant; the 10 milliseconds
        // leave time for the child to start.
        const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        auto openAndWrite = [&](const char* key) {
            // Spins instead of sleeping, because two sleepers could wake too far apart to collide.
            while (std::chrono::steady_clock::now() < start) {
            }
            SavedState store(fresh);
            store.setInt(key, 1);
            // Flushed by hand so that saved() on the next line reports on this write; the
            // destructor's flush would come too late for that.
            store.flush();
            return store.saved();
        };
        // The child leaves through _exit, which skips the rest of the test and the fixture's
        // destructors; those belong to the parent. Its result travels back as the exit code.
        if (child == 0) _exit(openAndWrite("child") ? 0 : 1);
        const bool parentSaved = openAndWrite("parent");
        int status = 0;
        waitpid(child, &status, 0);
        // Checked only after waitpid, so a failure in the parent does not leave the child unwaited
        // for.
        ASSERT_TRUE(parentSaved) << "round " << round;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        SavedState after(fresh);
        EXPECT_EQ(after.getInt("parent"), 1);
        EXPECT_EQ(after.getInt("child"), 1);
    }
}

TEST_F(SavedStateTest, FlushThatCannotCommitKeepsItsWritesPending) {
    SavedState game(file);
    game.setInt("Level_Driving", 2);
    // Commits 2 first, so that the file has an older value to show while the later write of 5 is
    // stuck.
    game.flush();
    {
        RawDb other(file);
        // BEGIN IMMEDIATE takes SQLite's write lock at once without changing anything, so flushes
        // fail until the rollback below.
        other.exec("BEGIN IMMEDIATE");
        game.setInt("Level_Driving", 5);
        game.setString("ModeValue", "DrivingMode");
        game.flush();
        game.flush();
        game.flush();
        EXPECT_EQ(errorLines(log), 1) << "a flush that keeps failing says so once, not once a flush";
        EXPECT_FALSE(game.saved());
        EXPECT_TRUE(log.contains(file.string()));
        other.exec("ROLLBACK");
    }
    EXPECT_EQ(game.getInt("Level_Driving"), 5);
    // A new store reads the 2 still on disk, while the one with the failed flush goes on answering
    // 5 from memory.
    EXPECT_EQ(SavedState(file).getInt("Level_Driving"), 2);
    // Nothing was set again since the failures, so this flush can only commit what they left
    // pending.
    game.flush();
    EXPECT_TRUE(game.saved());
    SavedState reopened(file);
    EXPECT_EQ(reopened.getInt("Level_Driving"), 5);
    EXPECT_EQ(reopened.getString("ModeValue"), "DrivingMode");
}

// A file the store cannot use, without being damaged, is left where it is: the store runs from memory.
TEST_F(SavedStateTest, UnusablePathLeavesItAloneAndWorksFromMemory) {
    std::filesystem::create_directory(dir / "folder.db");
    store_test::writeBytes(dir / "plain", "not a folder");
    // The first path is itself a folder; the second needs a folder where a plain file stands, so
    // it cannot be created.
    for (const std::filesystem::path& unusable : {dir / "folder.db", dir / "plain" / "save.db"}) {
        SCOPED_TRACE(unusable);
        // Both passes share the fixture's capture, so the first one's error must be cleared for
        // the count of one to hold in the second.
        log.clear();
        std::vector<std::string> before = dir.names();
        SavedState store(unusable);
        EXPECT_EQ(errorLines(log), 1);
        EXPECT_TRUE(log.contains(unusable.string()));
        store.setString("ModeValue", "TrainingMode");
        store.flush();
        EXPECT_EQ(store.getString("ModeValue"), "TrainingMode");
        // Neither opening nor flushing may move anything aside or leave a new file in the folder.
        EXPECT_EQ(dir.names(), before);
    }
}

class DefaultPathTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so both variables are kept here and put back
    // in TearDown, or later tests would see this test's values.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // Copied into a string, since the pointer from getenv may not survive a later setenv.
            // An unset variable is kept as nullopt, apart from one set to nothing.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // The indexes follow the order of the names in SetUp and must change with it.
        setOrUnset("XDG_DATA_HOME", saved_[0]);
        setOrUnset("HOME", saved_[1]);
    }
    static void setOrUnset(const char* name, const std::optional<std::string>& value) {
        // An empty string still sets the variable; only nullopt removes it. The test below has a
        // case for each.
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DefaultPathTest, FollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
    // .local/share under HOME, as the XDG base directory rules ask.
    const Case cases[] = {
        {"/data/user", "/data/user/bootcamp/save.db"},
        {std::nullopt, "/home/player/.local/share/bootcamp/save.db"},
        {"", "/home/player/.local/share/bootcamp/save.db"},
        {"relative/data", "/home/player/.local/share/bootcamp/save.db"},
    };
    // Set once, because the cases vary only the other variable.
    setenv("HOME", "/home/player", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgDataHome.value_or("(unset)"));
        setOrUnset("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(SavedState::defaultPath(), std::filesystem::path(c.expected));
    }
}

} // namespace
