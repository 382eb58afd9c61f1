#pragma once
// What the crash tests share: their command line (how many kills, the seed of their timing, the
// longest wait before a kill, whether to keep the store files for a look afterwards) and the writer
// they start in a child process to kill.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace qf {

struct KillTestOptions {
    int kills = 0;
    std::uint64_t seed = 1;
    int maxDelayUs = 0;
    bool keep = false;
};

// A non-negative decimal number, or the program ends with a line saying what was wrong (exit 2).
inline std::int64_t ParseKillTestNumber(const char* text, const char* flag) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0) {
        std::fprintf(stderr, "%s needs a non-negative number, got \"%s\"\n", flag, text);
        std::exit(2);
    }
    return value;
}

// Reads the options over `options` (which holds the program's defaults); false, after the usage
// line, on anything else.
inline bool ParseKillTestOptions(int argc, char** argv, KillTestOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--keep") {
            options.keep = true;
        } else if (i + 1 < argc && flag == "--kills") {
            options.kills = static_cast<int>(ParseKillTestNumber(argv[++i], "--kills"));
        } else if (i + 1 < argc && flag == "--seed") {
            options.seed = static_cast<std::uint64_t>(ParseKillTestNumber(argv[++i], "--seed"));
        } else if (i + 1 < argc && flag == "--max-delay-us") {
            options.maxDelayUs = static_cast<int>(ParseKillTestNumber(argv[++i], "--max-delay-us"));
        } else {
            std::fprintf(stderr, "usage: %s [--kills N] [--seed S] [--max-delay-us U] [--keep]\n", argv[0]);
            return false;
        }
    }
    return true;
}

// A writer running in a child process, and the read end of the pipe it reports on.
struct KilledWriter {
    pid_t child = -1;
    int reports = -1;
};

// Forks a child that runs `writer(fd)` with the write end of a pipe (the writer never returns; it is
// killed); the program ends with a line saying why when the pipe or the fork fails (exit 2).
template <class Writer>
KilledWriter StartWriter(Writer writer) {
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (child == 0) {
        ::close(fds[0]);
        writer(fds[1]);
    }
    ::close(fds[1]);
    return {child, fds[0]};
}

} // namespace qf
