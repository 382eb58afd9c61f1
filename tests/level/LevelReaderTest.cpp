/*
 * Runs level texts through ReadLevelText and checks both what lands in LevelFields and what the
 * returned LevelReadResult says. Most tests are table rows: kRules feeds the ReadingRules body
 * with texts that must be accepted, kFailures feeds MalformedTexts with texts that must be refused
 * at a given line. Each run starts from a fresh LevelFields, so a value that neither the text nor
 * the set-up names is the struct's default. The remaining tests cover a whole level, Windows line
 * ends, the state left behind by a failed read and the wording of the failure message.
 */
#include "level/LevelReader.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace qf {
namespace {

using B = DrumTypeOrder;

// The grid is stored row by row, so on a 7-column board cell (1, 7) is index 1 + 7 * 7 = 50. The
// checked at() throws on an index past the end, which fails the test instead of reading stray
// memory. A column past the width is not caught: it lands in the next row.
PizzaCandyBoxBlock At(const LevelFields& f, int column, int row) {
    return f.levelDrumFile.at(static_cast<std::size_t>(column + row * f.mostColumns));
}

// Lets a test write a cell as the two digits of its grid token: "20" is Block(2, 0), first digit
// the brick, second the barrier.
PizzaCandyBoxBlock Block(int brick, int barrier) {
    return {static_cast<DrumTypeOrder>(brick), static_cast<DrumTypeOrder>(barrier)};
}

TEST(LevelReader, ReadsTheExampleScoreLevel) {
    std::string text = "MODE 0\nSIZE 7/8\nLIMIT 0/25\nCOLOR LIMIT 5\nSTARS 300/600/900\n"
                       "00 10 10 10 10 10 00\n";
    // Seven equal rows follow the first one, which gives the eight rows that SIZE 7/8 announces
    // and 7 * 8 = 56 cells.
    for (int row = 1; row < 8; ++row) {
        text += "10 20 10 10 10 20 10\n";
    }
    LevelFields f;
    // Starts from another aim than the text's, so the SCORE expected below can only come from the
    // MODE 0 line.
    f.aim = Aim::CHUNKS;
    ASSERT_TRUE(ReadLevelText(text, f).Ok());
    EXPECT_EQ(f.aim, Aim::SCORE);
    EXPECT_EQ(f.mostColumns, 7);
    EXPECT_EQ(f.mostRows, 8);
    EXPECT_EQ(f.levelDrumFile.size(), 56u);
    EXPECT_EQ(f.moveLimitationType, MoveAndTimeLimit::MOVES);
    EXPECT_EQ(f.moveLimitation, 25);
    EXPECT_EQ(f.colourLimitetion, 5);
    EXPECT_EQ(f.levelStar1, 300);
    EXPECT_EQ(f.levelStar2, 600);
    EXPECT_EQ(f.levelStar3, 900);
    EXPECT_EQ(At(f, 0, 0).brick, B::NONE);
    EXPECT_EQ(At(f, 6, 0).brick, B::NONE);
    EXPECT_EQ(At(f, 1, 7), Block(2, 0));
    EXPECT_EQ(At(f, 2, 7), Block(1, 0));
}

TEST(LevelReader, WindowsLineEndsReadTheSame) {
    std::string unix = "MODE 2\nSIZE 3/2\nLIMIT 1/40\nCOLOR LIMIT 4\nSTARS 1/2/3\nCOLLECT ITEMS 1/2\n"
                       "COLLECT COUNT 3/4\n13 20 50\n00 17 10\n";
    std::string windows;
    for (char c : unix) {
        // Only line feeds grow a carriage return in front; the rest of the text is copied
        // character by character, so the two texts differ in nothing but their line ends.
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    LevelFields a;
    LevelFields b;
    // Both reads must succeed before anything is compared, because two reads that stopped early
    // could leave equal fields too.
    ASSERT_TRUE(ReadLevelText(unix, a).Ok());
    ASSERT_TRUE(ReadLevelText(windows, b).Ok());
    EXPECT_EQ(a.aim, b.aim);
    EXPECT_EQ(a.moveLimitation, b.moveLimitation);
    EXPECT_EQ(a.levelStar3, b.levelStar3);
    EXPECT_EQ(a.aimOnIngrediant, b.aimOnIngrediant);
    EXPECT_EQ(a.aimIngrediantCount, b.aimIngrediantCount);
    EXPECT_EQ(a.levelDrumFile, b.levelDrumFile);
    // The last token of a row is the one that has the carriage return directly behind it, so this
    // cell shows that "10\r" still reads as 1 and 0.
    EXPECT_EQ(At(b, 2, 1), Block(1, 0));
}

// One accepted text. `before` may be null and presets fields ahead of the read; `check` is called
// without a test, so each row must supply it. `name` becomes part of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct RuleCase {
    const char* name;
    const char* text;
    std::function<void(LevelFields&)> before;
    std::function<void(const LevelFields&)> check;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.text;
}

class ReadingRules : public testing::TestWithParam<RuleCase> {};

TEST_P(ReadingRules, Apply) {
    LevelFields f;
    // A std::function made from nullptr tests false, and calling it would throw, so the rows
    // without a preset skip this step.
    if (GetParam().before) {
        GetParam().before(f);
    }
    LevelReadResult result = ReadLevelText(GetParam().text, f);
    ASSERT_TRUE(result.Ok()) << result.reason;
    GetParam().check(f);
}

const RuleCase kRules[] = {
    {"FourStarsSetThree", "STARS 100/200/300/400", nullptr,
     [](const LevelFields& f) {
         EXPECT_EQ(f.levelStar1, 100);
         EXPECT_EQ(f.levelStar2, 200);
         // The fourth value, 400, is ignored. The next case shows that surplus pieces are not even
         // parsed, since "abc" causes no failure.
         EXPECT_EQ(f.levelStar3, 300);
     }},
    {"PiecesBeyondTheUsedOnesAreNotRead", "STARS 1/2/3/abc", nullptr,
     [](const LevelFields& f) { EXPECT_EQ(f.levelStar3, 3); }},
    {"ThreeLimitValuesGiveATimeLevel", "LIMIT 1/60/5", nullptr,
     [](const LevelFields& f) {
         // The first value picks the kind, 0 for moves and 1 for time, and the second is the
         // amount; the third is ignored.
         EXPECT_EQ(f.moveLimitationType, MoveAndTimeLimit::TIME);
         EXPECT_EQ(f.moveLimitation, 60);
     }},
    {"ColorLimitIsNotALimitLine", "COLOR LIMIT 6", nullptr,
     [](const LevelFields& f) {
         EXPECT_EQ(f.colourLimitetion, 6);
         // "COLOR LIMIT" contains the word LIMIT, so a reader that tried LIMIT first would take
         // this line for a move limit. 30 and MOVES are the untouched defaults.
         EXPECT_EQ(f.moveLimitation, 30);
         EXPECT_EQ(f.moveLimitationType, MoveAndTimeLimit::MOVES);
     }},
    {"EmptySlashPiecesAreDropped", "SIZE /4//3/", nullptr,
     [](const LevelFields& f) {
         // "/4//3/" splits into five pieces of which three are empty; dropping those leaves 4 and
         // 3. A piece holding only a space is not dropped, as the WhiteSpacePiece failure shows.
         EXPECT_EQ(f.mostColumns, 4);
         EXPECT_EQ(f.mostRows, 3);
     }},
    {"SpacesAroundPiecesAndSignsAreAllowed", "STARS  +5 / -7 /\t9 \nMODE\t3 ", nullptr,
     [](const LevelFields& f) {
         EXPECT_EQ(f.levelStar1, 5);
         EXPECT_EQ(f.levelStar2, -7);
         EXPECT_EQ(f.levelStar3, 9);
         EXPECT_EQ(f.aim, Aim::CHUNKS);
     }},
    {"EveryOccurrenceOfTheKeywordIsRemoved", "MODE 2MODE\nLIMIT 1LIMIT/LIMIT45", nullptr,
     [](const LevelFields& f) {
         // With the keyword taken out wherever it stands, "2MODE" leaves 2 and "1LIMIT/LIMIT45"
         // leaves 1/45.
         EXPECT_EQ(f.aim, Aim::INGREDIENT);
         EXPECT_EQ(f.moveLimitationType, MoveAndTimeLimit::TIME);
         EXPECT_EQ(f.moveLimitation, 45);
     }},
    {"CollectItemsInAScoreLevelChangeNothing", "MODE 0\nCOLLECT ITEMS 1/2", nullptr,
     [](const LevelFields& f) {
         EXPECT_EQ(f.receiveCandies[0], ReceiveVegetables::None);
         EXPECT_EQ(f.aimOnIngrediant[1], VegeTableIngrediants::None);
     }},
    {"CollectItemsInAnIngredientLevelAskForBoth", "MODE 2\nCOLLECT ITEMS 1/2", nullptr,
     [](const LevelFields& f) {
         EXPECT_EQ(f.aimOnIngrediant[0], VegeTableIngrediants::Ingredient1);
         EXPECT_EQ(f.aimOnIngrediant[1], VegeTableIngrediants::Ingredient2);
         EXPECT_EQ(f.receiveCandies[0], ReceiveVegetables::None);
     }},
    {"CollectItemsInACollectionLevel", "MODE 1\nCOLLECT ITEMS 6", nullptr,
     [](const LevelFields& f) {
         EXPECT_EQ(f.receiveCandies[0], ReceiveVegetables::Vegetable6);
         EXPECT_EQ(f.receiveCandies[1], ReceiveVegetables::None);
     }},
    {"CollectItemsBeforeModeUseTheKindInForce", "COLLECT ITEMS 1/2\nMODE 2",
     [](LevelFields& f) { f.aim = Aim::RECEIVEVEGETABLES; },
     [](const LevelFields& f) {
         // The items are interpreted by the aim at the moment their line is read. The later MODE 2
         // does not convert them, so in a level text MODE has to come before COLLECT ITEMS.
         EXPECT_EQ(f.receiveCandies[1], ReceiveVegetables::Vegetable2);
         EXPECT_EQ(f.aimOnIngrediant[0], VegeTableIngrediants::None);
     }},
    {"CollectCountIsStoredWhateverTheKind", "MODE 0\nCOLLECT COUNT 3/4", nullptr,
     [](const LevelFields& f) {
         EXPECT_EQ(f.aimIngrediantCount, (std::array<int, 2>{3, 4}));
     }},
    {"MissingKeywordsKeepEarlierValues", "SIZE 2/2\n10 10",
     [](LevelFields& f) {
         f.levelStar1 = 11;
         f.levelStar3 = 33;
         f.moveLimitation = 17;
     },
     [](const LevelFields& f) {
         EXPECT_EQ(f.levelStar1, 11);
         EXPECT_EQ(f.levelStar3, 33);
         EXPECT_EQ(f.moveLimitation, 17);
     }},
    {"GridDigitsAreStoredAsRead", "SIZE 5/1\n13 33 20 50 10abc", nullptr,
     [](const LevelFields& f) {
         EXPECT_EQ(At(f, 0, 0), Block(1, 3));
         EXPECT_EQ(At(f, 1, 0), Block(3, 3));
         EXPECT_EQ(At(f, 2, 0), Block(2, 0));
         EXPECT_EQ(At(f, 3, 0), Block(5, 0));
         // Only the first two characters of a token count, so "10abc" reads as 1 and 0.
         EXPECT_EQ(At(f, 4, 0), Block(1, 0));
     }},
    {"ShortRowsAndMissingRowsArePlainCells", "SIZE 3/3\n   00   20\n", nullptr,
     [](const LevelFields& f) {
         EXPECT_EQ(At(f, 0, 0), Block(0, 0));
         EXPECT_EQ(At(f, 1, 0), Block(2, 0));
         // SIZE has filled the grid with plain 1/0 cells, so positions that no token reaches keep
         // that value. Leading and repeated spaces separate tokens without counting as cells.
         EXPECT_EQ(At(f, 2, 0), Block(1, 0));
         EXPECT_EQ(At(f, 2, 2), Block(1, 0));
     }},
    {"ALongRowRunsOnAndTheNextRowOverwrites", "SIZE 3/2\n20 20 20 50 50\n00", nullptr,
     [](const LevelFields& f) {
         EXPECT_EQ(At(f, 2, 0), Block(2, 0));
         EXPECT_EQ(At(f, 0, 1), Block(0, 0));
         // The first row's five tokens fill indices 0 to 4, which puts the two 50s at (0, 1) and
         // (1, 1). The next row starts at index 3 and replaces only (0, 1), so (1, 1) keeps its 5.
         EXPECT_EQ(At(f, 1, 1), Block(5, 0));
         EXPECT_EQ(At(f, 2, 1), Block(1, 0));
     }},
    {"SizeDoesNotResetTheRowCounter", "SIZE 2/3\n20 20\nSIZE 2/3\n50 50", nullptr,
     [](const LevelFields& f) {
         // The second SIZE makes the grid plain again but the row counter stays at 1, so "50 50"
         // goes to row 1 and row 0 remains plain.
         EXPECT_EQ(At(f, 0, 0), Block(1, 0));
         EXPECT_EQ(At(f, 0, 1), Block(5, 0));
     }},
    {"SizeReallocatesThePlainGrid", "SIZE 4/2",
     [](LevelFields& f) { f.levelDrumFile.assign(81, Block(5, 7)); },
     [](const LevelFields& f) {
         // The 81 preset cells are replaced, not trimmed: eight cells remain and none keeps the
         // old 5/7.
         EXPECT_EQ(f.levelDrumFile, std::vector<PizzaCandyBoxBlock>(8, Block(1, 0)));
     }},
    {"LargestBoard", "SIZE 64/64", nullptr,
     [](const LevelFields& f) { EXPECT_EQ(f.levelDrumFile.size(), 4096u); }},
};

INSTANTIATE_TEST_SUITE_P(LevelReader, ReadingRules, testing::ValuesIn(kRules),
                         [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// One refused text. `line` counts from 1 and includes empty lines; `reason` need only be a part of
// the reported reason.
struct FailureCase {
    const char* name;
    const char* text;
    int line;
    const char* reason;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.text;
}

class MalformedTexts : public testing::TestWithParam<FailureCase> {};

TEST_P(MalformedTexts, StopAtTheOffendingLine) {
    LevelFields f;
    f.levelPacked = true;
    LevelReadResult result = ReadLevelText(GetParam().text, f);
    EXPECT_EQ(result.status, LevelReadResult::Status::Malformed);
    EXPECT_EQ(result.lineNumber, GetParam().line);
    EXPECT_NE(result.reason.find(GetParam().reason), std::string::npos) << result.reason;
}

const FailureCase kFailures[] = {
    {"ModeNotAnInteger", "MODE two", 1, "MODE value \"two\" is not a decimal integer"},
    {"ModeWithTwoValues", "MODE 1/2", 1, "not a decimal integer"},
    {"EmptyMode", "MODE", 1, "MODE value \"\" is not a decimal integer"},
    {"ColorLimitOverflows", "COLOR LIMIT 2147483648", 1, "not a decimal integer"},
    {"SizeWithOneValue", "SIZE 9", 1, "SIZE needs 2 values, found 1"},
    {"LimitWithOneValue", "LIMIT 0", 1, "LIMIT needs 2 values"},
    {"StarsWithTwoValues", "STARS 1/2", 1, "STARS needs 3 values"},
    {"StarsWithABadValue", "STARS 1/2/x3", 1, "STARS value \"x3\""},
    {"WhiteSpacePiece", "LIMIT 0/ /30", 1, "LIMIT value \"\" is not a decimal integer"},
    {"CollectCountWithThreeValues", "COLLECT COUNT 1/2/3", 1,
     "COLLECT COUNT allows at most 2 values, found 3"},
    {"CollectItemsWithThreeValuesInAScoreLevel", "MODE 0\nCOLLECT ITEMS 1/2/3", 2,
     "COLLECT ITEMS allows at most 2"},
    {"SizeOfZero", "SIZE 0/9", 1, "board size 0x9 is outside 1 to 64"},
    {"NegativeSize", "SIZE 9/-1", 1, "board size 9x-1"},
    {"AbsurdSize", "SIZE 65/9", 1, "board size 65x9"},
    {"SizeOutOfIntRange", "SIZE 99999999999/9", 1, "not a decimal integer"},
    {"SizeWithoutSpaceIsAGridRow", "SIZE9/9", 1, "grid token \"SIZE9/9\" is not two digits"},
    {"ShortToken", "SIZE 3/3\n10 1 10", 2, "grid token \"1\" is not two digits"},
    {"LetterInSecondPlace", "10 1x", 1, "grid token \"1x\" is not two digits"},
    {"LetterInFirstPlace", "x0", 1, "grid token \"x0\""},
    {"LoneCarriageReturnIsABadGridRow", "MODE 0\r\n\r\nSIZE 2/2\r\n", 2,
     "grid token \"\\x0d\" is not two digits"},
    {"TokenBeyondTheLastPosition", "SIZE 2/2\n10 10\n10 10 10", 3, "falls beyond the 2x2 grid"},
    {"RowBeyondTheLastRow", "SIZE 2/2\n10\n10\n10", 4, "of grid row 3 falls beyond"},
    {"RowsBeforeSizeStillCount", "10\n10\nSIZE 2/2\n10", 4, "falls beyond"},
    {"EmptyLinesCountForTheLineNumber", "MODE 0\n\n\nSIZE 2/2\n\n1x", 6, "\"1x\""},
    {"EmptyTextIsNoLevel", "", 1, "names none of the level keywords"},
    {"BlankLinesAreNoLevel", "\n\n\n", 1, "names none of the level keywords"},
    {"GridRowsAloneAreNoLevel", "10 10\n10 10\n", 1, "names none of the level keywords"},
};

INSTANTIATE_TEST_SUITE_P(LevelReader, MalformedTexts, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(LevelReader, MalformedTextKeepsWhatWasReadBeforeAndNothingOfTheBadLine) {
    LevelFields f;
    f.levelStar1 = 7;
    LevelReadResult result = ReadLevelText("MODE 2\nLIMIT 1/45\nSIZE 2/2\n20 20 1x\nSTARS 1/2/3\n", f);
    ASSERT_EQ(result.status, LevelReadResult::Status::Malformed);
    EXPECT_EQ(result.lineNumber, 4);
    EXPECT_EQ(f.aim, Aim::INGREDIENT);
    EXPECT_EQ(f.moveLimitationType, MoveAndTimeLimit::TIME);
    EXPECT_EQ(f.moveLimitation, 45);
    EXPECT_EQ(f.mostColumns, 2);
    EXPECT_EQ(f.levelStar1, 7);
    // Still the plain cell that SIZE put there, so a grid row is stored only once all its tokens
    // have passed.
    EXPECT_EQ(At(f, 0, 0), Block(1, 0));
}

TEST(LevelReader, FailureLineNamesResourceLineAndCause) {
    std::string text = "MODE 0\nSIZE 9/9\nLIMIT 0/25\nCOLOR LIMIT 5\nSTARS 1/2/3\n";
    for (int i = 0; i < 6; ++i) {
        text += "10 10 10 10 10 10 10 10 10\n";
    }
    text += "10 1x\n";
    LevelFields f;
    LevelReadResult result = ReadLevelText(text, f);
    EXPECT_EQ(FormatLevelReadFailure("Levels/7", result),
              "Level text Levels/7 is malformed at line 12: grid token \"1x\" is not two digits");
    // A missing resource has no line to name, so the 0 given here does not appear in the message.
    EXPECT_EQ(FormatLevelReadFailure("Levels/8", {LevelReadResult::Status::NotFound, 0, "not found"}),
              "Level text Levels/8 was not found");
}

} // namespace
} // namespace qf
