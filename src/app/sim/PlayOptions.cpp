/*
 * Fills the play options from the command line and expands the level spec into numbers.
 * ParsePlayOptions supplies the callback that WalkOptions drives, writing straight into the
 * caller's struct. It stores the level spec as plain text; ResolveLevels interprets it separately
 * because "all" needs the asset folder, which may come later in the arguments.
 */
#include "app/sim/PlayOptions.h"

#include "app/sim/OptionWalk.h"
#include "level/LevelTextTokens.h"

#include <algorithm>
#include <set>

namespace qf {

bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options, std::string& error) {
    // Options not given keep the value the struct came with, and a repeated option overwrites the
    // earlier one. After a failure the options read before it stay written.
    auto take = [&](const std::string& name, const std::string& value) {
        bool ok = true;
        if (name == "--assets") {
            options.assets = value;
        } else if (name == "--levels") {
            options.levels = value;
        } else if (name == "--runs") {
            ok = ParseCount(value, 1, options.runs);
        } else if (name == "--seed") {
            ok = ParseSeed(value, options.seed);
        } else if (name == "--bot") {
            ok = ParseBot(value, options.bot);
        } else if (name == "--jobs") {
            ok = ParseCount(value, 1, options.jobs);
        } else if (name == "--out") {
            options.out = value;
        } else if (name == "--summary") {
            options.summary = value;
        } else if (name == "--chart") {
            options.chart = value;
        } else if (name == "--replay") {
            options.replay = value;
        } else if (name == "--line") {
            ok = ParseCount(value, 1, options.replayLine);
        } else {
            return OptionUse::Unknown;
        }
        return ok ? OptionUse::Taken : OptionUse::Invalid;
    };
    return WalkOptions(args, {}, take, error);
}

bool ResolveLevels(const std::string& spec, const std::filesystem::path& assets, std::vector<int>& levels,
                   std::string& error) {
    // The set gives both the ascending order and the removal of repeats: "5,2,4-5" becomes 2, 4,
    // 5.
    std::set<int> chosen;
    if (spec == "all") {
        std::error_code code;
        for (const auto& entry : std::filesystem::directory_iterator(assets / "Levels", code)) {
            // An entry counts with or without the .txt extension, so "3.txt" and "3" both name
            // level 3. Another extension stays in the name and keeps it from being a number.
            std::string stem = entry.path().extension() == ".txt" ? entry.path().stem().string()
                                                                  : entry.path().filename().string();
            auto number = ParseDecimalInteger(stem);
            // Comparing with the number written back accepts only the plain spelling, so "03.txt"
            // is not taken for level 3.
            if (number && *number >= 1 && std::to_string(*number) == stem) {
                chosen.insert(*number);
            }
        }
        if (code) {
            error = "cannot list " + (assets / "Levels").string() + ": " + code.message();
            return false;
        }
    } else {
        for (std::string_view piece : SplitDroppingEmpty(spec, ',')) {
            // Without a dash, `first` reads the whole piece and `last` copies it, so "7" is
            // handled as the range 7-7.
            std::size_t dash = piece.find('-');
            auto first = ParseDecimalInteger(piece.substr(0, dash));
            auto last = dash == std::string_view::npos ? first : ParseDecimalInteger(piece.substr(dash + 1));
            // The order of the tests matters: once both ends are known to be positive and
            // ascending, the subtraction cannot overflow. The limit stops a mistyped range from
            // filling the set with a huge number of levels.
            if (!first || !last || *first < 1 || *last < *first || *last - *first > 100000) {
                error = "--levels " + spec + " is not a level, a range like 1-30, or all";
                return false;
            }
            for (int level = *first; level <= *last; ++level) {
                chosen.insert(level);
            }
        }
    }
    levels.assign(chosen.begin(), chosen.end());
    if (levels.empty()) {
        error = "--levels " + spec + " names no level";
        return false;
    }
    return true;
}

} // namespace qf
