/*
 * Plays a list of jobs, either in this process or spread over forked workers, and returns the
 * record lines in job order. Worker w of n takes jobs w, w + n, w + 2n and so on, and sends each
 * line back through its own pipe tagged with its position. The parent files the lines into slots
 * by that position, so arrival order does not matter. After the pipes end and the workers are
 * reaped, Finish turns the slots into the result.
 */
#include "app/sim/RunFanOut.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qf {

namespace {

// Runs the jobs at positions first, first + stride, ... and hands each line to `emit` with its
// position, stopping after a run that broke an invariant. Gives why it could not run, or nothing.
template <typename Emit>
std::string RunShare(const std::vector<RunJob>& jobs, std::size_t first, std::size_t stride, BotKind bot,
                     const LevelRunnerFactory& factory, const std::filesystem::path& assets, Emit&& emit) {
    try {
        // The runner is made here, after any fork, so each worker plays on an instance of its own.
        std::unique_ptr<LevelRunner> runner = factory(assets);
        if (!runner) {
            return "level play is not built yet";
        }
        for (std::size_t i = first; i < jobs.size(); i += stride) {
            RunRecord record = runner->Play(jobs[i].level, jobs[i].seed, bot);
            // Emitted before the violation test, so the offending record is the last line of this
            // share.
            emit(i, ToJsonLine(record));
            if (record.violation) {
                break;
            }
        }
    } catch (const std::exception& error) {
        // A worker must never unwind into the code it was forked from.
        return std::string("a run failed: ") + error.what();
    }
    return {};
}

bool WriteAll(int fd, const std::string& text) {
    // A pipe may accept only part of the text, so the loop resumes at the first unsent byte. An
    // interrupted write is repeated.
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The lines are ours: the only string values before "violation" are bot names.
bool HasViolation(const std::string& line) {
    return line.find("\"violation\":") != std::string::npos;
}

// Cuts the lines at the first violation, which every worker count sees at the same place.
void Finish(FanOutResult& result, std::vector<std::optional<std::string>>& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) {
            // A gap before any violation means a run was lost. An error already recorded explains
            // it better and is kept; the lines ahead of the gap stay in the result either way.
            if (result.error.empty() && result.firstViolation < 0) {
                result.error = "run " + std::to_string(i) + " gave no record";
            }
            return;
        }
        result.lines.push_back(std::move(*slots[i]));
        if (HasViolation(result.lines.back())) {
            result.firstViolation = static_cast<int>(i);
            return;
        }
    }
}

} // namespace

FanOutResult RunJobs(const std::vector<RunJob>& jobs, int workers, BotKind bot,
                     const LevelRunnerFactory& factory, const std::filesystem::path& assets,
                     const RunProgress& progress) {
    FanOutResult result;
    std::vector<std::optional<std::string>> slots(jobs.size());
    std::size_t done = 0;
    // Runs only in the parent, in order of arrival, so `progress` may keep state there. The count
    // can end below the total when a violation stops a share early.
    auto arrived = [&](std::size_t i, std::string line) {
        slots[i] = std::move(line);
        ++done;
        if (progress) {
            progress(done, jobs.size());
        }
    };
    // No more workers than jobs, and at least one: 8 workers for 3 jobs become 3, and an empty job
    // list gives 1, which takes the path without forking.
    const std::size_t count = std::max<std::size_t>(
        1, std::min<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), jobs.size()));
    if (count == 1) {
        result.error = RunShare(jobs, 0, 1, bot, factory, assets, arrived);
        Finish(result, slots);
        return result;
    }

    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    // Entries keep pid and fd at -1 until their worker has started. If starting one fails, the
    // loops below skip the unset entries but still drain and reap the workers already running.
    std::vector<Worker> children(count);
    for (std::size_t w = 0; w < count; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            result.error = std::string("cannot make a pipe: ") + std::strerror(errno);
            break;
        }
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // The fork copied the parent's read ends of the earlier pipes. Held open here, they
            // would keep those pipes looking read even after the parent had gone.
            for (std::size_t other = 0; other < w; ++other) {
                ::close(children[other].fd);
            }
            // Each line travels as "<position> <json>\n"; a failure as "! <reason>\n".
            std::string error =
                RunShare(jobs, w, count, bot, factory, assets, [&](std::size_t i, const std::string& line) {
                    if (!WriteAll(fds[1], std::to_string(i) + " " + line + "\n")) {
                        ::_exit(1);
                    }
                });
            // The reason is sent before the exit, so the parent reads it ahead of the status 1 and
            // reports it instead of the bare status. Leaving through _exit skips the exit handlers
            // and stream flushing inherited from the parent.
            if (!error.empty()) {
                WriteAll(fds[1], "! " + error + "\n");
            }
            ::close(fds[1]);
            ::_exit(error.empty() ? 0 : 1);
        }
        ::close(fds[1]);
        // The parent's write end is closed by now. Kept open, it would prevent end of file on this
        // pipe and be inherited by the next workers.
        if (pid < 0) {
            ::close(fds[0]);
            result.error = std::string("cannot start a worker: ") + std::strerror(errno);
            break;
        }
        children[w] = {pid, fds[0], {}};
    }

    // Read every pipe as it fills, so no worker blocks on a full pipe while another is read.
    std::vector<pollfd> polled;
    for (const Worker& child : children) {
        if (child.fd >= 0) {
            polled.push_back({child.fd, POLLIN, 0});
        }
    }
    while (!polled.empty()) {
        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (std::size_t p = 0; p < polled.size();) {
            if (polled[p].revents == 0) {
                ++p;
                continue;
            }
            Worker* child = nullptr;
            // Matched by descriptor, because `polled` shrinks as pipes end and its positions stop
            // agreeing with `children`.
            for (Worker& c : children) {
                child = c.fd == polled[p].fd ? &c : child;
            }
            char buffer[65536];
            ssize_t n = ::read(polled[p].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // End of file or a read error retires this pipe. Erasing moves the next entry into
            // position p, so p is not advanced.
            if (n <= 0) {
                ::close(polled[p].fd);
                polled.erase(polled.begin() + static_cast<std::ptrdiff_t>(p));
                continue;
            }
            child->pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t end;
            // A read can end in the middle of a line. From "5 {...}\n8 {" the line for job 5 is
            // filed and "8 {" waits for the next read; a tail that never gets its newline is never
            // filed.
            while ((end = child->pending.find('\n')) != std::string::npos) {
                std::string line = child->pending.substr(0, end);
                child->pending.erase(0, end + 1);
                std::size_t space = line.find(' ');
                if (line.rfind("! ", 0) == 0) {
                    if (result.error.empty()) {
                        result.error = line.substr(2);
                    }
                } else if (space != std::string::npos) {
                    // Only the first space separates position from record, so spaces inside the
                    // JSON survive.
                    std::size_t i = std::stoul(line.substr(0, space));
                    if (i < slots.size()) {
                        arrived(i, line.substr(space + 1));
                    }
                }
            }
            ++p;
        }
    }
    // Waiting comes after reading, since a worker blocked on a full pipe would never exit.
    for (std::size_t w = 0; w < children.size(); ++w) {
        if (children[w].pid <= 0) {
            continue;
        }
        int status = 0;
        while (::waitpid(children[w].pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Used only when no reason is recorded yet, for instance when a signal killed a worker
        // before it could send one. A violation alone ends a worker with status 0 and is no error
        // here.
        if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && result.error.empty()) {
            result.error = "worker " + std::to_string(w) + " ended with " +
                           (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                : "status " + std::to_string(WEXITSTATUS(status)));
        }
    }
    Finish(result, slots);
    return result;
}

} // namespace qf
