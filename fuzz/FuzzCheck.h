#pragma once
// The one assertion the fuzz programs use: a broken expectation aborts, which libFuzzer reports
// as a finding with the input that caused it.

#include <cstdlib>

namespace qf {

inline void FuzzCheck(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace qf
