#pragma once
// Counts a world keeps of things of some kind alive in it (pieces with a flag set, map cameras),
// so a question like "is any piece still falling?" can be answered without a walk when the count is
// zero. Each kind has its index; each world its own counts, put in use with its handle table.

#include <array>
#include <cstddef>
#include <cstdlib>

namespace qf {

class WorldCounts {
public:
    WorldCounts() = default;
    ~WorldCounts();
    WorldCounts(const WorldCounts&) = delete;
    WorldCounts& operator=(const WorldCounts&) = delete;

    static void Install(WorldCounts* counts) { current = counts != nullptr ? counts : &Spare(); }
    void Clear() { counts.fill(0); }

    // The count of `Kind` in the world in use on this thread. A counted thing keeps the address, so
    // it counts itself out of the world it counted itself into.
    template <class Kind>
    static std::size_t& Of() {
        static const std::size_t index = NextIndex();
        if (current == nullptr) [[unlikely]] {
            current = &Spare();
        }
        return current->counts[index];
    }

private:
    static constexpr std::size_t kMostKinds = 16;
    static std::size_t NextIndex();
    [[gnu::noinline]] static WorldCounts& Spare();

    std::array<std::size_t, kMostKinds> counts{};
    static constinit thread_local WorldCounts* current;
};

} // namespace qf
