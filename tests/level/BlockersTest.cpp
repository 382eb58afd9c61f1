/*
 * Builds small boards from a text notation, strikes them or plays turns on them, and compares the
 * cell kinds, scores, counters and lifetimes of layers with what is expected. StartBlockers comes
 * first in each test: it settles the board, places the pieces, fixes the scores and the target,
 * and starts recording score popups. The two table-driven suites then call the break and growth
 * hooks directly, while the later tests run whole turns through a swipe or StartCycle followed by
 * SettleTurn. A test may start a second board, which resets the counters and the recorded popups.
 */
#include "level/TurnFixture.h"
#include "media/AuralSound.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Body2D.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace qf {
namespace {

// Blocker boards: "S" stiff, "U" unbreakable, "P" spreading, "#" a hole, or a piece of the board
// notation, optionally after a grid record and a colon: "20:3" piece 3 on a chunk layer, "50:1" on a
// double chunk, "13:0" caged by wire, "23:0" caged by wire over a chunk layer.
class BlockersTest : public TurnFixture {
protected:
    // One call of the score hook. The colour is passed on but not recorded.
    struct Popup {
        int score;
        Vec3 position;
    };

    void SetUp() override {
        // The recording audio is in place before the base fixture sets up, so the scene is built
        // with it.
        world.SetAudio(&audio);
        TurnFixture::SetUp();
        // The scene brings its own sound holder; one is made only for a scene without.
        if (!AuralSound::auralInstance) {
            world.CreateObject("SoundBase")->AddComponent<AuralSound>();
        }
        sound = AuralSound::auralInstance.Get();
        ASSERT_NE(sound, nullptr);
    }

    // Counts plays of the first break-down clip only. With no such clip loaded the count is 0.
    int BreakSounds() const {
        int count = 0;
        for (const auto& played : audio.played) {
            count += !sound->chunkBreakDown.empty() && played.clip == sound->chunkBreakDown[0] ? 1 : 0;
        }
        return count;
    }

    // Turns each token into a two-digit grid record, so "0 S 20:3" becomes "10 14 20". The records
    // do not carry the piece asked for, which is why SetPieces has to follow once the board
    // exists.
    void StartBlockers(const std::vector<std::string>& rows) {
        std::vector<std::string> grid;
        for (const auto& row : rows) {
            std::string line;
            for (const auto& token : Tokens(row)) {
                std::string cell = token == "S"           ? "14"
                                   : token == "U"         ? "16"
                                   : token == "P"         ? "17"
                                   : token == "#"         ? "00"
                                   : IsBlockRecord(token) ? token
                                                          : Record(token);
                line += (line.empty() ? "" : " ") + cell;
            }
            grid.push_back(line);
        }
        Build(90, LevelText(grid));
        ASSERT_TRUE(Settle());
        // Has to come after the board has settled, because it changes pieces that are already
        // there and fails on an empty cell. The wait below then makes sure the test starts in play
        // with no round running.
        SetPieces(rows);
        ASSERT_TRUE(frontEnd.RunUntil(
            [&] {
                return director->gameSituation == GameSituationManager::play && !director->TrawlChunked();
            },
            3.0));
        // Distinct scores show which kind of layer scored.
        director->chunkResult = 11;
        director->wireChunkResult = 22;
        director->stiffBlockResult = 33;
        director->prosperousChunkResult = 44;
        // The counter starts at 50, so tests expect 50 minus the layers cleared. The target of 99
        // is far more than these tests clear, so it is not reached and the collected count is free
        // to rise.
        director->AimChunks(50);
        TargetObject_GTLC chunks;
        chunks.type_GTLC = Aim::CHUNKS;
        chunks.targetCount_GTLC = 99;
        director->aimObject = {chunks};
        // Wrapped once: a second board in the same test keeps the real score hook underneath.
        if (!popupsWrapped) {
            popupsWrapped = true;
            // The earlier hook is kept in a member that the new one calls. Wrapping a second time
            // would store the wrapper in `score`, and it would then call itself without end.
            score = director->hooks.resultPopup;
            director->hooks.resultPopup = [this](int value, Vec3 position, int colour) {
                popups.push_back({value, position});
                if (score) {
                    score(value, position, colour);
                }
            };
        }
        // Cleared last, so scores given while the board was built and settled do not reach the
        // test.
        popups.clear();
    }

