#include "platform/Random.h"

namespace qf {

// PCG32 (XSH RR): small, fast and statistically sound for a game.
Random::Random(std::uint64_t seedValue) {
    Seed(seedValue);
}

void Random::Seed(std::uint64_t seedValue) {
    seed = seedValue;
    state = 0;
    increment = (seedValue << 1u) | 1u;
    NextUInt();
    state += seedValue ^ 0x853c49e6748fea9bULL;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    std::uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject gives an unbiased draw without division in the common case.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32u));
}

float Random::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    constexpr float steps = 16777215.0f;
    float unit = static_cast<float>(NextUInt() >> 8u) / steps;
    return min + (max - min) * unit;
}

} // namespace qf
