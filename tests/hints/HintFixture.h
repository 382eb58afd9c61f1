#pragma once
// The turn fixture with the hint engine of the play scene, and a 5x5 board of four colours (2 to 5)
// on which no swap makes a line: each test lays its own pieces over it by cell name ("c3").

#include "hints/AutomaticTechnology.h"
#include "level/TurnFixture.h"

#include <map>

namespace qf {

class HintFixture : public TurnFixture {
protected:
    void SetUp() override {
        Log::SetStandardErrorEnabled(false);
        hintEngine = true;
        TurnFixture::SetUp();
        hints = AutomaticTechnology::THISAI.Get();
        ASSERT_NE(hints, nullptr);
    }
    void TearDown() override { Log::SetStandardErrorEnabled(true); }

    // Row r of the moveless board is 2 + (c + 2r) mod 4: neighbours in a row always differ, and
    // the two same-coloured neighbours in a column never have a third beside the cell between them.
    static std::vector<std::string> Board(const std::map<std::string, std::string>& laid = {}) {
        std::vector<std::string> rows;
        for (int r = 0; r < 5; ++r) {
            std::string line;
            for (int c = 0; c < 5; ++c) {
                auto it = laid.find(CellName(c, r));
                std::string token = it != laid.end() ? it->second : std::to_string(2 + (c + 2 * r) % 4);
                line += (line.empty() ? "" : " ") + token;
            }
            rows.push_back(line);
        }
        return rows;
    }

    static std::string DirectionName(Vec3 v) {
        if (v.y > 0.5f) {
            return "up";
        }
        if (v.y < -0.5f) {
            return "down";
        }
        if (v.x < -0.5f) {
            return "left";
        }
        return v.x > 0.5f ? "right" : "none";
    }

    // The move of one pass: the pieces in the order found, then the direction ("none" without a hit).
    std::string SearchOnce() {
        if (!hints->SearchBoard(*director)) {
            return "none";
        }
        std::string found;
        for (const auto& piece : hints->GetMatches()) {
            found += NameOf(piece.Get()) + " ";
        }
        return found + DirectionName(hints->vDirection);
    }

    AutomaticTechnology* hints = nullptr;
};

} // namespace qf
