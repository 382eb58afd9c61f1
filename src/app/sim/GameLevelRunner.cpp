// The game's level runner: plays a level of the real play scene under the headless front end, every
// move a real drag of the pointer, with a bot choosing the swaps (or a recorded run's swaps), and
// checks the board after every settled turn.

#include "app/sim/LevelRunner.h"
#include "app/sim/LookaheadBot.h"
#include "app/sim/SettledTurnGuard.h"
#include "hints/AutomaticTechnology.h"
#include "level/BoardInvariants.h"
#include "level/Level_Director.h"
#include "level/SwapProbe.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"
#include "screens/GameBehaviours.h"
#include "wallet/BeginScript.h"

#include <algorithm>
#include <array>

namespace qf {

namespace {

// Bots step the virtual clock 0.1 s a frame: every wait of the game is a multiple of it, and the
// fixed step stays 0.02 s, so turns play out as at a phone's frame time, only faster.
constexpr float kBotFrameSeconds = 0.1f;
constexpr int kMostMoves = 1000;
constexpr double kMostSecondsPerTurn = 120.0;
constexpr double kMostSecondsToRegenerate = 10.0;

struct Candidate {
    SwapMove move;
    int value = 0; // pieces in the lines it makes, specials weighted
};

constexpr std::array<std::pair<int, int>, 4> kSteps{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}}; // up down left right

TurnCheck CheckOf(const std::string& text) {
    if (text.find("line of three") != std::string::npos) {
        return TurnCheck::NoLineOnSettledBoard;
    }
    if (text.find("two cells") != std::string::npos || text.find("holds a piece") != std::string::npos) {
        return TurnCheck::OnePiecePerCell;
    }
    return TurnCheck::PieceAndCellLinked;
}

// The game's own line for a level that did not start, or a plain one when it wrote none.
std::string StartFailure(const LogCapture& log, int level) {
    std::string prefix = "Level text Levels/" + std::to_string(level) + " ";
    for (const std::string& line : log.Lines()) {
        if (line.rfind(prefix, 0) == 0) {
            return line;
        }
    }
    return log.Lines().empty() ? "Level " + std::to_string(level) + " could not be started"
                               : log.Lines().back();
}

int LineValue(std::size_t pieces) {
    // A line of four earns a stripe, five a colour bomb: worth more than their pieces.
    return pieces == 0 ? 0 : static_cast<int>(pieces) + (pieces >= 5 ? 6 : pieces == 4 ? 3 : 0);
}

class GameLevelRunner final : public LevelRunner {
public:
    GameLevelRunner(std::filesystem::path assetFolder, const ResourceOverrides& overrides)
        : resources(std::move(assetFolder)) {
        for (const auto& [path, text] : overrides) {
            resources.OverrideText(path, text);
        }
    }

