/*
 * Checks the board that a level text turns into: cell kinds, blocker layers, outline sprites,
 * lookups, refill, recolouring and the opening slide. Most tests build through the fixture, run
 * frames until Settle reports the first fill done, then read cells back through director. Two
 * tests run the build steps themselves, because one loads stored levels and the other changes the
 * colour count between packing and building. OutlineOf and LayersOf flatten a cell into text, so a
 * whole cell compares against one string. The refill and slide tests depend on how many frames
 * have run, so the order of their checks matters.
 */
#include "level/BoardFixture.h"

#include <cmath>
#include <cstdio>

namespace qf {
namespace {

using BoardBuildTest = BoardFixture;

// "edge(0,0.395)@90": picture without its prefix, offset from the cell centre, rotation.
std::string OutlineOf(const SceneObject& cell) {
    // Each outline child becomes one text, and the texts are sorted at the end, so the order in
    // which children were attached does not matter.
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < cell.ChildCount(); ++i) {
        const SceneObject* child = cell.Child(i);
        if (child->Name() != "outline") {
            continue;
        }
        std::string picture = child->GetComponent<Sprite>()->picture;
        // Cuts up to and including the first underscore. Without one, find gives npos, npos + 1
        // wraps to 0 and the whole name stays.
        picture = picture.substr(picture.find('_') + 1);
        char text[96];
        // Rotated offsets can leave tiny remainders or a negative zero, which %g would print as
        // something like "-4e-08" or "-0". Both become a plain 0 here, so the expected strings can
        // say 0.
        auto clean = [](float v) { return std::fabs(v) < 1e-6f ? 0.0f : v; };
        std::snprintf(text, sizeof text, "%s(%g,%g)@%g", picture.c_str(), clean(child->localPosition.x),
                      clean(child->localPosition.y), clean(child->localRotation));
        parts.push_back(text);
    }
    // The sort is by character, not by angle: "@180" comes before "@270", and "@90" comes last.
    // Expected outlines in the tables must be written in that order.
    std::sort(parts.begin(), parts.end());
    std::string joined;
    for (const auto& part : parts) {
        joined += (joined.empty() ? "" : " ") + part;
    }
    return joined;
}

// The template names of a cell's layers, bottom first.
std::string LayersOf(const Drums& cell) {
    std::string joined;
    for (const auto& layer : cell.chunk) {
        // An empty layer reference shows as "?", so a lost layer fails the comparison instead of
        // crashing the test.
        joined += (joined.empty() ? "" : " ") + (layer ? layer->Name() : std::string("?"));
    }
    return joined;
}

// What one cell must look like after the first fill. layers is in LayersOf form and outline in
// OutlineOf form; an empty string in either means that the cell must have none.
struct CellCase {
    int col, row;
    DrumTypeOrder kind;
    std::string layers;
    bool holdsPiece;
    std::string outline; // "*" when not checked
};

// One board and the cells checked on it. The grid holds two-digit records, which LevelText passes
// through unchanged; cells not listed are not checked.
struct BuildCase {
    const char* name;
    std::vector<std::string> grid;
    std::vector<CellCase> cells;
};

TEST_F(BoardBuildTest, CellsKindsLayersAndOutlineFollowTheStoredGrid) {
    const DrumTypeOrder N = DrumTypeOrder::NONE, C = DrumTypeOrder::CLEAR, K = DrumTypeOrder::CHUNK,
                        W = DrumTypeOrder::WIRECHUNK, S = DrumTypeOrder::STIFFCHUNK,
                        U = DrumTypeOrder::UNBREAKABLECHUNK, P = DrumTypeOrder::PROSPEROUSCHUNK;
    // In the blocker case, "50" gives two Chunk layers and "23" a Chunk with a WireChunk over it,
    // where the cell's kind is that of the wire. "33" and "40" come out as clear cells without
    // layers. Stiff, unbreakable and prospering cells hold no piece, while chunk and wire cells
    // do.
    const std::vector<BuildCase> cases = {
        {"hole in the middle of 3x3",
         {"10 10 10", "10 00 10", "10 10 10"},
         {{1, 1, N, "", false,
           "corner_inner(0,0)@0 corner_inner(0,0)@180 corner_inner(0,0)@270 corner_inner(0,0)@90"},
          // Corner cells are visited by two sides of the boundary walk.
          {0, 0, C, "", true, "corner_outer(-0.015,0.015)@180 corner_outer(-0.015,0.015)@180"},
          {2, 2, C, "", true, "corner_outer(0.015,-0.015)@0 corner_outer(0.015,-0.015)@0"},
          {1, 0, C, "", true, "edge(0,0.425)@270"},
          {0, 1, C, "", true, "edge(-0.425,0)@0"},
          {2, 1, C, "", true, "edge(0.425,0)@180"},
          {1, 2, C, "", true, "edge(0,-0.425)@90"}}},
        {"holes inside a 5x4 board",
         {"10 10 10 10 10", "10 00 00 00 10", "10 10 00 10 10", "10 10 10 10 10"},
         {{2, 1, N, "", false, "edge(0,0.395)@90"},
          {1, 1, N, "", false, "corner_inner(0,0)@0 corner_inner(0,0)@90"},
          {2, 2, N, "", false, "corner_inner(0,0)@180 corner_inner(0,0)@90"},
          {1, 2, C, "", true, "corner_outer(0.015,0.015)@90"},
          {4, 0, C, "", true, "corner_outer(0.015,0.015)@90 corner_outer(0.015,0.015)@90"},
          {0, 3, C, "", true, "corner_outer(-0.015,-0.015)@-90 corner_outer(-0.015,-0.015)@-90"}}},
        {"hole on the boundary",
         {"10 00 10", "10 10 10", "10 10 10"},
         // Clamped lookups of a position outside the grid see the hole itself, never a playable cell.
         {{1, 0, N, "", false, "corner_inner(0,0)@180 corner_inner(0,0)@90"}}},
        {"blockers on a 2-row board",
         {"20 50 13 23 33 16", "40 14 17 10 10 10"},
         {{0, 0, K, "Chunk", true, "corner_outer(-0.015,0.015)@180 corner_outer(-0.015,0.015)@180"},
          {1, 0, K, "Chunk Chunk", true, "edge(0,0.425)@270"},
          {2, 0, W, "WireChunk", true, "*"},
          {3, 0, W, "Chunk WireChunk", true, "*"},
          {4, 0, C, "", true, "*"},
          {5, 0, U, "UnbreakableChunk", false, "*"},
          {0, 1, C, "", true, "*"},
          {1, 1, S, "StiffChunk", false, "edge(0,-0.425)@90"},
          {2, 1, P, "ProsperousChunk", false, "*"},
          {3, 1, C, "", true, "edge(0,-0.425)@90"}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Every case reuses level 91, as Build replaces that level's text before packing it.
        Build(91, LevelText(test.grid));
        ASSERT_TRUE(Settle());
        for (const auto& expect : test.cells) {
            SCOPED_TRACE(CellName(expect.col, expect.row));
            // With false as the last argument a position off the grid gives null instead of the
            // nearest cell, so a wrong coordinate in the table fails at the next check.
            Drums* cell = director->ObtainDrum(expect.col, expect.row, false);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->column, expect.col);
            EXPECT_EQ(cell->row, expect.row);
            EXPECT_EQ(cell->typeOrder, expect.kind);
            EXPECT_EQ(LayersOf(*cell), expect.layers);
            EXPECT_EQ(cell->Piece() != nullptr, expect.holdsPiece);
            if (expect.outline != "*") {
                std::string wanted = expect.outline;
                // OutlineOf puts spaces only between parts, so trailing spaces in an expected
                // string would never match and are dropped.
                while (!wanted.empty() && wanted.back() == ' ') {
                    wanted.pop_back();
                }
                EXPECT_EQ(OutlineOf(cell->Object()), wanted);
            }
        }
    }
}

TEST_F(BoardBuildTest, LayersSitUnderAndOverThePieceInTheirDrawingOrder) {
    // Four cells in one row: a doubled chunk, a wire over a chunk, an unbreakable block and a
    // prospering block, at columns 0 to 3.
    Build(92, LevelText({"50 23 16 17"}));
    ASSERT_TRUE(Settle());
    Drums* doubled = director->ObtainDrum(0, 0, false);
    // Must stop the test on a wrong size, because the next lines index both layers.
    ASSERT_EQ(doubled->chunk.size(), 2u);
    EXPECT_EQ(doubled->chunk[0]->localPosition, (Vec3{0, 0, -0.01f}));
    EXPECT_EQ(doubled->chunk[1]->GetComponent<Sprite>()->picture, "blocker_chunk_pair");
    EXPECT_EQ(doubled->chunk[1]->GetComponent<Sprite>()->sortingOrder, 1);
    Drums* wired = director->ObtainDrum(1, 0, false);
    // The wire's z of -0.5 lies beyond the piece's offset of -0.2 checked below, while the lower
    // chunk's -0.01 lies short of it. That places one layer on each side of the piece.
    EXPECT_EQ(wired->chunk[1]->localPosition, (Vec3{0, 0, -0.5f}));
    EXPECT_EQ(wired->chunk[1]->GetComponent<Sprite>()->sortingOrder, 3);
    EXPECT_EQ(director->ObtainDrum(2, 0, false)->chunk[0]->GetComponent<Sprite>()->sortingOrder,
              4); // its own
    EXPECT_EQ(director->ObtainDrum(3, 0, false)->chunk[0]->GetComponent<Sprite>()->sortingOrder, 3);
    VegetablesCandyItems* piece = doubled->Piece();
    ASSERT_NE(piece, nullptr);
    // The link has to hold both ways: the cell finds the piece through Piece(), and the piece
    // points back through drum.
    EXPECT_EQ(piece->drum.Get(), doubled);
    EXPECT_FLOAT_EQ(piece->Object().localPosition.z, doubled->Object().localPosition.z - 0.2f);
    EXPECT_EQ(piece->Object().Tag(), "VegItem");
}

TEST_F(BoardBuildTest, SpreadingBlockForcedOnACellRemovesItsPiece) {
    Build(93, LevelText({"10 10 10"}, 3));
    ASSERT_TRUE(Settle());
    Drums* cell = director->ObtainDrum(1, 0, false);
    // A Ref turns false once its object is gone. Taken before the block is forced in, it shows
    // that the piece was really destroyed, not merely dropped by the cell.
    Ref<VegetablesCandyItems> piece = cell->Piece();
    ASSERT_TRUE(piece);
    director->ProduceChunks(1, 0, cell->Object(), DrumTypeOrder::PROSPEROUSCHUNK);
    EXPECT_FALSE(piece);
    EXPECT_EQ(cell->Piece(), nullptr);
    EXPECT_EQ(cell->typeOrder, DrumTypeOrder::PROSPEROUSCHUNK);
    EXPECT_EQ(LayersOf(*cell), "ProsperousChunk");
}

TEST_F(BoardBuildTest, CheckerboardStartsPlainOnOddWidthsAndAlternateOnEvenWidths) {
    // One odd and one even width, because the colour of the top-left cell depends on the width:
    // light for 9 columns, dark for 8.
    for (int columns : {9, 8}) {
        SCOPED_TRACE(columns);
        std::vector<std::string> rows(4, "");
        for (auto& row : rows) {
            for (int c = 0; c < columns; ++c) {
                // The trailing space does no harm, since the row is split on whitespace.
                row += "10 ";
            }
        }
        Build(94, LevelText(rows));
        auto picture = [&](int c, int r) {
            return director->ObtainDrum(c, r, false)
                ->Object()
                .Find("Picture")
                ->GetComponent<Sprite>()
                ->picture;
        };
        EXPECT_EQ(picture(0, 0), columns == 9 ? "cell_light" : "cell_dark");
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c + 1 < columns; ++c) {
                // Comparing each cell with its right and lower neighbour covers every adjacent
                // pair once; the limits keep c + 1 and r + 1 on the board.
                EXPECT_NE(picture(c, r), picture(c + 1, r));
                if (r + 1 < 4) {
                    EXPECT_NE(picture(c, r), picture(c, r + 1));
                }
            }
        }
        // Cells are 0.82 apart and rows run downwards, so column 2, row 3 sits at (1.64, -2.46).
        EXPECT_EQ(director->ObtainDrum(2, 3, false)->Object().localPosition,
                  (Vec3{0.82f * 2, -0.82f * 3, 0}));
    }
}

