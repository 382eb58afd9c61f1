/*
 * Turns a run's record into one line of JSON and back, and maps bot kinds to their names.
 * ToJsonLine and ParseRunRecord share the key names and the [col, row, dir] move layout, so a
 * change to one needs the same change in the other. Parsing checks a field's type before storing
 * it, and stops at the first bad one with the reason in error and no record returned. Keys it does
 * not look for are ignored.
 */
#include "app/sim/RunRecord.h"

#include <nlohmann/json.hpp>

namespace qf {

// Matching is exact and case-sensitive, so "Greedy" gives nullopt. The names must stay those
// BotKindName returns, or a written line would not parse back.
std::optional<BotKind> ParseBotKind(std::string_view text) {
    if (text == "random") {
        return BotKind::Random;
    }
    if (text == "hint") {
        return BotKind::Hint;
    }
    if (text == "greedy") {
        return BotKind::Greedy;
    }
    if (text == "lookahead") {
        return BotKind::Lookahead;
    }
    return std::nullopt;
}

const char* BotKindName(BotKind bot) {
    switch (bot) {
    case BotKind::Random:
        return "random";
    case BotKind::Hint:
        return "hint";
    case BotKind::Greedy:
        return "greedy";
    case BotKind::Lookahead:
        return "lookahead";
    }
    return "random";
}

// Level 3, seed 42, move 5 and check "x" give "invariant broken: level 3 seed 42 move 5: x"; a
// detail follows after another colon.
std::string FormatViolation(const InvariantViolation& violation) {
    std::string line = "invariant broken: level " + std::to_string(violation.level) + " seed " +
                       std::to_string(violation.seed) + " move " + std::to_string(violation.moveIndex) +
                       ": " + violation.check;
    if (!violation.detail.empty()) {
        line += ": " + violation.detail;
    }
    return line;
}

std::string ToJsonLine(const RunRecord& record) {
    nlohmann::ordered_json line;
    line["level"] = record.level;
    line["seed"] = record.seed;
    line["bot"] = BotKindName(record.bot);
    line["won"] = record.won;
    line["stars"] = record.stars;
    line["score"] = record.score;
    // The key itself carries the limit kind; no separate field holds it, and ParseRunRecord works
    // it out from which key is there.
    line[record.limitKind == MoveAndTimeLimit::TIME ? "secondsLeft" : "movesLeft"] = record.left;
    line["turns"] = record.turns;
    line["cascadePasses"] = record.cascadePasses;
    line["specialsMade"] = record.specialsMade;
    line["reshuffles"] = record.reshuffles;
    nlohmann::ordered_json moves = nlohmann::ordered_json::array();
    for (const SwapMove& move : record.moves) {
        moves.push_back({move.col, move.row, static_cast<int>(move.dir)});
    }
    line["moves"] = std::move(moves);
    if (record.violation) {
        const InvariantViolation& v = *record.violation;
        line["violation"] = {{"level", v.level},
                             {"seed", v.seed},
                             {"move", v.moveIndex},
                             {"check", v.check},
                             {"detail", v.detail}};
    }
    if (!record.startFailure.empty()) {
        line["startFailure"] = record.startFailure;
    }
    return line.dump();
}

namespace {

// Copies one field into out only when its JSON type fits T, so get cannot throw on a mismatch; on
// failure out keeps its old value and error names the field.
template <typename T>
bool Read(const nlohmann::json& object, const char* name, T& out, std::string& error) {
    auto it = object.find(name);
    bool fits = false;
    if (it != object.end()) {
        if constexpr (std::is_same_v<T, bool>) {
            fits = it->is_boolean();
        } else if constexpr (std::is_same_v<T, std::string>) {
            fits = it->is_string();
        } else if constexpr (std::is_same_v<T, std::uint64_t>) {
            // The parser stores non-negative integers as unsigned, so a seed of -1 or 1.0 is
            // refused while the full 64-bit range is kept.
            fits = it->is_number_unsigned();
        } else {
            // Checked at 64 bits before narrowing: 3000000000 is an integer but above INT32_MAX,
            // so it is refused instead of wrapping.
            fits = it->is_number_integer() && it->template get<std::int64_t>() >= INT32_MIN &&
                   it->template get<std::int64_t>() <= INT32_MAX;
        }
    }
    if (!fits) {
        error = std::string(name) + " is missing or of the wrong type";
        return false;
    }
    out = it->template get<T>();
    return true;
}

} // namespace

std::optional<RunRecord> ParseRunRecord(std::string_view line, std::string& error) {
    // With exceptions off, broken JSON gives a discarded value, which is_object also rejects.
    nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    if (!object.is_object()) {
        error = "the line is not a JSON object";
        return std::nullopt;
    }
    RunRecord record;
    std::string bot;
    if (!Read(object, "level", record.level, error) || !Read(object, "seed", record.seed, error) ||
        !Read(object, "bot", bot, error) || !Read(object, "won", record.won, error) ||
        !Read(object, "stars", record.stars, error) || !Read(object, "score", record.score, error) ||
        !Read(object, "turns", record.turns, error) ||
        !Read(object, "cascadePasses", record.cascadePasses, error) ||
        !Read(object, "specialsMade", record.specialsMade, error) ||
        !Read(object, "reshuffles", record.reshuffles, error)) {
        return std::nullopt;
    }
    auto kind = ParseBotKind(bot);
    if (!kind) {
        error = "bot \"" + bot + "\" is not a bot";
        return std::nullopt;
    }
    record.bot = *kind;
    // secondsLeft wins when both keys are there; with neither, the limit falls to MOVES and the
    // error names movesLeft.
    record.limitKind = object.contains("secondsLeft") ? MoveAndTimeLimit::TIME : MoveAndTimeLimit::MOVES;
    if (!Read(object, record.limitKind == MoveAndTimeLimit::TIME ? "secondsLeft" : "movesLeft", record.left,
              error)) {
        return std::nullopt;
    }
    auto moves = object.find("moves");
    if (moves == object.end() || !moves->is_array()) {
        error = "moves is missing or not an array";
        return std::nullopt;
    }
    for (const nlohmann::json& move : *moves) {
        bool ok = move.is_array() && move.size() == 3;
        for (std::size_t i = 0; ok && i < 3; ++i) {
            ok = move[i].is_number_integer() && move[i].get<std::int64_t>() >= 0 &&
                 move[i].get<std::int64_t>() <= INT32_MAX;
        }
        // The ok test must come first: it proves there is a third element before move[2] is read.
        if (!ok || move[2].get<int>() > 3) {
            error = "a move is not [col, row, dir] with dir 0 to 3";
            return std::nullopt;
        }
        record.moves.push_back(
            {move[0].get<int>(), move[1].get<int>(), static_cast<SwapDirection>(move[2].get<int>())});
    }
    // This key and startFailure may be absent, since ToJsonLine writes them only when set; once
    // present, a wrong type fails the whole line.
    if (auto v = object.find("violation"); v != object.end()) {
        InvariantViolation violation;
        if (!v->is_object() || !Read(*v, "level", violation.level, error) ||
            !Read(*v, "seed", violation.seed, error) || !Read(*v, "move", violation.moveIndex, error) ||
            !Read(*v, "check", violation.check, error) || !Read(*v, "detail", violation.detail, error)) {
            error = "violation: " + error;
            return std::nullopt;
        }
        record.violation = std::move(violation);
    }
    if (object.contains("startFailure") && !Read(object, "startFailure", record.startFailure, error)) {
        return std::nullopt;
    }
    return record;
}

} // namespace qf
