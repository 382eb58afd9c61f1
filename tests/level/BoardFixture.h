#pragma once
// Loads the real play scene headless and builds levels through the controller's own entry points.
// The board notation used by the match tests: one string per row, tokens separated by spaces:
//   0..5  a plain piece of that colour        0h 0v 0p  striped (row / column) or package of colour 0
//   B     a colour bomb    I  an ingredient    #  a hole    .  a cell without a piece
//   a trailing n marks a piece as newly dropped, a trailing x as being cleared (0n, 3x).
// Cells are named by column letter and row digit: "a0" is the top-left cell, "b2" column 1, row 2.

#include "level/Level_Director.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"
#include "screens/GameBehaviours.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace qf {

class BoardFixture : public ::testing::Test {
protected:
    // Whether the play scene's hint engine runs; set before SetUp.
    bool hintEngine = false;

    void SetUp() override {
        // The whole game, as it runs: a test that registered less would build a scene the game never
        // runs, and one that registered more before it would change what this one builds.
        ASSERT_TRUE(world.LoadSceneNow("Quillfen_PlayScene"));
        // The idle hints would move pieces under a board test's feet; the hint tests ask for them.
        world.FindObject("AutomaticTechnology")->SetActive(hintEngine);
        director = Level_Director::thisScriptAccess.Get();
        ASSERT_NE(director, nullptr);
    }

    // A level text with plain cells ("10") or holes ("00") from a notation board.
    static std::string LevelText(const std::vector<std::string>& rows, int colours = 6,
                                 const std::string& extra = "") {
        std::ostringstream text;
        std::size_t columns = Tokens(rows.at(0)).size();
        text << "MODE 0\nSIZE " << columns << "/" << rows.size()
             << "\nLIMIT 0/30\nSTARS 100/200/300\nCOLOR LIMIT " << colours << "\n"
             << extra;
        for (const auto& row : rows) {
            const char* separator = "";
            for (const auto& token : Tokens(row)) {
                text << separator << (token == "#" ? "00" : IsGridToken(token) ? token : "10");
                separator = " ";
            }
            text << "\n";
        }
        return text.str();
    }

    // Reads `text` as level `n`, then prepares and builds the board as a level start does.
    void Build(int n, const std::string& text) {
        world.GetResources().OverrideText("Levels/" + std::to_string(n), text);
        ASSERT_TRUE(director->PackDataFromLocal(n));
        director->MapAuthorize(false); // the level view, as a level start shows it
        director->PrepareBoard();
        director->LevelInstantiate();
    }

    // Runs frames until the first fill is done (the board is no longer busy).
    bool Settle(double maxSeconds = 3.0) {
        return frontEnd.RunUntil([&] { return !director->TrawlChunked(); }, maxSeconds);
    }

    // Builds a board of the notation, lets it fill, then gives every cell the notation's piece.
    void SetBoard(const std::vector<std::string>& rows) {
        Build(90, LevelText(rows));
        ASSERT_TRUE(Settle());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            auto tokens = Tokens(rows[r]);
            for (std::size_t c = 0; c < tokens.size(); ++c) {
                PlaceToken(static_cast<int>(c), static_cast<int>(r), tokens[c]);
            }
        }
    }

    // Gives the cell at (col, row) the notation's piece: "#" (and any blocker token) keeps the cell
    // as built, "." empties it, anything else is applied to the piece standing there.
    void PlaceToken(int col, int row, const std::string& token) {
        Drums* cell = director->ObtainDrum(col, row, false);
        ASSERT_NE(cell, nullptr);
        VegetablesCandyItems* piece = cell->Piece();
        if (token == "#" || token == "S") {
            return;
        }
        if (token == ".") {
            if (piece != nullptr) {
                world.Destroy(&piece->Object());
            }
            cell->candyVegItem.Reset();
            return;
        }
        ASSERT_NE(piece, nullptr) << token;
        ApplyToken(*piece, token);
    }

    static void ApplyToken(VegetablesCandyItems& piece, const std::string& token) {
        VegetablesItem kind = VegetablesItem::NONE;
        if (token[0] == 'B') {
            piece.COLOR = kBombColour;
            kind = VegetablesItem::BOMB;
        } else if (token[0] == 'I') {
            piece.COLOR = kIngredientColour;
            kind = VegetablesItem::INGREDIENT;
        } else {
            piece.SetColour(token[0] - '0');
        }
        for (char mark : token.substr(1)) {
            if (mark == 'h') {
                kind = VegetablesItem::HORIZONTAL_STRIPPED;
            } else if (mark == 'v') {
                kind = VegetablesItem::VERTICAL_STRIPPED;
            } else if (mark == 'p') {
                kind = VegetablesItem::PACKAGE;
            } else if (mark == 'n') {
                piece.justCreatedVegetables = true;
            } else if (mark == 'x') {
                piece.breakable = true;
            }
        }
        piece.atAMomentType = kind;
        piece.DebugType(kind);
        piece.nextType = VegetablesItem::NONE;
    }

    static std::string CellName(int col, int row) {
        std::string name = std::to_string(row);
        name.insert(name.begin(), static_cast<char>('a' + col));
        return name;
    }
    static std::string NameOf(const VegetablesCandyItems* piece) {
        const Drums* cell = piece != nullptr ? Drums::Of(piece->drum) : nullptr;
        return cell != nullptr ? CellName(cell->column, cell->row) : std::string(1, '?');
    }
    // The cells of a group, sorted, separated by spaces (a piece listed twice appears twice).
    static std::string Names(const std::vector<Ref<VegetablesCandyItems>>& group) {
        std::vector<std::string> names;
        for (const auto& piece : group) {
            names.push_back(NameOf(piece.Get()));
        }
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const auto& name : names) {
            joined += (joined.empty() ? "" : " ") + name;
        }
        return joined;
    }
    static std::vector<std::string>
    GroupNames(const std::vector<std::vector<Ref<VegetablesCandyItems>>>& groups) {
        std::vector<std::string> all;
        for (const auto& group : groups) {
            all.push_back(Names(group));
        }
        std::sort(all.begin(), all.end());
        return all;
    }

    VegetablesCandyItems* PieceAt(int col, int row) const {
        Drums* cell = director->ObtainDrum(col, row, false);
        return cell != nullptr ? cell->Piece() : nullptr;
    }

    static std::vector<std::string> Tokens(const std::string& row) {
        std::istringstream in(row);
        std::vector<std::string> tokens;
        for (std::string token; in >> token;) {
            tokens.push_back(token);
        }
        return tokens;
    }

    World world{Resources(), 0x5eed, GameComponents()};
    HeadlessFrontEnd frontEnd{world};
    Level_Director* director = nullptr;

private:
    // Board-build cases write grid records ("13", "50") straight into the notation.
    static bool IsGridToken(const std::string& token) {
        return token.size() == 2 && token[0] >= '0' && token[0] <= '9' && token[1] >= '0' && token[1] <= '9';
    }
};

} // namespace qf