    // Gives every piece of the board the notation's piece again (blocks and holes are left alone).
    void SetPieces(const std::vector<std::string>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            auto tokens = Tokens(rows[r]);
            for (std::size_t c = 0; c < tokens.size(); ++c) {
                const std::string& token = tokens[c];
                // These tokens name no piece. "20:5" does get past this test, and only its "5" is
                // applied; the chunk layer is left as it is.
                if (token == "S" || token == "U" || token == "P" || token == "#" || IsBlockRecord(token)) {
                    continue;
                }
                VegetablesCandyItems* piece = PieceAt(static_cast<int>(c), static_cast<int>(r));
                ASSERT_NE(piece, nullptr) << token;
                ApplyToken(*piece, PieceToken(token));
            }
        }
    }

    // The result is dereferenced without a check, so the column and row must lie on the board. The
    // column comes first, as in the other helpers.
    Drums& Cell(int col, int row) const { return *director->ObtainDrum(col, row, false); }
    // Calls the break hook directly, so one layer hit can be tested without a match or a turn.
    void Hit(int col, int row) { director->hooks.breakDownChunk(Cell(col, row)); }

    // One row of cell kinds; a cell with more than one layer shows its layer count ("2x2").
    std::string Kinds(int row) const {
        // The numbers are the enum's values. In the tables below 0 is a hole, 1 a bare cell, 2 a
        // chunk, 3 wire, 4 a stiff block, 6 an unbreakable one and 7 a spreading one.
        std::string line;
        for (int col = 0; col < director->mostColumns; ++col) {
            const Drums& cell = Cell(col, row);
            line += (col == 0 ? "" : " ") + std::to_string(static_cast<int>(cell.typeOrder));
            if (cell.chunk.size() > 1) {
                line += "x" + std::to_string(cell.chunk.size());
            }
        }
        return line;
    }

    // The kind of every cell agrees with its layers, and every layer still listed is live.
    std::string FirstLayerViolation() const {
        // Goes through the board row by row and names the first cell that breaks the rule. An
        // empty result means the rule holds, so tests compare with "".
        for (int row = 0; row < director->mostRows; ++row) {
            for (int col = 0; col < director->mostColumns; ++col) {
                const Drums& cell = Cell(col, row);
                bool bare = cell.typeOrder == DrumTypeOrder::CLEAR || cell.typeOrder == DrumTypeOrder::NONE;
                if (bare != cell.chunk.empty()) {
                    return CellName(col, row) + " kind and layers disagree";
                }
                for (const auto& layer : cell.chunk) {
                    if (!layer) {
                        return CellName(col, row) + " lists a destroyed layer";
                    }
                }
            }
        }
        return "";
    }

    // Keeps only the four values set in StartBlockers, which drops the scores of ordinary pieces.
    // The order of the popups is kept, so a test can check which layer broke first. A change to
    // those values has to be made in both places.
    std::vector<int> BlockerScores() const {
        std::vector<int> scores;
        for (const Popup& popup : popups) {
            if (popup.score == 11 || popup.score == 22 || popup.score == 33 || popup.score == 44) {
                scores.push_back(popup.score);
            }
        }
        return scores;
    }

    int ChunksCounted() const { return director->aimObject.at(0).countCollected_GTLC; }

    // Starts a round on the board as it stands, without a swipe and its swap. Callers run
    // SettleTurn next to let the round finish.
    void StartCycle() {
        director->TrawlChunked(true);
        director->ObserveCompare();
    }

    std::vector<Popup> popups;
    SilentAudio audio;
    AuralSound* sound = nullptr;
    // The score hook found before wrapping. It may be empty, so it is tested before each call.
    std::function<void(int, Vec3, int)> score;
    bool popupsWrapped = false;

private:
    // A grid record given as it stands is a block over other layers ("24" a stiff block on a chunk).
    static bool IsBlockRecord(const std::string& token) {
        // Exactly two digits, so "24" is a record, while the piece "0h" and the longer "20:3" are
        // not.
        return token.size() == 2 && std::isdigit(static_cast<unsigned char>(token[0])) &&
               std::isdigit(static_cast<unsigned char>(token[1]));
    }
    // The part before the colon, or the plain cell record "10" when there is none: "50:1" gives
    // "50" and "3" gives "10".
    static std::string Record(const std::string& token) {
        auto colon = token.find(':');
        return colon == std::string::npos ? "10" : token.substr(0, colon);
    }
    static std::string PieceToken(const std::string& token) {
        auto colon = token.find(':');
        return colon == std::string::npos ? token : token.substr(colon + 1);
    }
};

