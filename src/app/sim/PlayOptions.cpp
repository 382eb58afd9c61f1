#include "app/sim/PlayOptions.h"

#include "level/LevelTextTokens.h"

#include <algorithm>
#include <set>

namespace qf {

namespace {

bool ParseCount(const std::string& text, int low, int& out) {
    auto value = ParseDecimalInteger(text);
    if (!value || *value < low) {
        return false;
    }
    out = *value;
    return true;
}

bool ParseSeed(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.size() > 20) {
        return false;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) {
            return false;
        }
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

} // namespace

bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) {
            error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
            return false;
        }
        const std::string& value = args[++i];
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
            auto bot = ParseBotKind(value);
            ok = bot.has_value();
            options.bot = bot.value_or(options.bot);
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
            error = "unknown option " + name;
            return false;
        }
        if (!ok) {
            error = name + " " + value + " is not a valid value";
            return false;
        }
    }
    return true;
}

bool ResolveLevels(const std::string& spec, const std::filesystem::path& assets, std::vector<int>& levels,
                   std::string& error) {
    std::set<int> chosen;
    if (spec == "all") {
        std::error_code code;
        for (const auto& entry : std::filesystem::directory_iterator(assets / "Levels", code)) {
            std::string stem = entry.path().extension() == ".txt" ? entry.path().stem().string()
                                                                  : entry.path().filename().string();
            auto number = ParseDecimalInteger(stem);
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
            std::size_t dash = piece.find('-');
            auto first = ParseDecimalInteger(piece.substr(0, dash));
            auto last = dash == std::string_view::npos ? first : ParseDecimalInteger(piece.substr(dash + 1));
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