TEST_F(BoardBuildTest, LookupsClampOrRefuseOutsideTheGridAndSkipHolesAtTheBottom) {
    // Nine columns by five rows, with a stiff block at b1 and holes at c3 and c4. The expectations
    // below all follow from these three cells.
    Build(95,
          LevelText({"10 10 10 10 10 10 10 10 10", "10 14 10 10 10 10 10 10 10", "10 10 10 10 10 10 10 10 10",
                     "10 10 00 10 10 10 10 10 10", "10 10 00 10 10 10 10 10 10"}));
    ASSERT_TRUE(Settle());
    // Column -1 is clamped to 0 and the row is kept, which gives a3. The same kind of miss without
    // clamping, column 9 of 0..8, gives null.
    Drums* clamped = director->ObtainDrum(-1, 3, true);
    ASSERT_NE(clamped, nullptr);
    EXPECT_EQ(CellName(clamped->column, clamped->row), "a3");
    EXPECT_EQ(director->ObtainDrum(9, 3, false), nullptr);
    Drums* top = director->ObtainDrum(4, 0, false);
    EXPECT_EQ(top->GetNearestTopDrum(false), nullptr);
    // At the border the clamped neighbour is the cell itself, so a caller that walks with clamping
    // must not take a non-null result as a step forward.
    EXPECT_EQ(top->GetNearestTopDrum(true), top);
    EXPECT_EQ(director->ObtainDrum(8, 2, false)->GetNearestRightDrum(true),
              director->ObtainDrum(8, 2, false));
    std::vector<std::string> nearest;
    for (Drums* cell : director->ObtainDrum(0, 0, false)->GetAllNearests()) {
        nearest.push_back(CellName(cell->column, cell->row));
    }
    // The list is not sorted first, so this also fixes the order: the cell below, then the one to
    // the right. The two sides off the grid add no entries.
    EXPECT_EQ(nearest, (std::vector<std::string>{"a1", "b0"}));

    auto bottom = director->ObtainBottomRow();
    ASSERT_EQ(bottom.size(), 9u);
    // Column c has holes in rows 3 and 4, so its lowest playable cell is c2; column a has none and
    // gives a4.
    EXPECT_EQ(CellName(bottom[2]->column, bottom[2]->row), "c2");
    EXPECT_EQ(CellName(bottom[0]->column, bottom[0]->row), "a4");

    for (int r = 0; r < 5; ++r) {
        // The block's own cell counts as well: in column b the answer is false for row 0 and true
        // from row 1 down. Column a, beside it, stays false.
        EXPECT_EQ(director->ObtainDrum(1, r, false)->IsHaveStiffAbove(), r >= 1) << r;
        EXPECT_FALSE(director->ObtainDrum(0, r, false)->IsHaveStiffAbove());
    }
    EXPECT_EQ(director->ObtainRowDrumChunks(1).size(), 1u);
    EXPECT_EQ(director->ObtainColumnDrumesChunks(1).size(), 1u);
    auto row = director->ObtainRow(1);
    // Row, column and whole-board lists keep a null entry for a cell without a piece, so an index
    // still tells the position.
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[1], nullptr); // the stiff block holds no piece
    EXPECT_EQ(row[0], PieceAt(0, 1));
    auto column = director->obtainColumn(2);
    ASSERT_EQ(column.size(), 5u);
    EXPECT_EQ(column[4], nullptr);
    auto all = director->ObtainCandies();
    ASSERT_EQ(all.size(), 45u);
    // The list runs row by row, so the index is row * 9 + column; 9 + 0 is a1.
    EXPECT_EQ(all[9 + 0], PieceAt(0, 1));
}

