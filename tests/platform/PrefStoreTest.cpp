/*
 * Drives PrefStore through its public calls and checks both what it answers and what reaches its
 * SQLite file. Set and delete calls change the values in memory at once and stay pending until
 * Save writes them, so tests that check the file open a second store on the same path, often after
 * a block has ended the first. Other tests put damaged, empty, blocked or locked files in the
 * store's way and read StoreOrigin, the captured log and the raw bytes to see how it coped. Tests
 * that use files keep them in their own TempFolder, and the file helpers copy bytes unchanged so
 * that headers and damage can be compared exactly.
 */
#include "platform/PrefStore.h"

#include "platform/CalendarClock.h"
#include "platform/Log.h"
#include "platform/TempFolder.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <sqlite3.h>
#include <sstream>

namespace qf {

namespace {

// Binary mode keeps NULs and line ends as given, and truncation leaves no tail of a longer old
// file. The stream closes on return, so a store opened next sees all the bytes. A failed write is
// not reported here.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A missing file reads as an empty string, so a check that the content differs from some text also
// passes when the file is gone.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace

// No kind is converted to another: a read through the wrong getter gives the caller's default,
// just as for a missing key.
TEST(PrefStore, AKeyHoldsOneKindAndOtherKindsReadAsTheDefault) {
    PrefStore store = PrefStore::InMemory();
    EXPECT_FALSE(store.HasKey("GetLifes"));
    EXPECT_EQ(store.GetInt("GetLifes"), 0);
    // The default of the read before was not stored: the key is still missing, so this read gives
    // its own default, 7.
    EXPECT_EQ(store.GetInt("GetLifes", 7), 7);
    EXPECT_EQ(store.GetString("GetLifes", "none"), "none");

    store.SetInt("GetLifes", 3);
    EXPECT_TRUE(store.HasKey("GetLifes"));
    EXPECT_EQ(store.GetInt("GetLifes", 9), 3);
    EXPECT_EQ(store.GetFloat("GetLifes", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("GetLifes", "d"), "d");

    // Writing another kind replaces value and kind: the int is gone.
    store.SetString("GetLifes", "2026-12-23 14:05:09");
    EXPECT_EQ(store.GetInt("GetLifes", -1), -1);
    EXPECT_EQ(store.GetString("GetLifes"), "2026-12-23 14:05:09");

    store.SetFloat("GetLifes", 0.25f);
    EXPECT_EQ(store.GetString("GetLifes", ""), "");
    EXPECT_EQ(store.GetFloat("GetLifes"), 0.25f);

    // A stored zero is a value and not an absence: the int read below gives 0 although its default
    // is 5, while the float read falls back to 2.0.
    store.SetInt("GetLifes", 0);
    EXPECT_EQ(store.GetFloat("GetLifes", 2.0f), 2.0f);
    EXPECT_EQ(store.GetInt("GetLifes", 5), 0);
}

// The stamp lets a caller notice that values may have changed by comparing one number, so equal
// stamps must mean equal content, across stores too.
TEST(PrefStore, TheStampMovesWithEveryChangeAndNoOtherStoreSharesIt) {
    PrefStore store = PrefStore::InMemory();
    std::uint64_t before = store.Stamp();
    EXPECT_EQ(store.GetInt("GetLifes"), 0);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.Stamp(), before); // reads and saves change no value
    // Each step is compared with the stamp left by the step before, so a kind of change that
    // forgot to move it would show. The order matters: the key deleted was set just before, and
    // DeleteAll still finds two keys to clear. The lambdas capture nothing, which is what lets
    // them convert to plain function pointers.
    for (auto change : std::initializer_list<void (*)(PrefStore&)>{
             [](PrefStore& s) { s.SetInt("GetLifes", 3); }, [](PrefStore& s) { s.SetFloat("Volume", 0.5f); },
             [](PrefStore& s) { s.SetString("Name", "x"); }, [](PrefStore& s) { s.DeleteKey("Name"); },
             [](PrefStore& s) { s.DeleteAll(); }}) {
        change(store);
        EXPECT_NE(store.Stamp(), before);
        before = store.Stamp();
    }
    // A store moved takes its stamp along; the one left empty, and any other store, has its own.
    PrefStore other = PrefStore::InMemory();
    EXPECT_NE(other.Stamp(), before);
    PrefStore moved = std::move(store);
    EXPECT_EQ(moved.Stamp(), before);
    EXPECT_NE(store.Stamp(), before); // the store moved from, read on purpose
    // Move assignment follows the same rule as move construction: the target drops its own stamp
    // and takes the one that belongs to the values it receives.
    other = std::move(moved);
    EXPECT_EQ(other.Stamp(), before);
    EXPECT_NE(moved.Stamp(), before);
}

TEST(PrefStore, ValuesKindsAndDeletesSurviveAReopen) {
    TempFolder temp;
    const auto path = temp / "prefs.sqlite";
    // The length is given because a string built from the bare literal would stop at the NUL and
    // hold just "a".
    const std::string withNul("a\0b", 3);
    {
        // The block ends this store before the file is opened again, so the values checked below
        // come from the disk and not from memory.
        PrefStore store = PrefStore::Open(path);
        ASSERT_EQ(store.StoreOrigin(), PrefStore::Origin::Opened);
        store.SetInt("Quillfen_Lifes", 5);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetFloat("Quillfen_ResetLifeTimer", 959.98f);
        // The smallest positive float becomes 0 if it is rounded through short decimal text or
        // flushed as a subnormal.
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetString("GameExitDateAndTime", "2026-12-23 14:05:09");
        store.SetString("empty", "");
        store.SetString("nul", withNul);
        // Two kinds under one key within a single save: the later int must replace the string in
        // the file as well, so the reopened store gives 2 and no string.
        store.SetString("Bomb", "was a string");
        store.SetInt("Bomb", 2);
        store.SetInt("Level.001.StarsCount", 3);
        store.SetInt("gone", 1);
        ASSERT_TRUE(store.Save());
        // These keys are already in the file, so the deletes must remove saved rows and not merely
        // drop pending writes. The level key is then set again before the save: its last change
        // wins, and 1 is read back instead of 3 or nothing.
        store.DeleteKey("gone");
        store.DeleteKey("Level.001.StarsCount");
        store.SetInt("Level.001.StarsCount", 1);
        // Deleting a key that was never there must neither fail the save nor create the key.
        store.DeleteKey("never-existed");
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasPendingWrites());
    }
    PrefStore store = PrefStore::Open(path);
    ASSERT_EQ(store.StoreOrigin(), PrefStore::Origin::Opened);
    EXPECT_EQ(store.GetInt("Quillfen_Lifes"), 5);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("Quillfen_ResetLifeTimer"), 959.98f);
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // NaN equals nothing, itself included, hence isnan. SQLite turns a NaN bound as a double into
    // NULL, and the default of 1.0 would reveal a value lost that way.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
    EXPECT_EQ(store.GetString("GameExitDateAndTime"), "2026-12-23 14:05:09");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("nul"), withNul);
    EXPECT_EQ(store.GetInt("Bomb"), 2);
    EXPECT_EQ(store.GetString("Bomb", "d"), "d");
    EXPECT_EQ(store.GetInt("Level.001.StarsCount"), 1);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_FALSE(store.HasKey("never-existed"));
}

