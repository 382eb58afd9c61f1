#pragma once
// The command-line walk the simulator's commands share: "--name value" pairs and bare flags, with
// one wording for every fault, and the number readers the options use.

#include "app/sim/RunRecord.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// What an option's reader made of it.
enum class OptionUse { Taken, Invalid, Unknown };

// Hands each option to `take` (a flag of `flags` with an empty value). Gives false at the first
// fault, with its reason in `error`: a missing value, an unknown option or an invalid value.
bool WalkOptions(const std::vector<std::string>& args, const std::vector<std::string_view>& flags,
                 const std::function<OptionUse(const std::string& name, const std::string& value)>& take,
                 std::string& error);

// A decimal count of at least `low`.
bool ParseCount(const std::string& text, int low, int& out);

// A decimal seed that fits 64 bits.
bool ParseSeed(const std::string& text, std::uint64_t& out);

// A bot's name ("random", "hint", "greedy").
bool ParseBot(const std::string& text, BotKind& out);

} // namespace qf