TEST_F(BoardBuildTest, RefillDropsNewPiecesOnlyWhereNoBlockStandsAbove) {
    Build(96, LevelText({"10 14 10", "10 10 10", "10 10 10"}, 4));
    ASSERT_TRUE(Settle());
    // Empties the two cells below the block at b0. The first fill gave them pieces, but a refill
    // must not, as nothing can fall past the block.
    for (int r = 1; r < 3; ++r) {
        Drums* cell = director->ObtainDrum(1, r, false);
        world.Destroy(&cell->Piece()->Object());
        // Destroying the object and clearing the cell's reference are both done by hand, so the
        // cell counts as empty at once, without running a frame.
        cell->candyVegItem.Reset();
    }
    // The control cell c2: emptied in the same way but with no block above it, so it must be
    // refilled.
    Drums* side = director->ObtainDrum(2, 2, false);
    world.Destroy(&side->Piece()->Object());
    side->candyVegItem.Reset();
    director->GenerateNewCandies(true);
    EXPECT_EQ(director->ObtainDrum(1, 1, false)->Piece(), nullptr);
    EXPECT_EQ(director->ObtainDrum(1, 2, false)->Piece(), nullptr);
    VegetablesCandyItems* dropped = side->Piece();
    ASSERT_NE(dropped, nullptr);
    EXPECT_TRUE(dropped->justCreatedVegetables);
    // No frame has run since the refill, so the piece is still at its starting height, 3 above its
    // cell. Running frames before this check would let it fall.
    EXPECT_FLOAT_EQ(dropped->Object().localPosition.y, side->Object().localPosition.y + 3.0f);
}