TEST(PrefStore, DeleteAllClearsTheFileAndLaterWritesOfTheSameSaveStay) {
    TempFolder temp;
    const auto path = temp / "prefs.sqlite";
    {
        PrefStore store = PrefStore::Open(path);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        ASSERT_TRUE(store.Save());
        // The clearing is still pending when "c" is set, so the save must empty the file first and
        // write "c" after it. The other order would lose "c", and forgetting the clearing would
        // bring "a" and "b" back.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Save());
    }
    PrefStore store = PrefStore::Open(path);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST(PrefStore, PendingWritesReachTheDiskOnlyOnSave) {
    TempFolder temp;
    const auto path = temp / "prefs.sqlite";
    PrefStore writer = PrefStore::Open(path);
    writer.SetInt("Quillfen_Gems_Count", 20);
    ASSERT_TRUE(writer.Save());
    // Set to 8, deleted, then set to 12, all before one save: the last change stands in memory at
    // once and in the file after the save.
    writer.SetInt("Quillfen_Gems_Count", 8);
    writer.SetInt("Lauched", 1);
    writer.DeleteKey("Quillfen_Gems_Count");
    writer.SetInt("Quillfen_Gems_Count", 12);
    EXPECT_TRUE(writer.HasPendingWrites());
    EXPECT_EQ(writer.GetInt("Quillfen_Gems_Count"), 12);

    // A second store on the same file, while the writer is still open, sees the last saved state:
    // 20 gems and no "Lauched" key.
    PrefStore before = PrefStore::Open(path);
    EXPECT_EQ(before.GetInt("Quillfen_Gems_Count"), 20);
    EXPECT_FALSE(before.HasKey("Lauched"));

    ASSERT_TRUE(writer.Save());
    PrefStore after = PrefStore::Open(path);
    EXPECT_EQ(after.GetInt("Quillfen_Gems_Count"), 12);
    EXPECT_EQ(after.GetInt("Lauched"), 1);
}

TEST(PrefStore, DamagedFileIsMovedAsideAndTheGameStartsWithDefaults) {
    // The clock is fixed because the name of the file moved aside carries the time: 14:05:09 on
    // 2026-12-23 becomes 20261223-140509.
    ManualCalendarClock clock(DateTime{2026, 12, 23, 14, 5, 9});
    ScopedCalendarClock useClock(clock);
    // The count of 16 keeps the NUL that ends SQLite's header text. With 4080 bytes after it the
    // file is 4096 bytes long, so it looks like a database until the rest is read.
    std::string sqliteHeaderThenJunk = std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a');
    // A header this SQLite reads as an unsupported format: a plain error code, not a damage code.
    const std::string unsupportedFormat(
        "\x53\x51\x4c\x69\x74\x65\x20\x66\x6f\x72\x6d\x61\x74\x20\x33\x00\x10\x00\x02\x02\x00\x40\x20\x20\x00"
        "\x00\x00\x02\x00\x00\x29\x02\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x68\x65\x64"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x2e\x63\x00\x00\x00\x00\x01\x0d",
        70);
    // A sound file whose header names a write format this SQLite does not know: it reads, but every
    // save would fail. Read in write-ahead mode, or in rollback mode, which the store then changes.
    std::string unwritableWal;
    {
        TempFolder temp;
        PrefStore store = PrefStore::Open(temp / "sound.sqlite");
        store.SetInt("Lauched", 1);
        ASSERT_TRUE(store.Save());
        // Replacing the store lets go of the file before its bytes are read. SQLite copies the
        // write-ahead log into the main file when the last connection closes; before that the row
        // might be in the log alone.
        store = PrefStore::InMemory();
        unwritableWal = ReadBytes(temp / "sound.sqlite");
        // Bytes 18 and 19 are changed in this copy and the next, so the file must reach past index
        // 19.
        ASSERT_GT(unwritableWal.size(), 19u);
        unwritableWal[18] = '\x03';
    }
    // A sound database in the store's mode whose prefs table is not the store's: every save would
    // break its constraint.
    std::string foreignTable;
    {
        TempFolder temp;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((temp / "foreign.sqlite").c_str(), &db), SQLITE_OK);
        // The "extra" column is NOT NULL and has no default, so an insert that does not name it
        // fails, although the key, kind and value columns can be read as usual.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=WAL;"
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                               "extra NOT NULL, value) WITHOUT ROWID;"
                               "INSERT INTO prefs VALUES ('Lauched', 0, 1, 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        foreignTable = ReadBytes(temp / "foreign.sqlite");
    }
    std::string unwritableRollback = unwritableWal;
    // In a SQLite header byte 18 is the write version and byte 19 the read version. A read version
    // of 1 means rollback mode, while the write version stays one that SQLite does not know.
    unwritableRollback[18] = '\x82';
    unwritableRollback[19] = '\x01';
    const std::string damaged[] = {"this is not a database at all, just some text\n",
                                   sqliteHeaderThenJunk,
                                   unsupportedFormat,
                                   unwritableWal,
                                   unwritableRollback,
                                   foreignTable};
    for (const std::string& bytes : damaged) {
        TempFolder temp;
        const auto path = temp / "prefs.sqlite";
        WriteBytes(path, bytes);
        WriteBytes(temp / "prefs.sqlite-wal", "stale log");
        {
            LogCapture log;
            PrefStore store = PrefStore::Open(path);
            EXPECT_EQ(store.StoreOrigin(), PrefStore::Origin::MovedAside);
            EXPECT_EQ(store.GetInt("Quillfen_Lifes", 5), 5);
            // The last three inputs do hold a "Lauched" row, so this shows that nothing is carried
            // over from a file that is moved aside.
            EXPECT_FALSE(store.HasKey("Lauched"));
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains("moved to")) << log.Lines()[0];
            // The old log must not stay beside the fresh file, where it could be replayed into it.
            EXPECT_NE(ReadBytes(temp / "prefs.sqlite-wal"), "stale log");

            // The fresh file works and keeps what is saved.
            store.SetInt("Lauched", 1);
            ASSERT_TRUE(store.Save());
        }
        const auto aside = temp / "prefs.sqlite.corrupt-20261223-140509";
        // The copy must match byte for byte: whatever the open tried before giving up on the file
        // must not have altered it.
        EXPECT_EQ(ReadBytes(aside), bytes);
        EXPECT_EQ(PrefStore::Open(path).GetInt("Lauched"), 1);
        EXPECT_EQ(PrefStore::CheckIntegrity(path), "ok");

        // A second damaged file in the same second gets a name of its own.
        WriteBytes(path, bytes);
        // The manual clock has not moved, so the same name is wanted again. The newcomer gets "-2"
        // and the first copy keeps its content, which the last check confirms.
        EXPECT_EQ(PrefStore::Open(path).StoreOrigin(), PrefStore::Origin::MovedAside);
        EXPECT_EQ(ReadBytes(temp / "prefs.sqlite.corrupt-20261223-140509-2"), bytes);
        EXPECT_EQ(ReadBytes(aside), bytes);
    }
}