// `hits` holds column and row pairs applied in order, so {2, 0} is the third cell of the top row.
// `kinds` has one string for each row after the last hit, and `scores` lists the blocker scores in
// the order they appeared.
struct BreakCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> hits;
    std::vector<std::string> kinds;
    std::vector<int> scores;
    int chunksCleared;
    bool spreadingBroken;
};

// In the case with neighbours on two sides, the single hit on the corner gives 33 for the block
// below, 33 for the one to the right, and then 11 for the corner's own chunk. Only that last one
// is counted as a cleared chunk.
const BreakCase kBreakCases[] = {
    {"ClearNextToAStiffBlockBreaksItThoughTheClearedCellHasNoLayer",
     {"0 S 1", "2 3 4"},
     {{0, 0}},
     {"1 1 1", "1 1 1"},
     {33},
     0,
     false},
    {"StiffBlockOnAChunkBecomesAnEmptyChunkCellAndIsNotHitAgain",
     {"0 24 1", "2 3 4"},
     {{0, 0}, {2, 0}},
     {"1 2 1", "1 1 1"},
     {33},
     0,
     false},
    {"AHitOnABlockItselfDoesNotPassOnToTheBlockNextToIt",
     {"S S 1", "2 3 4"},
     {{0, 0}},
     {"1 4 1", "1 1 1"},
     {33},
     0,
     false},
    {"NeighbourBlocksBreakBottomTopLeftRightBeforeTheCellsOwnLayer",
     {"20:0 S 1", "S 3 4"},
     {{0, 0}},
     {"1 1 1", "1 1 1"},
     {33, 33, 11},
     1,
     false},
    {"WireOverAChunkLosesTheWireFirst", {"23:0 1 2", "3 4 5"}, {{0, 0}}, {"2 1 1", "1 1 1"}, {22}, 0, false},
    {"WireOverAChunkThenLosesTheChunk",
     {"23:0 1 2", "3 4 5"},
     {{0, 0}, {0, 0}},
     {"1 1 1", "1 1 1"},
     {22, 11},
     1,
     false},
    {"DoubleChunkLosesOneLayerPerHit", {"50:0 1 2", "3 4 5"}, {{0, 0}}, {"2 1 1", "1 1 1"}, {11}, 1, false},
    {"DoubleChunkIsClearAfterTwoHits",
     {"50:0 1 2", "3 4 5"},
     {{0, 0}, {0, 0}},
     {"1 1 1", "1 1 1"},
     {11, 11},
     2,
     false},
    {"UnbreakableBlocksNeverChange",
     {"0 U 1", "U 3 4"},
     {{0, 0}, {1, 0}, {0, 1}, {2, 0}},
     {"1 6 1", "6 1 1"},
     {},
     0,
     false},
    {"SpreadingBlockBreaksLikeAStiffOneAndIsFlagged",
     {"0 P 1", "2 3 4"},
     {{0, 0}},
     {"1 1 1", "1 1 1"},
     {44},
     0,
     true},
    {"APlainCellWithNothingNearbyDoesNothing",
     {"0 1 2", "3 4 5"},
     {{1, 1}},
     {"1 1 1", "1 1 1"},
     {},
     0,
     false},
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.name;
}

