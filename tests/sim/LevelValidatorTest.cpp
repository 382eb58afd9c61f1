/*
 * Checks how faults in level texts and target lists are found and placed. A folder of broken
 * samples goes through ValidateAssets and the validate command, while texts built in the tests go
 * to ValidateLevel one level at a time. The exit search and the JSON locator are also tested on
 * their own. Most tests are tables of an input with the line and a fragment of the message it
 * should give, so the rest of a message may be reworded freely. The tests share only the path of
 * the sample folder.
 */
#include "app/sim/LevelValidator.h"

#include "app/sim/IngredientExits.h"
#include "app/sim/JsonLocate.h"
#include "app/sim/SimCommand.h"
#include "level/LevelReader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace qf {
namespace {

// Built from the path of this source file, so the working directory doesn't matter as long as that
// path is absolute. The source tree must be there when the test runs.
const std::filesystem::path kBroken = std::filesystem::path(__FILE__).parent_path() / "broken";

// Each sample level is broken in one way (level 15 in none) and must give exactly these faults.
TEST(LevelValidator, EachBrokenSampleFailsAtItsFileAndLine) {
    // Compared with the result index by index, so the rows must stay in the order in which the
    // faults are reported: the badly named file first, then rising level numbers. For a missing
    // partner file the fault is placed in the file that does exist, as for levels 13 and 14.
    const struct {
        const char* where;
        const char* fragment;
    } expected[] = {
        {"Levels/016.txt:1", "not a level file name"},
        {"Levels/1.txt:7", "grid token \"1x\" is not two digits"},
        {"Levels/2.txt:1", "no STARS line"},
        {"Levels/3.txt:5", "do not rise"},
        {"Levels/4.txt:4", "beyond the 6 vegetables"},
        {"Levels/5.txt:4", "at least 3"},
        {"Quillfen_Targets/Level6.json:3", "no column ends in a cell"},
        {"Quillfen_Targets/Level7.json:3", "no bottom exit can be reached"},
        {"Quillfen_Targets/Level8.json:4", "colour 5, not in play"},
        {"Quillfen_Targets/Level9.json:3", "10 chunk layers; the board has 4"},
        {"Quillfen_Targets/Level10.json:3", "ingredient target in a MODE 0 level"},
        {"Quillfen_Targets/Level11.json:5", "not valid JSON"},
        {"Quillfen_Targets/Level12.json:6", "targets_GTLC[1].color_GTLC is not an integer"},
        {"Levels/13.txt:1", "no target list Quillfen_Targets/Level13.json"},
        {"Quillfen_Targets/Level14.json:1", "no level text Levels/14.txt"},
    };
    std::vector<ValidationFault> faults = ValidateAssets(kBroken);
    // Stops the test on a different count, since the loop indexes the table by the number of
    // faults found.
    ASSERT_EQ(faults.size(), std::size(expected));
    for (std::size_t i = 0; i < faults.size(); ++i) {
        std::string line = FormatFault(faults[i]);
        EXPECT_EQ(line.rfind(std::string(expected[i].where) + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(expected[i].fragment), std::string::npos) << line;
    }
}

TEST(LevelValidator, CommandPrintsFaultsUnderTheAssetFolderAndFails) {
    std::ostringstream out, err;
    // The exit code tells the two failures apart: 1 when the assets have faults, 2 when the
    // arguments are wrong.
    EXPECT_EQ(RunSimCommand({"validate", "--assets", kBroken.string()}, out, err), 1);
    // ValidateAssets names files relative to the asset folder; the command puts the folder in
    // front, so a printed place can be opened as it stands.
    EXPECT_NE(out.str().find((kBroken / "Levels/3.txt").string() + ":5: "), std::string::npos) << out.str();
    EXPECT_EQ(RunSimCommand({"validate", "--bogus"}, out, err), 2);
}

TEST(LevelValidator, TextChecksNameTheOffendingLine) {
    // The same list serves every case. Faults in it can't confuse the result, because the match
    // below accepts only those placed in the level text.
    const std::string list = R"({"targets_GTLC": [{"type_GTLC": 0, "targetCount_GTLC": 100}]})";
    const struct {
        const char* text;
        int line;
        const char* fragment;
    } cases[] = {
        {"MODE 5\nSIZE 3/3\nLIMIT 0/9\nCOLOR LIMIT 5\nSTARS 100/200/300\n", 1, "MODE 5 is not a target kind"},
        {"MODE 0\nSIZE 3/3\nLIMIT 2/9\nCOLOR LIMIT 5\nSTARS 100/200/300\n", 3, "LIMIT kind 2"},
        {"MODE 0\nSIZE 3/3\nLIMIT 0/0\nCOLOR LIMIT 5\nSTARS 100/200/300\n", 3, "leaves nothing to play"},
        {"MODE 0\nLIMIT 0/9\nCOLOR LIMIT 5\nSTARS 100/200/300\n10 10\nSIZE 3/3\n", 6,
         "SIZE comes after grid"},
        {"MODE 0\nSIZE 2/2\nLIMIT 0/9\nCOLOR LIMIT 5\nSTARS 100/200/300\n10 10 10\n10 10\n", 6,
         "3 tokens for 2"},
        {"COLLECT ITEMS 1\nMODE 2\nSIZE 2/2\nLIMIT 0/9\nCOLOR LIMIT 5\nSTARS 1/2/3\n", 1, "before MODE"},
        // COLOR LIMIT is its own line, not a LIMIT line, so LIMIT is still missing here.
        {"MODE 0\nSIZE 2/2\nCOLOR LIMIT 5\nSTARS 100/200/300\n", 1, "no LIMIT line"},
        {"MODE 0\nLIMIT 0/9\nSIZE 13/5\nCOLOR LIMIT 5\nSTARS 100/200/300\n", 3,
         "SIZE 13/5 is larger than the 12x12 board the level screen can show"},
        {"MODE 0\nLIMIT 0/9\nSIZE 32/32\nCOLOR LIMIT 5\nSTARS 100/200/300\n", 3, "SIZE 32/32 is larger"},
    };
    for (const auto& c : cases) {
        std::vector<ValidationFault> faults = ValidateLevel(1, std::string(c.text), list);
        // Looks through all faults instead of the first, since one broken text may break further
        // rules too.
        bool found = false;
        for (const ValidationFault& fault : faults) {
            found = found || (fault.file == "Levels/1.txt" && fault.line == c.line &&
                              fault.message.find(c.fragment) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.text
                           << "\nfirst fault: " << (faults.empty() ? "none" : FormatFault(faults[0]));
    }
}

TEST(LevelValidator, TargetListChecks) {
    // A sound level of MODE 1 with its first star at 100, so a score target of 50 is too low and a
    // list with only score targets lacks what the mode asks for.
    const std::string level = "MODE 1\nSIZE 3/3\nLIMIT 0/9\nCOLOR LIMIT 5\nSTARS 100/200/300\n";
    const struct {
        const char* list;
        int line;
        const char* fragment;
    } cases[] = {
        {"{\"targets_GTLC\": []}", 1, "empty"},
        {"[1, 2]", 1, "not an object"},
        {"{\"targets_GTLC\": [\n{\"type_GTLC\": 1, \"targetCount_GTLC\": 5, \"countCollected_GTLC\": 5}]}", 2,
         "already met"},
        {"{\"targets_GTLC\": [\n{\"type_GTLC\": 0, \"targetCount_GTLC\": 600},\n{\"type_GTLC\": 0, "
         "\"targetCount_GTLC\": 500}]}",
         1, "not a score target"},
        {"{\"targets_GTLC\": [\n{\"type_GTLC\": 0, \"targetCount_GTLC\": 50}]}", 2, "below the first star"},
        {"{\"targets_GTLC\": [\n{\"type_GTLC\": 0, \"targetCount_GTLC\": 500}]}", 1, "no RECEIVEVEGETABLES"},
        {"{\"targets_GTLC\": [\n{\"type_GTLC\": 1, \"color_GTLC\": -1, \"targetCount_GTLC\": 5}]}", 2,
         "colour -1, not in play"},
    };
    for (const auto& c : cases) {
        std::vector<ValidationFault> faults = ValidateLevel(2, level, std::string(c.list));
        // Guards the reads of the first fault below. This test is stricter than the one for texts:
        // the expected fault must be the first one reported.
        ASSERT_FALSE(faults.empty()) << c.list;
        EXPECT_EQ(faults[0].file, "Quillfen_Targets/Level2.json");
        EXPECT_EQ(faults[0].line, c.line) << c.list;
        EXPECT_NE(faults[0].message.find(c.fragment), std::string::npos) << faults[0].message;
    }
}

TEST(IngredientExits, HolesAndBlocksDecideWhereIngredientsLeave) {
    const struct {
        const char* grid;
        // Counts the columns whose lowest cell lets an ingredient out, whether or not anything can
        // get there. The field below answers that second question, so a sealed board can have 3
        // exits and still be unreachable.
        int exitColumns;
        bool reachable;
    } cases[] = {
        {"10 10 10\n10 10 10\n10 10 10", 3, true},
        // A bottom hole moves the exit up; a column of holes has none.
        {"10 10 00\n10 10 00\n00 10 00", 2, true},
        // An unbreakable block as the lowest cell closes its column even with cells above it.
        {"10 10 10\n10 10 10\n16 16 10", 1, true},
        // Stiff and spreading blocks break, so the cell under them is still an exit.
        {"10 10 10\n14 17 14\n10 10 10", 3, true},
        // Sealed off by a full row of unbreakable blocks.
        {"10 10 10\n16 16 16\n10 10 10", 3, false},
        // A diagonal slide gets past a block with a hole under it.
        {"10 10 10\n16 00 16\n00 10 00", 1, true},
    };
    for (const auto& c : cases) {
        LevelFields fields;
        // Reads just a size and a grid, so the exit rules are tested apart from the validator's
        // demand for the other settings.
        ASSERT_TRUE(ReadLevelText(std::string("SIZE 3/3\n") + c.grid, fields).Ok());
        IngredientExits exits = FindIngredientExits(fields);
        EXPECT_EQ(exits.exitColumns, c.exitColumns) << c.grid;
        EXPECT_EQ(exits.reachable, c.reachable) << c.grid;
    }
}

TEST(JsonLocate, FindsMembersAndElementsByPath) {
    const std::string text =
        "{\n \"a\": 1,\n \"list\": [\n  {\"x\": \"]\"},\n  {\"y\": [1, {\"z\": 2}],\n   \"w\": 3}\n ]\n}";
    JsonLocator locator(text);
    EXPECT_EQ(locator.LineAt("list[1].w"), 6);
    EXPECT_EQ(locator.LineAt("list[1]"), 5);
    EXPECT_EQ(locator.LineAt("list[0].x"), 4);
    EXPECT_EQ(locator.LineAt("list[1].y[1].z"), 5);
    EXPECT_EQ(locator.LineAt("a"), 2);
    // An index past the end and an unknown name both give no position, where a wrong one would
    // point the reader at an unrelated line.
    EXPECT_FALSE(locator.Locate(ParseJsonPath("list[2]")));
    EXPECT_FALSE(locator.Locate(ParseJsonPath("missing")));
    // An offset beyond the text is held to the last line, here 8.
    EXPECT_EQ(locator.LineOf(text.size() + 5), 8);
    // The last member of a name is the one the parsed document keeps.
    JsonLocator twice("{\"a\": 1,\n\"a\": [\n2]}");
    EXPECT_EQ(twice.LineAt("a"), 2);
    EXPECT_EQ(twice.LineAt("a[0]"), 3);
}

TEST(JsonLocate, NamingTheLineOfEveryRecordReadsTheTextAFewTimesAtMost) {
    std::string text = "{\"targets_GTLC\": [\n";
    const std::size_t records = 10000;
    for (std::size_t i = 0; i < records; ++i) {
        text += std::string(i == 0 ? "" : ",\n") +
                "{\"type_GTLC\": 0, \"color_GTLC\": 1, \"targetCount_GTLC\": 5}";
    }
    text += "]}";
    JsonLocator locator(text);
    // Makes 20000 look-ups. If each one scanned from the start it would read half the text on
    // average, about 10000 times the text in total, against the four times allowed below.
    for (std::size_t i = 0; i < records; ++i) {
        std::string where = "targets_GTLC[" + std::to_string(i) + "]";
        ASSERT_EQ(locator.LineAt(where), static_cast<int>(i) + 2);
        ASSERT_EQ(locator.LineAt(where + ".targetCount_GTLC"), static_cast<int>(i) + 2);
    }
    // The lines and the records are found once for the file; each look-up reads only its record.
    EXPECT_LE(locator.BytesScanned(), 4 * text.size());
}

TEST(JsonLocate, DeepNestingIsScannedWithoutRecursion) {
    // A million arrays nested in the first element. A scan that called itself once per level would
    // run out of stack here.
    const std::size_t depth = 1000000;
    std::string text = "{\"a\": [" + std::string(depth, '[') + std::string(depth, ']') + ", 7]}";
    JsonLocator locator(text);
    // Reaching the second element means skipping the whole nested first one and matching each of
    // its brackets.
    auto offset = locator.Locate(ParseJsonPath("a[1]"));
    ASSERT_TRUE(offset);
    EXPECT_EQ(text[*offset], '7');
    // The first element is an array, so a member name under it leads nowhere.
    EXPECT_FALSE(locator.Locate(ParseJsonPath("a[0].b")));
    EXPECT_TRUE(locator.Locate(ParseJsonPath("a[0][0][0]")));
}

TEST(LevelValidator, HostileTargetListsGiveTheirLineAndMessage) {
    const std::string level = "MODE 0\nSIZE 3/3\nLIMIT 0/9\nCOLOR LIMIT 5\nSTARS 100/200/300\n";
    std::string many = "{\"targets_GTLC\": [\n";
    for (int i = 0; i < 20000; ++i) {
        many += std::string(i == 0 ? "" : ",\n") +
                "{\"type_GTLC\": 0, \"targetCount_GTLC\": " + std::to_string(i == 19999 ? 50 : 500) + "}";
    }
    many += "]}";
    const std::size_t depth = 100000;
    // The lists are strings and not literals because some are built at run time. They cover a
    // number too large for a double, deep nesting in place of a record, nesting that never closes,
    // and the long list from above.
    const struct {
        std::string list;
        int line;
        const char* fragment;
    } cases[] = {
        {"{\"targets_GTLC\": [\n{\"type_GTLC\": 0,\n \"targetCount_GTLC\": 1e400}]}", 3,
         "not valid JSON: number overflow parsing '1e400'"},
        {"{\"targets_GTLC\": [\n" + std::string(depth, '[') + std::string(depth, ']') + "]}", 2,
         "targets_GTLC[0] is not an object"},
        {"{\"targets_GTLC\": [\n{\"type_GTLC\": 0, \"targetCount_GTLC\": 500},\n" + std::string(depth, '[') +
             std::string(depth, ']') + "]}",
         3, "targets_GTLC[1] is not an object"},
        {"{\"targets_GTLC\": " + std::string(depth, '['), 1, "not valid JSON"},
        {many, 20001, "targets_GTLC[19999] asks for a score of 50, below the first star"},
    };
    for (const auto& c : cases) {
        std::vector<ValidationFault> faults = ValidateLevel(1, level, c.list);
        bool found = false;
        for (const ValidationFault& fault : faults) {
            found = found || (fault.file == "Quillfen_Targets/Level1.json" && fault.line == c.line &&
                              fault.message.find(c.fragment) != std::string::npos);
        }
        // Prints only the start of the list, since some of these inputs are hundreds of thousands
        // of characters long.
        EXPECT_TRUE(found) << c.list.substr(0, 80) << "\nfaults: " << faults.size()
                           << ", first: " << (faults.empty() ? "none" : FormatFault(faults[0]));
    }
}

} // namespace
} // namespace qf
