/*
 * Writes boards through SaveMap into a temporary folder, reads them back through LoadMap, and
 * feeds ParseMap short texts to pin down how a dump is read. The DumpFolder fixture owns the
 * folder and gives the tests that write a clean start. Reading goes through a Resources object
 * rooted at the directory the dump was written to, so the path SaveMap picks and the path LoadMap
 * looks up must agree.
 */
#include "level/Game_Level_Debugger.h"

#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace qf {
namespace {

// A data folder of its own for each test, removed afterwards.
class DumpFolder : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quillfen-dump-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears first as well, since a run that crashed before TearDown may have left a folder
        // under the same process id and test name.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string DumpText() const {
        // Binary mode keeps line-end characters as stored, so the search for '\n' sees the real
        // bytes.
        std::ifstream in(Game_Level_Debugger::DumpFile(folder), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
};

TEST_F(DumpFolder, TenByTenBoardRoundTripsPastTheOldNinetyNineLimit) {
    std::vector<int> items(100);
    for (int i = 0; i < 100; ++i) {
        items[static_cast<std::size_t>(i)] = i % 7 - 1;
    }
    // By the formula index 99 would hold 0, as 99 % 7 is 1. Setting 5 makes the end recognisable:
    // index 98 holds -1, so the text ends in "-1 5 ", with a space after the last value too.
    items[99] = 5;
    ASSERT_TRUE(Game_Level_Debugger::SaveMap(items, 10, 10, folder));
    EXPECT_TRUE(std::filesystem::exists(folder / "Tarnwick" / "Resources" / "levelstate.txt.txt"));
    std::string text = DumpText();
    EXPECT_EQ(text.substr(0, 10), "-1 0 1 2 3");
    EXPECT_EQ(text.substr(text.size() - 3), " 5 ");
    EXPECT_EQ(text.find('\n'), std::string::npos);

    Resources resources(folder / "Tarnwick" / "Resources");
    auto loaded = Game_Level_Debugger::LoadMap(10, 10, resources);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, items);
}

TEST_F(DumpFolder, SaveRefusesTooFewValues) {
    std::vector<int> items(8, 1);
    EXPECT_FALSE(Game_Level_Debugger::SaveMap(items, 3, 3, folder));
    // Eight values are more than -1 * 3 = -3, so comparing counts alone would let this through;
    // negative sizes need a refusal of their own.
    EXPECT_FALSE(Game_Level_Debugger::SaveMap(items, -1, 3, folder));
    EXPECT_FALSE(std::filesystem::exists(Game_Level_Debugger::DumpFile(folder)));
}

TEST(Game_Level_Debugger, ReadingRules) {
    using Values = std::vector<int>;
    const struct {
        const char* text;
        int cols;
        int rows;
        std::optional<Values> values;
    } cases[] = {
        {"1 2 3 4 ", 2, 2, Values{1, 2, 3, 4}},
        {"1 2\n\n3", 2, 2, Values{1, 2, 3, 0}},              // lines start rows; empty lines dropped
        {"1  -1   2 \r\n 4\r\n", 2, 2, Values{1, -1, 4, 0}}, // extra tokens run on, next line overwrites
        {"1 2 3 4 5 6 7", 2, 2, Values{1, 2, 3, 4}},         // tokens past the board are ignored
        {"", 3, 1, Values{0, 0, 0}},
        {"1 x 3", 3, 1, std::nullopt},
        {"1 99999999999", 3, 1, std::nullopt},
        {"1", -2, 3, std::nullopt},
    };
    // An empty optional means the text or size was refused, which differs from a board of zeros:
    // "" on 3x1 gives three zeros, while "1 x 3" gives no board.
    for (const auto& c : cases) {
        EXPECT_EQ(Game_Level_Debugger::ParseMap(c.text, c.cols, c.rows), c.values) << c.text;
    }
}

TEST(Game_Level_Debugger, MissingDumpLoadsNothing) {
    Resources resources(std::filesystem::path("/nonexistent-quillfen-assets"));
    EXPECT_FALSE(Game_Level_Debugger::LoadMap(9, 9, resources));
}

} // namespace
} // namespace qf