class BlockerBreakTest : public BlockersTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BlockerBreakTest, LayersGoOneAtATime) {
    const BreakCase& c = GetParam();
    StartBlockers(c.rows);
    // No frame runs between the hits or before the checks, so the cell's kind and layer list must
    // be up to date as soon as the hook returns.
    for (auto [col, row] : c.hits) {
        Hit(col, row);
    }
    for (int row = 0; row < static_cast<int>(c.kinds.size()); ++row) {
        EXPECT_EQ(Kinds(row), c.kinds[static_cast<std::size_t>(row)]) << "row " << row;
    }
    EXPECT_EQ(BlockerScores(), c.scores);
    // The counter falls by the same number by which the collected count rises.
    EXPECT_EQ(director->AimChunks(), 50 - c.chunksCleared);
    EXPECT_EQ(ChunksCounted(), c.chunksCleared);
    EXPECT_EQ(director->prosperousChunkBreakable, c.spreadingBroken);
    EXPECT_EQ(FirstLayerViolation(), "");
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Blockers, BlockerBreakTest, ::testing::ValuesIn(kBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockersTest, ABrokenBlockFliesOffSpinningAndIsGoneAfterOneAndAHalfSeconds) {
    StartBlockers({"0 S 1", "2 3 4"});
    // Held before the hit, because the cell drops the layer when it breaks. The Ref turns false
    // once the object is destroyed, which the end of the test relies on.
    Ref<SceneObject> layer = Cell(1, 0).chunk.back();
    Vec3 start = layer->WorldPosition();
    Hit(0, 0);
    ASSERT_EQ(popups.size(), 1u);
    // The score appears at the block that broke, not at the cell that was hit.
    EXPECT_EQ(popups[0].position, Cell(1, 0).Object().WorldPosition());
    auto* body = layer->GetComponent<Body2D>();
    ASSERT_NE(body, nullptr);
    // One fixed step of the push: upwards 100..149, sideways at most 199 either way.
    float step = world.Clock().fixedDeltaTime;
    EXPECT_GE(body->velocity.y, 100 * step - 1e-4f);
    EXPECT_LE(body->velocity.y, 149 * step + 1e-4f);
    EXPECT_LE(std::fabs(body->velocity.x), 199 * step + 1e-4f);
    EXPECT_EQ(layer->GetComponent<Graphic>()->sortingOrder, 4);
    EXPECT_EQ(BreakSounds(), 1);
    auto* spin = layer->GetComponent<Animator>();
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->IsInState("BrickRotate"));
    frontEnd.RunFor(0.1);
    ASSERT_TRUE(layer);
    EXPECT_GT(layer->WorldPosition().y, start.y);
    EXPECT_NE(layer->localRotation, 0.0f);
    // The layer has now been flying for 1.4 seconds and must still exist. The next 0.2 bring it to
    // 1.6, so its end has to fall around the 1.5 between the two.
    frontEnd.RunFor(1.3);
    EXPECT_TRUE(layer);
    frontEnd.RunFor(0.2);
    EXPECT_FALSE(layer);
}

TEST_F(BlockersTest, ABrokenChunkLayerIsHiddenInPlaceAndRemovedLater) {
    StartBlockers({"20:0 1 2", "3 4 5"});
    Ref<SceneObject> layer = Cell(0, 0).chunk.back();
    Hit(0, 0);
    // Unlike a stiff block, a chunk layer is only switched off at first: it gets no body and plays
    // no break sound, and the object goes later.
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->ActiveSelf());
    EXPECT_EQ(layer->GetComponent<Body2D>(), nullptr);
    EXPECT_EQ(BreakSounds(), 0);
    frontEnd.RunFor(1.6);
    EXPECT_FALSE(layer);
}

// `taken` is the number of pieces that must vanish, which is also the number of cells taken over.
struct GrowCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> kinds;
    int taken;
};

// In the case with skipped neighbours the block at column 1, row 1 has wire below, a hole above, a
// striped piece to the left and a chunk to the right. None can be taken, so the block in column 3
// grows into the plain cell below it.
const GrowCase kGrowCases[] = {
    {"TheBottomNeighbourIsTakenFirst", {"1 2 3", "4 P 5", "0 1 2"}, {"1 1 1", "1 7 1", "1 7 1"}, 1},
    {"ColumnsLeftToRightComeBeforeRows", {"P 1 2", "3 4 5", "0 P 1"}, {"7 1 1", "7 1 1", "1 7 1"}, 1},
    {"WithinAColumnTheLowestSpreadingBlockGoesFirst",
     {"P 1", "2 3", "4 5", "P 0"},
     {"7 1", "1 1", "7 1", "7 1"},
     1},
    {"ChunkWireHoleSpecialNeighboursAreSkippedAndTheNextBlockTried",
     {"1 # 3 4", "0h P 20:5 P", "2 13:4 1 0"},
     {"1 0 1 1", "1 7 2 7", "1 3 1 7"},
     1},
    {"NoPlainNeighbourAnywhereMeansNoGrowth", {"P I", "B 0v"}, {"7 1", "1 1"}, 0},
};