TEST_F(BoardBuildTest, FilledBoardsNeverHoldALineOfThree) {
    for (int level = 1; level <= 5; ++level) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            // Seeding before each build makes a failing board repeatable from the level and seed
            // in the trace.
            world.Rng().Seed(seed);
            // Puts the state back before each of the fifteen builds, since the previous one may
            // have moved it on.
            director->gameSituation = GameSituationManager::StandByPopup;
            ASSERT_TRUE(director->PackDataFromLocal(level));
            director->PrepareBoard();
            director->LevelInstantiate();
            ASSERT_TRUE(Settle());
            // Asks for groups of three or more over the whole board; an empty list means that the
            // fill left no ready-made line.
            EXPECT_TRUE(director->ObtainCompare(DetectIndividual::NONE, 3).empty());
            for (int r = 0; r < director->mostRows; ++r) {
                for (int c = 0; c < director->mostColumns; ++c) {
                    Drums* cell = director->ObtainDrum(c, r, false);
                    ASSERT_NE(cell, nullptr);
                    VegetablesCandyItems* piece = cell->Piece();
                    // A piece must stand exactly where the cell can take one: a gap in an open
                    // cell fails, and so does a piece in a hole or a closed block.
                    ASSERT_EQ(piece != nullptr, cell->CanGoInto());
                    // Only plain pieces have a colour from 0 to the limit less one that also names
                    // their picture; bombs and ingredients carry colour values of their own.
                    if (piece != nullptr && piece->atAMomentType == VegetablesItem::NONE) {
                        EXPECT_GE(piece->COLOR, 0);
                        EXPECT_LT(piece->COLOR, director->colourLimitetion);
                        EXPECT_EQ(piece->ShownPicture(), "piece_" + std::to_string(piece->COLOR));
                    }
                }
            }
        }
    }
}

