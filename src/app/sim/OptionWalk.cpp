/*
 * Turns raw argument strings into option values for a command's own callback. WalkOptions pairs
 * the strings and words the faults, while the callback decides which names exist and whether a
 * value is good. The parsers return false on text they refuse and leave the output untouched, so a
 * default set beforehand survives a bad value.
 */
#include "app/sim/OptionWalk.h"

#include "level/LevelTextTokens.h"

#include <algorithm>

namespace qf {

bool WalkOptions(const std::vector<std::string>& args, const std::vector<std::string_view>& flags,
                 const std::function<OptionUse(const std::string& name, const std::string& value)>& take,
                 std::string& error) {
    static const std::string kNoValue;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        const bool flag = std::find(flags.begin(), flags.end(), name) != flags.end();
        // The last argument has no partner, so it is refused before `take` sees it; even an
        // unknown "--x" there is reported as needing a value.
        if (!flag && i + 1 >= args.size()) {
            error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
            return false;
        }
        // The increment steps over the value, whatever it looks like: "--out --seed" gives --out
        // the value "--seed".
        const std::string& value = flag ? kNoValue : args[++i];
        switch (take(name, value)) {
        case OptionUse::Taken:
            break;
        case OptionUse::Unknown:
            error = "unknown option " + name;
            return false;
        case OptionUse::Invalid:
            error = name + " " + value + " is not a valid value";
            return false;
        }
    }
    return true;
}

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
        auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since unsigned overflow would wrap silently. At
        // 1844674407370955161 a next digit 5 just fits, while 6 lowers the limit to
        // 1844674407370955160 and is refused.
        if (value > (UINT64_MAX - digit) / 10) {
            return false;
        }
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

bool ParseBot(const std::string& text, BotKind& out) {
    auto bot = ParseBotKind(text);
    out = bot.value_or(out);
    return bot.has_value();
}

} // namespace qf