void PrintTo(const GrowCase& c, std::ostream* out) {
    *out << c.name;
}

class ProsperousGrowthTest : public BlockersTest, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(ProsperousGrowthTest, AtMostOneCellIsTakenOver) {
    const GrowCase& c = GetParam();
    StartBlockers(c.rows);
    // Refs to the pieces from before the growth. Counting those that have turned false shows
    // exactly how many were removed.
    std::vector<Ref<VegetablesCandyItems>> pieces;
    for (VegetablesCandyItems* piece : director->ObtainCandies()) {
        if (piece != nullptr) {
            pieces.emplace_back(piece);
        }
    }
    director->hooks.growProsperous();
    // One frame passes before anything is read, so a piece that is destroyed during that frame
    // also counts as gone.
    frontEnd.Step();
    for (int row = 0; row < static_cast<int>(c.kinds.size()); ++row) {
        EXPECT_EQ(Kinds(row), c.kinds[static_cast<std::size_t>(row)]) << "row " << row;
    }
    // The piece of a taken cell disappears; every other piece stays.
    int gone = 0;
    for (const auto& piece : pieces) {
        gone += piece ? 0 : 1;
    }
    EXPECT_EQ(gone, c.taken);
    EXPECT_EQ(FirstLayerViolation(), "");
}

INSTANTIATE_TEST_SUITE_P(Blockers, ProsperousGrowthTest, ::testing::ValuesIn(kGrowCases),
                         [](const auto& info) { return std::string(info.param.name); });

int Count(const std::vector<int>& scores, int score) {
    return static_cast<int>(std::count(scores.begin(), scores.end(), score));
}

TEST_F(BlockersTest, ASwipedLineNextToAStiffBlockBreaksIt) {
    StartBlockers({
        "2 0 4 5",
        "0 1 0 S",
        "3 4 5 1",
    });
    Vec3 block = Cell(3, 1).Object().WorldPosition();
    // Swaps the 0 in the top row with the 1 below it, which makes the middle row "0 0 0 S". Only
    // the last of the three cleared cells touches the block, so one score of 33 is expected.
    Swipe(1, 0, 1, 1);
    SettleTurn();
    EXPECT_EQ(Cell(3, 1).typeOrder, DrumTypeOrder::CLEAR);
    EXPECT_NE(PieceAt(3, 1), nullptr) << "the freed cell is filled";
    ASSERT_EQ(Count(BlockerScores(), 33), 1);
    for (const Popup& popup : popups) {
        if (popup.score == 33) {
            EXPECT_EQ(popup.position, block);
        }
    }
    EXPECT_EQ(FirstLayerViolation(), "");
}

TEST_F(BlockersTest, AStripeBreaksABlockInItsRowThatNoClearedPieceTouches) {
    struct Case {
        const char* line;
        DrumTypeOrder after;
    };
    // Holes to the left of the block and above it keep it away from every piece, so only the
    // stripe's reach along the row can break it. The second board is the same without the stripe,
    // and there the block must survive.
    for (const Case& c :
         {Case{"0 0h 0 2 # S", DrumTypeOrder::CLEAR}, Case{"0 0 0 2 # S", DrumTypeOrder::STIFFCHUNK}}) {
        SCOPED_TRACE(c.line);
        StartBlockers({"2 3 4 5 1 #", c.line});
        StartCycle();
        SettleTurn();
        EXPECT_EQ(Cell(5, 1).typeOrder, c.after);
        EXPECT_EQ(FirstLayerViolation(), "");
    }
}