TEST_F(BoardBuildTest, RecolouringIsBoundedWithTwoColoursAndWithOne) {
    // A level start refuses such colour counts; the board builder still must not loop on them.
    std::vector<std::string> rows(9, "1 1 1 1 1 1 1 1 1");
    // The same steps as Build, but with the colour count replaced after packing, whose text says
    // 3, and before the board is prepared.
    auto buildWith = [&](int colours) {
        world.GetResources().OverrideText("Levels/97", LevelText(rows, 3));
        ASSERT_TRUE(director->PackDataFromLocal(97));
        director->colourLimitetion = colours;
        director->MapAuthorize(false);
        director->PrepareBoard();
        director->LevelInstantiate();
    };
    // Has to exist before the first build so that it catches the lines logged during it.
    LogCapture log;
    buildWith(2);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(director->ObtainCompare(DetectIndividual::NONE, 3).empty());
    int boundLines = log.Count("recolouring rounds");
    // Two colours can fill a board without a line, so the result must be free of lines, and
    // reaching the bound is allowed but at most once.
    EXPECT_LE(boundLines, 1);
    log.Clear();
    buildWith(1);
    ASSERT_TRUE(Settle());
    // With one colour any three neighbours in a row match, so no recolouring can succeed and the
    // bound must be reported, exactly once. The log was cleared, so the first build does not
    // count.
    EXPECT_EQ(log.Count("recolouring rounds"), 1);
}

