#pragma once
// The player's comfort settings, kept in the store next to the volumes: reduced motion (no screen
// shake, shorter sparkles, a soft sweep where the stripe and colour-bomb effects would flash) and the
// colour-blind shapes drawn on the pieces. Both are ints, 1 for on and 0 (or nothing saved) for off,
// and read from the store wherever they apply, so a change shows at once and the next run starts
// with it.

#include <string_view>

namespace qf {

class PrefStore;

struct ComfortOptions {
    static constexpr const char* kReducedMotionKey = "ReducedMotionControl";
    static constexpr const char* kColourBlindKey = "ColourBlindControl";

    static bool ReducedMotion(const PrefStore& store);
    static bool ColourBlindShapes(const PrefStore& store);
    // Writes one of the two keys and saves the store, as the player's choice should survive a crash.
    static void Set(PrefStore& store, std::string_view key, bool on);
};

} // namespace qf