TEST_F(BlockersTest, ADoubleChunkNeedsTwoClearsOfItsPieceAndCountsTwiceForTheTarget) {
    const std::vector<std::string> rows{
        "1 2 3",
        "50:0 0 0",
        "4 5 1",
    };
    StartBlockers(rows);
    StartCycle();
    SettleTurn();
    EXPECT_EQ(Kinds(1), "2 1 1");
    EXPECT_EQ(director->AimChunks(), 49);
    EXPECT_EQ(ChunksCounted(), 1);
    // The refill left pieces the test did not choose, so the row of three 0s is laid again. The
    // cells' layers are not touched, and the second round meets the one chunk that is left.
    SetPieces(rows);
    StartCycle();
    SettleTurn();
    EXPECT_EQ(Kinds(1), "1 1 1");
    EXPECT_EQ(director->AimChunks(), 48);
    EXPECT_EQ(ChunksCounted(), 2);
    EXPECT_EQ(BlockerScores(), (std::vector<int>{11, 11}));
    EXPECT_EQ(FirstLayerViolation(), "");
}

TEST_F(BlockersTest, ACagedPieceCannotBeSwappedButStillFallsAndItsClearBreaksTheWire) {
    StartBlockers({
        "13:1 2 1 1",
        "3 4 5 0",
        "4 5 0 3",
    });
    auto caged = RefAt(0, 0);
    auto other = RefAt(1, 0);
    int moves = director->moveLimitation;
    // Without the wire this swap would make "2 1 1 1" and match, so a refusal can only come from
    // the cage. It is tried from both sides, and neither attempt may cost a move.
    Swipe(0, 0, 1, 0);
    Swipe(1, 0, 0, 0);
    SettleTurn();
    EXPECT_EQ(PieceAt(0, 0), caged.Get());
    EXPECT_EQ(PieceAt(1, 0), other.Get());
    EXPECT_EQ(director->moveLimitation, moves);

    StartBlockers({
        "13:1 2 3",
        "0 4 5",
        "0 5 4",
        "0 3 2",
    });
    caged = RefAt(0, 0);
    // The three 0s below the wire clear and the caged piece drops from row 0 to row 3. Clearing
    // next to a wire does not break it, so no blocker score is expected.
    StartCycle();
    SettleTurn();
    EXPECT_EQ(PieceAt(0, 3), caged.Get()) << "the caged piece fell out of the wire";
    EXPECT_EQ(Kinds(0), "3 1 1") << "the wire stays and cages the refill";
    EXPECT_NE(PieceAt(0, 0), nullptr);
    EXPECT_TRUE(BlockerScores().empty());

    // Here the caged piece is itself part of the match, so its wire breaks for 22. A wire is not a
    // chunk, so the counter stays at 50.
    StartBlockers({"13:0 0 0", "1 2 3"});
    StartCycle();
    SettleTurn();
    EXPECT_EQ(Kinds(0), "1 1 1");
    EXPECT_EQ(BlockerScores(), (std::vector<int>{22}));
    EXPECT_EQ(director->AimChunks(), 50);
    EXPECT_EQ(FirstLayerViolation(), "");
}

TEST_F(BlockersTest, TheSpreadingBlockGrowsOnceAfterAQuietTurnAndNotAfterATurnThatBrokeOne) {
    // The match is in the last column, away from the spreading block, so nothing breaks this turn
    // and the block takes the cell below it.
    StartBlockers({
        "P 1 2 0",
        "4 5 3 0",
        "1 2 3 0",
    });
    StartCycle();
    SettleTurn();
    EXPECT_EQ(Kinds(0), "7 1 1 1");
    EXPECT_EQ(Kinds(1), "7 1 1 1");
    EXPECT_EQ(PieceAt(0, 1), nullptr);
    EXPECT_FALSE(director->prosperousChunkBreakable);

    // The match in the top row touches the spreading block in the corner and breaks it. The one in
    // the bottom row has a plain cell above it and could grow, so its staying put shows that the
    // break held growth back.
    StartBlockers({
        "P 0 0 0",
        "4 5 1 2",
        "P 2 3 4",
    });
    StartCycle();
    SettleTurn();
    EXPECT_EQ(BlockerScores(), (std::vector<int>{44}));
    EXPECT_EQ(Kinds(0), "1 1 1 1");
    EXPECT_EQ(Kinds(1), "1 1 1 1") << "the other spreading block does not grow this turn";
    EXPECT_EQ(Kinds(2), "7 1 1 1");
    EXPECT_FALSE(director->prosperousChunkBreakable) << "the next turn may grow again";
    EXPECT_EQ(FirstLayerViolation(), "");
}

} // namespace
} // namespace qf
