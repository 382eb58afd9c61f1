/*
 * Checks how star counts are stored per level: the key a level number gives, what saving and
 * clearing leave in the store, and what happens when there is no store. The disk test opens one
 * database file three times in turn, so its later checks read what the earlier openings left
 * behind.
 */
#include "map/PrefsMapProgressDirector.h"

#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// The width of three counts the minus sign, so -5 gives "-05", while 1000 is wider than the
// padding and keeps all four digits.
TEST(PrefsMapProgressDirector, LevelKeysArePaddedToThreeDigitsAndNeverCut) {
    const struct {
        int number;
        const char* key;
    } cases[] = {{0, "Level.000.StarsCount"}, {1, "Level.001.StarsCount"},   {42, "Level.042.StarsCount"},
                 {7, "Level.007.StarsCount"}, {123, "Level.123.StarsCount"}, {1000, "Level.1000.StarsCount"},
                 {-5, "Level.-05.StarsCount"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PrefsMapProgressDirector::GetLevelKey(c.number), c.key);
    }
}

TEST(PrefsMapProgressDirector, SavedStarsReachTheDiskAndClearingDeletesTheKey) {
    TempFolder folder;
    const auto path = folder / "prefs.sqlite";
    {
        // The block ends this store's life before the path is opened again, so later values come
        // from the file and not from this object.
        PrefStore store = PrefStore::Open(path);
        PrefsMapProgressDirector progress(&store);
        EXPECT_EQ(progress.LoadLevelStarsCount(2), 0);
        progress.SaveLevelStarsCount(2, 3);
        progress.SaveLevelStarsCount(3, 1);
        EXPECT_EQ(progress.LoadLevelStarsCount(2), 3);
        EXPECT_FALSE(store.HasPendingWrites());
    }
    {
        // A new process: what was saved is there without anyone else having asked for a save.
        PrefStore store = PrefStore::Open(path);
        EXPECT_EQ(store.GetInt("Level.002.StarsCount"), 3);
        PrefsMapProgressDirector progress(&store);
        progress.ClearLevelProgress(2);
        EXPECT_FALSE(store.HasKey("Level.002.StarsCount"));
    }
    PrefStore store = PrefStore::Open(path);
    EXPECT_FALSE(store.HasKey("Level.002.StarsCount"));
    EXPECT_EQ(store.GetInt("Level.003.StarsCount"), 1);
}

TEST(PrefsMapProgressDirector, WithoutAStoreLoadsGiveZeroAndWritesAreReported) {
    // Starts before the writes, since their messages are what the test looks for.
    LogCapture log;
    PrefsMapProgressDirector progress;
    EXPECT_EQ(progress.LoadLevelStarsCount(1), 0);
    progress.SaveLevelStarsCount(1, 2);
    progress.ClearLevelProgress(1);
    EXPECT_TRUE(log.Contains("Map progress has no store: stars of level 1 not saved."));
    EXPECT_TRUE(log.Contains("Map progress has no store: progress of level 1 not cleared."));
}

} // namespace
} // namespace qf