TEST(PrefStore, StoreWithADamagedPageFailsTheIntegrityCheckAndIsMovedAside) {
    TempFolder temp;
    const auto path = temp / "prefs.sqlite";
    {
        PrefStore store = PrefStore::Open(path);
        for (int i = 0; i < 400; ++i) {
            // The values alone take 400 * 40 = 16000 bytes and the keys about 3500 more, which
            // passes the four pages of 4096 bytes (16384) asked for below. That puts page 3 well
            // inside the data.
            store.SetString("Level." + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
        }
        ASSERT_TRUE(store.Save());
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Page 3 (an interior part of the table) is overwritten; the header stays intact.
    for (std::size_t i = 2 * 4096 + 8; i < 3 * 4096; ++i) {
        bytes[i] = static_cast<char>(i * 131);
    }
    WriteBytes(path, bytes);
    EXPECT_NE(PrefStore::CheckIntegrity(path), "ok");

    LogCapture log;
    // The header gives no hint of this damage, so the open has to look deeper into the file than
    // its first page to notice it.
    PrefStore store = PrefStore::Open(path);
    EXPECT_EQ(store.StoreOrigin(), PrefStore::Origin::MovedAside);
    // The store starts empty even though other pages were untouched; no keys are rescued from
    // them.
    EXPECT_FALSE(store.HasKey("Level.1"));
    EXPECT_EQ(log.Count("moved to"), 1);
}

TEST(PrefStore, FileThatCannotBeOpenedIsLeftAloneAndSavesReportFailure) {
    TempFolder temp;
    const auto path = temp / "prefs.sqlite";
    // A folder in the file's place makes the open fail for any user, root included. This is not
    // damage, so nothing may be moved aside.
    std::filesystem::create_directories(path);
    LogCapture log;
    PrefStore store = PrefStore::Open(path);
    EXPECT_EQ(store.StoreOrigin(), PrefStore::Origin::Unavailable);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    store.SetInt("Lauched", 1);
    EXPECT_EQ(store.GetInt("Lauched"), 1);
    // Clears the line from the open, so the count below covers the failed save alone.
    log.Clear();
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(store.HasPendingWrites());
}

TEST(PrefStore, ASoundFileThatCannotBeWrittenIsPlayedFromAndSaysOnceThatProgressIsNotKept) {
    TempFolder temp;
    const auto path = temp / "prefs.sqlite";
    {
        PrefStore store = PrefStore::Open(path);
        store.SetInt("Quillfen_Lifes", 2);
        store.SetString("GameExitDateAndTime", "2026-12-23 14:05:09");
        ASSERT_TRUE(store.Save());
    }
    // Appending with += adds the suffix to the file name itself, giving "prefs.sqlite-wal", where
    // the / operator would make a path inside it.
    auto sideFile = [&](const char* suffix) {
        auto side = path;
        side += suffix;
        return side;
    };
    // The folder takes no new files: the write-ahead log and its index cannot be made beside the
    // store, as in a read-only folder or on a full disk. (Blocked by folders of their names, which
    // stops root too.)
    std::filesystem::create_directories(sideFile("-wal"));
    std::filesystem::create_directories(sideFile("-shm"));
    const std::string before = ReadBytes(path);
    {
        LogCapture log;
        PrefStore store = PrefStore::Open(path);
        EXPECT_EQ(store.StoreOrigin(), PrefStore::Origin::ReadOnly);
        EXPECT_EQ(store.GetInt("Quillfen_Lifes"), 2);
        EXPECT_EQ(store.GetString("GameExitDateAndTime"), "2026-12-23 14:05:09");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("progress from now on will not be kept"), std::string::npos);
        // Changes still work in memory for the rest of the session; the failure shows in what Save
        // returns.
        store.SetInt("Quillfen_Lifes", 1);
        EXPECT_EQ(store.GetInt("Quillfen_Lifes"), 1);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Lines().size(), 1u); // said once, not at every save
    }
    // Neither the open nor the two failed saves may touch the file, since it still holds the last
    // good progress.
    EXPECT_EQ(ReadBytes(path), before);
    std::filesystem::remove(sideFile("-wal"));
    std::filesystem::remove(sideFile("-shm"));
    // With the blocking folders gone the store opens as usual and gives the saved 2, not the 1
    // that was never kept.
    EXPECT_EQ(PrefStore::Open(path).GetInt("Quillfen_Lifes"), 2);

    // A folder made read-only (which holds only for a user other than root).
    const auto folder = temp / "readonly";
    std::filesystem::create_directories(folder);
    {
        PrefStore store = PrefStore::Open(folder / "prefs.sqlite");
        store.SetInt("Quillfen_Lifes", 3);
        ASSERT_TRUE(store.Save());
    }
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Asked by trying, not through access(): a runtime may answer from the mode bits alone, which root
    // passes by.
    const auto probe = folder / "probe";
    const bool folderWritable = std::ofstream(probe).good();
    std::filesystem::remove(probe);
    // Where the probe could be written, as for root, the permissions block nothing and the origin
    // would not be ReadOnly, so the checks are skipped.
    if (!folderWritable) {
        LogCapture log;
        PrefStore store = PrefStore::Open(folder / "prefs.sqlite");
        EXPECT_EQ(store.StoreOrigin(), PrefStore::Origin::ReadOnly);
        EXPECT_EQ(store.GetInt("Quillfen_Lifes"), 3);
        EXPECT_EQ(log.Count("will not be kept"), 1);
    }
    // Without write permission on the folder, a user other than root could not delete the files in
    // it when the test's folder is cleared away.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

TEST(PrefStore, AnEmptyFileStartsAsAFirstLaunchWithOneLine) {
    TempFolder temp;
    const auto path = temp / "prefs.sqlite";
    // Zero bytes are no damage: the origin must be Opened and no copy is set aside, unlike the
    // text and junk files above.
    WriteBytes(path, "");
    {
        LogCapture log;
        PrefStore store = PrefStore::Open(path);
        EXPECT_EQ(store.StoreOrigin(), PrefStore::Origin::Opened);
        EXPECT_FALSE(store.HasKey("Lauched"));
        EXPECT_EQ(log.Count("is an empty file; starting as a first launch"), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
        store.SetInt("Lauched", 1);
        EXPECT_TRUE(store.Save());
    }
    LogCapture log;
    // The file now has content, so the line about an empty file must not come again.
    EXPECT_EQ(PrefStore::Open(path).GetInt("Lauched"), 1);
    // A missing file is an ordinary first launch and says nothing.
    EXPECT_EQ(PrefStore::Open(temp / "new.sqlite").StoreOrigin(), PrefStore::Origin::Opened);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PrefStore, FailedSaveKeepsThePendingWritesForTheNextSave) {
    TempFolder temp;
    const auto path = temp / "prefs.sqlite";
    PrefStore store = PrefStore::Open(path);
    store.SetInt("Quillfen_Lifes", 4);
    ASSERT_TRUE(store.Save());

    // Another connection holds the write lock, as a second copy of the game in mid-save would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once without changing anything, and it holds
    // until the ROLLBACK below. Other connections can still read, which the open during the lock
    // relies on.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("Quillfen_Lifes", 3);
    store.SetString("GameExitDateAndTime", "2026-12-23 14:05:09");
    store.DeleteKey("Quillfen_ResetLifeTimer");
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_TRUE(store.HasPendingWrites());
    // The failed save must not undo memory: this store answers 3, while a store opened now reads
    // the 4 that is still in the file.
    EXPECT_EQ(store.GetInt("Quillfen_Lifes"), 3);
    EXPECT_EQ(PrefStore::Open(path).GetInt("Quillfen_Lifes"), 4);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // No value is set again before this save, so what it writes can come only from the changes
    // kept after the failure.
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasPendingWrites());
    PrefStore reopened = PrefStore::Open(path);
    EXPECT_EQ(reopened.GetInt("Quillfen_Lifes"), 3);
    EXPECT_EQ(reopened.GetString("GameExitDateAndTime"), "2026-12-23 14:05:09");
}

TEST(PrefStore, TheSavedHookRunsOnlyAfterASaveThatWroteChangesToTheFile) {
    TempFolder temp;
    const auto path = temp / "prefs.sqlite";
    PrefStore store = PrefStore::Open(path);
    int saved = 0;
    int gems = 20;
    store.SetSavedHook([&] {
        // The hook reads "gems" by reference, so the test sets it before saving. The default of -1
        // matches no amount used here, so a missing key fails the check.
        ++saved;
        // The file already holds the change when the hook runs (the page copies it on from there).
        EXPECT_EQ(PrefStore::Open(path).GetInt("Quillfen_Gems_Count", -1), gems);
    });
    store.SetInt("Quillfen_Gems_Count", gems);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(saved, 1);
    ASSERT_TRUE(store.Save()); // nothing pending
    EXPECT_EQ(saved, 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    gems = 15;
    store.SetInt("Quillfen_Gems_Count", gems);
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
    }
    // The failed save must not run the hook, or a copy would be made of a file that lacks the
    // change.
    EXPECT_EQ(saved, 1);
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    PrefStore moved = std::move(store); // the hook goes with the store
    // The pending 15 moved along with the hook: this save writes it to the file and brings the
    // count to 2.
    ASSERT_TRUE(moved.Save());
    EXPECT_EQ(saved, 2);
}

TEST(PrefStore, InMemoryStoreSavesNothingAnywhere) {
    PrefStore store = PrefStore::InMemory();
    store.SetInt("a", 1);
    EXPECT_TRUE(store.HasPendingWrites());
    // With no file behind the store a save still succeeds and clears the pending mark, so callers
    // need no special case. The values stay readable afterwards.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.StoreOrigin(), PrefStore::Origin::InMemory);
    EXPECT_TRUE(store.Path().empty());
}

} // namespace qf