    RunRecord Play(int level, std::uint64_t seed, BotKind bot) override {
        if (bot == BotKind::Lookahead) {
            // The swaps are chosen first, each from trials on fresh games, then played once more as
            // a recorded run so the record ends as a replay of it would.
            Random botRandom(seed ^ 0x9e3779b97f4a7c15ULL);
            std::vector<SwapMove> moves = PlayByLookahead(
                [&](const std::vector<SwapMove>& script) {
                    TrialOutcome outcome;
                    Run(level, seed, bot, &script, &outcome);
                    return outcome;
                },
                botRandom, kMostMoves);
            return Run(level, seed, bot, &moves, nullptr);
        }
        return Run(level, seed, bot, nullptr, nullptr);
    }
    RunRecord Replay(const RunRecord& recorded) override {
        return Run(recorded.level, recorded.seed, recorded.bot, &recorded.moves, nullptr);
    }

private:
    // With `trial`, the run stops once `script` is played and its turn settled, and tells in `trial`
    // where the game stands, without playing out a bonus phase.
    RunRecord Run(int level, std::uint64_t seed, BotKind bot, const std::vector<SwapMove>* script,
                  TrialOutcome* trial) {
        RunRecord record;
        record.level = level;
        record.seed = seed;
        record.bot = bot;
        // One world for all the runs, started again for each: what the runs before read, parsed and
        // grew (resources, pool, tables) serves this one, and nothing else of theirs is left.
        if (!kept) {
            kept = std::make_unique<World>(Resources(resources), seed, GameComponents());
        } else {
            kept->Reset(seed);
        }
        World& world = *kept;
        HeadlessFrontEnd frontEnd(world, kBotFrameSeconds);
        // The bot's own choices draw from their own generator, so a replay (which makes none) sees
        // the game draw exactly what the recorded run saw.
        Random botRandom(seed ^ 0x9e3779b97f4a7c15ULL);
        if (!world.LoadSceneNow("Quillfen_PlayScene")) {
            return record;
        }
        Level_Director* director = Level_Director::thisScriptAccess.Get();
        if (director == nullptr) {
            return record;
        }
        director->presentationRoutines = false;
        world.Prefs().SetInt(Level_Director::kOpenLevelKey, level);
        {
            // The headless front end keeps the log off standard error; the reason a level cannot
            // start is the simulator's to report.
            LogCapture log;
            director->GameSituationUpdate(GameSituationManager::arrange);
            if (!director->levelPacked) {
                record.startFailure = StartFailure(log, level);
                return record;
            }
        }
        if (SceneObject* intro = world.FindPath("Game_Canvas/PrePlay")) {
            intro->SetActive(false); // the intro popup closes itself once its animation has played
        }
        director->GameSituationUpdate(GameSituationManager::StandByPopup);
        record.limitKind = director->moveLimitationType;
        auto settled = [&] { return !director->TrawlChunked() && director->IsAllCandiesDropDown(); };
        frontEnd.RunUntil([&] { return director->gameSituation == GameSituationManager::play && settled(); },
                          10.0);

        SettledTurnGuard guard(level, seed);
        SettledTurn turn; // its counters' storage serves every turn of the run
        std::size_t next = 0;
        std::vector<Candidate> candidates; // the settled board's valid swaps, kept for the bot's choice
        bool probeHoldsBoard = false;      // the turn's board check left the board in the probe
        while (director->gameSituation == GameSituationManager::play && record.turns < kMostMoves) {
            // A board without a move is the game's to regenerate: its hint search notices after a
            // second or two, as it would for a player. Waiting for that, in recorded runs and replays
            // alike, keeps a replay on the recorded board; a run ends only if nothing comes.
            ListCandidates(*director, candidates, probeHoldsBoard);
            probeHoldsBoard = false; // the board moves on once a swap is made or the game regenerates it
            if (candidates.empty()) {
                if (!AwaitRegeneratedBoard(*director, frontEnd, settled)) {
                    break;
                }
                continue;
            }
            std::optional<SwapMove> move;
            if (script != nullptr) {
                if (next >= script->size()) {
                    if (trial != nullptr) {
                        for (const Candidate& c : candidates) {
                            trial->nextMoves.push_back(c.move);
                        }
                    }
                    break;
                }
                move = (*script)[next++];
            } else {
                move = Choose(*director, bot, botRandom, candidates);
                if (!move) {
                    break; // no move left and nothing regenerates the board
                }
            }
            Drums* from = director->ObtainDrum(move->col, move->row, false);
            auto [dc, dr] = kSteps[static_cast<std::size_t>(move->dir)];
            Drums* to = director->ObtainDrum(move->col + dc, move->row + dr, false);
            if (from == nullptr || to == nullptr) {
                break;
            }
            frontEnd.Drag(from->Object().WorldPosition(), to->Object().WorldPosition(), 4);
            // A regeneration that began while the pointer was down takes the board instead of the
            // swap; the next choice is made on the board it leaves.
            frontEnd.RunUntil(
                [&] { return director->gameSituation != GameSituationManager::LevelReGenerate && settled(); },
                kMostSecondsPerTurn);
            int index = record.turns;
            record.moves.push_back(*move);
            ++record.turns;
            // The check reads the settled board for the next candidate search as well.
            if (std::string fault = FirstBoardViolation(*director, &probe); !fault.empty()) {
                guard.Fail(index, CheckOf(fault), fault);
            } else {
                probeHoldsBoard = true;
            }
            turn.counters.clear();
            turn.score = Level_Director::resultScore;
            turn.stars = director->levelStars;
            turn.counters.emplace_back(director->moveLimitationType == MoveAndTimeLimit::TIME ? "secondsLeft"
                                                                                              : "movesLeft",
                                       director->moveLimitation);
            turn.counters.emplace_back("aimChunks", director->aimChunks);
            guard.AfterTurn(index, turn);
            if (guard.Broken()) {
                record.violation = guard.Violation();
                break;
            }
        }
        if (trial != nullptr) {
            DescribeTrial(*director, *trial);
            return record;
        }
        // Entering the bonus phase decides the level, and it must end in Victory: a bonus phase that
        // never ends would leave a player stuck on the board.
        if (director->gameSituation == GameSituationManager::VictoryAnimation) {
            bool ended =
                frontEnd.RunUntil([&] { return director->gameSituation == GameSituationManager::Victory; },
                                  kMostSecondsPerTurn);
            if (!ended && !guard.Broken()) {
                guard.Fail(record.turns, TurnCheck::BonusPhaseEnds,
                           "still in the bonus phase after " +
                               std::to_string(static_cast<int>(kMostSecondsPerTurn)) + " s");
                record.violation = guard.Violation();
            }
        }
        record.won = director->gameSituation == GameSituationManager::Victory;
        record.stars = director->levelStars;
        record.score = Level_Director::resultScore;
        record.left = director->moveLimitation;
        record.cascadePasses = director->playStats.cascadePasses;
        record.specialsMade = director->playStats.specialsMade;
        record.reshuffles = director->playStats.reshuffles;
        return record;
    }

