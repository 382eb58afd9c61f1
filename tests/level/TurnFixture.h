#pragma once
// Scenario fixture for turns: the board notation of BoardFixture plus "S" (a stiff block) and a "w"
// prefix (the piece stands in a wire cell, e.g. "w0h"); the real slide-in runs until play, and
// swipes go through the pointer path in world units.

#include "level/BoardFixture.h"
#include "level/BoardInvariants.h"

namespace qf {

class TurnFixture : public BoardFixture {
protected:
    void StartPlay(const std::vector<std::string>& rows, const std::string& extra = "") {
        std::vector<std::string> grid;
        for (const auto& row : rows) {
            std::string line;
            for (const auto& token : Tokens(row)) {
                std::string cell = token == "S" ? "14" : token[0] == 'w' ? "13" : token == "#" ? "00" : "10";
                line += (line.empty() ? "" : " ") + cell;
            }
            grid.push_back(line);
        }
        Build(90, LevelText(grid, 6, extra));
        ASSERT_TRUE(Settle());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            auto tokens = Tokens(rows[r]);
            for (std::size_t c = 0; c < tokens.size(); ++c) {
                // "w0h": the piece of a wire cell; the wire itself came with the level text.
                PlaceToken(static_cast<int>(c), static_cast<int>(r),
                           tokens[c][0] == 'w' ? tokens[c].substr(1) : tokens[c]);
            }
        }
        ASSERT_TRUE(frontEnd.RunUntil(
            [&] {
                return director->gameSituation == GameSituationManager::play && !director->TrawlChunked();
            },
            3.0));
    }

    Vec3 CellPoint(int col, int row) const {
        return director->ObtainDrum(col, row, false)->Object().WorldPosition();
    }

    void Swipe(int col, int row, int toCol, int toRow) {
        frontEnd.Drag(CellPoint(col, row), CellPoint(toCol, toRow), 4);
    }

    // Runs until the board is handed back, then checks the settled board.
    void SettleTurn(double maxSeconds = 30.0) {
        ASSERT_TRUE(frontEnd.RunUntil([&] { return !director->TrawlChunked(); }, maxSeconds));
        EXPECT_EQ(FirstBoardViolation(*director), "");
    }

    Ref<VegetablesCandyItems> RefAt(int col, int row) const {
        return Ref<VegetablesCandyItems>(PieceAt(col, row));
    }
};

} // namespace qf
