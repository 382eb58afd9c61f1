/*
 * Points the standard error descriptor at /dev/null and keeps a duplicate of the old one, which
 * the destructor puts back.
 */
#include "platform/sdl/QuietStandardError.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qf {

QuietStandardError::QuietStandardError() {
    // Text still buffered goes out first, or it would be dropped.
    std::fflush(stderr);
    int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
        return;
    }
    saved = ::dup(STDERR_FILENO);
    if (saved >= 0 && ::dup2(nowhere, STDERR_FILENO) < 0) {
        ::close(saved);
        saved = -1;
    }
    ::close(nowhere);
}

QuietStandardError::~QuietStandardError() {
    if (saved < 0) {
        return;
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
}

} // namespace qf