    static void DescribeTrial(const Level_Director& director, TrialOutcome& trial) {
        trial.playing = director.gameSituation == GameSituationManager::play;
        trial.won = director.gameSituation == GameSituationManager::VictoryAnimation ||
                    director.gameSituation == GameSituationManager::Victory;
        if (!trial.playing) {
            trial.nextMoves.clear();
        }
        for (const TargetObject_GTLC& target : director.aimObject) {
            if (target.targetCount_GTLC <= 0) {
                continue;
            }
            int done =
                target.type_GTLC == Aim::SCORE ? Level_Director::resultScore : target.countCollected_GTLC;
            trial.progress += std::min(1.0, static_cast<double>(done) / target.targetCount_GTLC);
        }
        const LineProbe probe(director);
        const int rows = std::max(director.mostRows, 1);
        for (int row = 0; row < director.mostRows; ++row) {
            for (int col = 0; col < director.mostColumns; ++col) {
                if (probe.At(col, row).kind == VegetablesItem::INGREDIENT) {
                    trial.descent += static_cast<double>(row + 1) / rows;
                }
            }
        }
        trial.specialsMade = director.playStats.specialsMade;
        trial.left = director.moveLimitation;
        trial.score = Level_Director::resultScore;
    }

    // True once the game has filled the board anew (or ended the level) and play may go on.
    template <typename Settled>
    static bool AwaitRegeneratedBoard(Level_Director& director, HeadlessFrontEnd& frontEnd, Settled settled) {
        const int before = director.playStats.reshuffles;
        bool started = frontEnd.RunUntil(
            [&] {
                return director.playStats.reshuffles != before ||
                       director.gameSituation != GameSituationManager::play;
            },
            kMostSecondsToRegenerate);
        if (!started) {
            return false;
        }
        frontEnd.RunUntil(
            [&] { return director.gameSituation != GameSituationManager::LevelReGenerate && settled(); },
            kMostSecondsPerTurn);
        return director.gameSituation == GameSituationManager::play;
    }

    // The hint engine's move: the piece it would point at, moved the way it would show.
    static std::optional<SwapMove> HintMove(Level_Director& director) {
        AutomaticTechnology* engine = AutomaticTechnology::THISAI.Get();
        if (engine == nullptr || !engine->SearchBoard(director) || !engine->tipVegItem) {
            return std::nullopt;
        }
        const Drums* cell = Drums::Of(engine->tipVegItem->drum);
        if (cell == nullptr) {
            return std::nullopt;
        }
        Vec3 d = engine->vDirection; // world axes: y grows upwards, rows grow downwards
        SwapDirection dir = d.x > 0.5f    ? SwapDirection::Right
                            : d.x < -0.5f ? SwapDirection::Left
                            : d.y > 0.5f  ? SwapDirection::Up
                                          : SwapDirection::Down;
        return SwapMove{cell->column, cell->row, dir};
    }

