#pragma once
// A piece's flag that the turn asks of every piece ("is any piece still falling?"). It keeps a count,
// per world, of the flags of its kind that are set on pieces not yet freed: when that count is zero
// no piece of the world has the flag, which answers the question without a walk. Any other count
// still needs the walk, since it may be a piece destroyed but not freed.

#include "platform/WorldCounts.h"

#include <cstddef>

namespace qf {

template <class Kind>
class CountedFlag {
public:
    CountedFlag() = default;
    CountedFlag(const CountedFlag&) = delete;
    CountedFlag& operator=(const CountedFlag&) = delete;
    ~CountedFlag() {
        if (set) {
            --*count;
        }
    }

    CountedFlag& operator=(bool value) {
        if (value != set) {
            set = value;
            if (value) {
                count = &WorldCounts::Of<CountedFlag>();
                ++*count;
            } else {
                --*count;
            }
        }
        return *this;
    }
    operator bool() const { return set; }

    // The flags of this kind set now in the world in use.
    static std::size_t SetCount() { return WorldCounts::Of<CountedFlag>(); }

private:
    bool set = false;
    std::size_t* count = nullptr; // the world's count it was counted into, while set
};

} // namespace qf
