#pragma once
// A piece's flag that the turn asks of every piece ("is any piece still falling?"). It keeps a count,
// over the whole process, of the flags of its kind that are set on pieces not yet freed: when that
// count is zero no piece anywhere has the flag, which answers the question without a walk. Any other
// count still needs the walk, since it may be another world's piece or one destroyed but not freed.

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
            --setCount;
        }
    }

    CountedFlag& operator=(bool value) {
        if (value != set) {
            set = value;
            if (value) {
                ++setCount;
            } else {
                --setCount;
            }
        }
        return *this;
    }
    operator bool() const { return set; }

    // The flags of this kind set now, across every world of the process.
    static std::size_t SetCount() { return setCount; }

private:
    bool set = false;
    static inline std::size_t setCount = 0;
};

} // namespace qf