    // Every valid swap with a right or lower neighbour, rows from the top and columns from the left.
    // With `probeHoldsBoard`, the probe was read from the board as it stands.
    void ListCandidates(Level_Director& director, std::vector<Candidate>& candidates, bool probeHoldsBoard) {
        candidates.clear();
        if (!probeHoldsBoard) {
            probe.Read(director);
        }
        const int columns = std::max(director.mostColumns, 0);
        const int rows = std::max(director.mostRows, 0);
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < columns; ++col) {
                const LineProbe::SwapCell& here = probe.At(col, row);
                // No swap from a cell without a piece, or with a caged one, would stand.
                if (!here.movable) {
                    continue;
                }
                auto consider = [&](SwapDirection dir, int toCol, int toRow) {
                    if (int value = SwapValue(probe, here, probe.At(toCol, toRow), col, row, toCol, toRow);
                        value > 0) {
                        candidates.push_back({{col, row, dir}, value});
                    }
                };
                if (col + 1 < columns) {
                    consider(SwapDirection::Right, col + 1, row);
                }
                if (row + 1 < rows) {
                    consider(SwapDirection::Down, col, row + 1);
                }
            }
        }
    }

    // The bot's swap among the board's valid swaps: `random` uniform among them, `greedy` the one
    // whose lines hold the most pieces (specials weighted), ties broken at random, `hint` the move
    // the hint engine shows.
    static std::optional<SwapMove> Choose(Level_Director& director, BotKind bot, Random& random,
                                          const std::vector<Candidate>& candidates) {
        if (bot == BotKind::Hint) {
            return HintMove(director);
        }
        if (candidates.empty()) {
            return std::nullopt;
        }
        if (bot == BotKind::Random) {
            return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))]
                .move;
        }
        int best = 0;
        for (const auto& c : candidates) {
            best = std::max(best, c.value);
        }
        std::vector<SwapMove> top;
        for (const auto& c : candidates) {
            if (c.value == best) {
                top.push_back(c.move);
            }
        }
        return top[static_cast<std::size_t>(random.Range(0, static_cast<int>(top.size())))];
    }

    // What swapping two cells' pieces is worth; 0 when the swap would not stand.
    static int SwapValue(const LineProbe& probe, const LineProbe::SwapCell& first,
                         const LineProbe::SwapCell& second, int col, int row, int toCol, int toRow) {
        if (!first.movable || !second.movable) {
            return 0;
        }
        bool ingredient =
            first.kind == VegetablesItem::INGREDIENT || second.kind == VegetablesItem::INGREDIENT;
        // Most swaps make no line, and telling so is much cheaper than sizing the lines.
        int value = 0;
        if (probe.MakesLine(col, row, toCol, toRow)) {
            auto [here, there] = probe.LinesAfterSwap(col, row, toCol, toRow);
            value = LineValue(here) + LineValue(there);
        }
        if (value == 0 && !ingredient) {
            // Specials that fire on a swap: a colour bomb with anything, or two specials together.
            bool bomb = first.kind == VegetablesItem::BOMB || second.kind == VegetablesItem::BOMB;
            bool bothSpecial = first.kind != VegetablesItem::NONE && second.kind != VegetablesItem::NONE;
            value = bomb ? 12 : bothSpecial ? 10 : 0;
        }
        return value;
    }

    // The settled board as the candidate search reads it, kept so its storage serves every turn.
    LineProbe probe;
    // The asset folder with the overrides laid over it.
    Resources resources;
    std::unique_ptr<World> kept;
};

} // namespace

std::unique_ptr<LevelRunner> MakeGameLevelRunner(const std::filesystem::path& assets) {
    return MakeGameLevelRunnerWith(assets, {});
}

std::unique_ptr<LevelRunner> MakeGameLevelRunnerWith(const std::filesystem::path& assets,
                                                     ResourceOverrides overrides) {
    static bool registered = false;
    if (!registered) {
        Log::SetStandardErrorEnabled(false);
        registered = true;
    }
    return std::make_unique<GameLevelRunner>(assets, overrides);
}

} // namespace qf