TEST_F(BoardBuildTest, BoardSlidesInFromTheRightAndLetsPlayStartAtOneSecond) {
    std::vector<GameSituationManager> entered;
    // Negative means that play has not been entered; the wait below ends when the hook stores a
    // real time.
    double playAt = -1.0;
    director->hooks.situationEntered = [&](GameSituationManager state) {
        entered.push_back(state);
        if (state == GameSituationManager::play) {
            playAt = world.Clock().gameTime;
        }
    };
    int packed = 0;
    // Subscribed before Build because the event is raised while the level is being built, twice
    // for one Build.
    EventSubscription<> listener(Level_Director::OnLevelPacked, [&] { ++packed; });
    double start = world.Clock().gameTime;
    Build(99, LevelText(std::vector<std::string>(9, "1 1 1 1 1 1 1 1 1")));
    EXPECT_EQ(packed, 2);
    SceneObject* board = director->playArea.Get();
    // The resting place follows from the board size: 9 / 2.75 is about 3.27, so the board rests
    // near (-3.27, 3.27) and starts 15 to the right, at x of about 11.73.
    float x = -9.0f / 2.75f;
    float y = 9.0f / 2.75f;
    EXPECT_FLOAT_EQ(board->localPosition.x, x + 15.0f);
    EXPECT_TRUE(board->ActiveSelf());
    frontEnd.RunFor(0.5);
    // Halfway through the slide no state may have been entered and the board must still be right
    // of its resting place.
    EXPECT_TRUE(entered.empty());
    EXPECT_GT(board->localPosition.x, x);
    ASSERT_TRUE(frontEnd.RunUntil([&] { return playAt >= 0.0; }, 2.0));
    // States change only as frames run, so play may start up to one frame away from the full
    // second.
    EXPECT_NEAR(playAt - start, 1.0, frontEnd.FrameSeconds() + 1e-6);
    EXPECT_EQ(director->gameSituation, GameSituationManager::play);
    EXPECT_NEAR(board->localPosition.x, x, 1e-5);
    EXPECT_NEAR(board->localPosition.y, y, 1e-5);
    EXPECT_EQ(entered, (std::vector<GameSituationManager>{GameSituationManager::play}));
}

TEST_F(BoardBuildTest, IngredientLevelsSlideInHigher) {
    // Written out by hand because LevelText always writes MODE 0. For this 3x3 board the resting
    // height is 3 / 2.75 + 0.3, about 1.39, where the 9x9 board above gets no extra 0.3.
    Build(100, "MODE 2\nSIZE 3/3\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 1/2/3\n10 10 10\n10 10 10\n10 10 10\n");
    // Longer than the one-second slide, so the height is read after the board has come to rest.
    frontEnd.RunFor(1.2);
    EXPECT_NEAR(director->playArea->localPosition.y, 3.0f / 2.75f + 0.3f, 1e-5);
}

} // namespace
} // namespace qf
