/*
 * Vets a web address, spawns xdg-open on it and leaves a detached thread to collect the child's
 * exit status.
 */
#include "platform/sdl/SystemBrowser.h"

#include "platform/HttpClient.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace qf {

bool OpenInSystemBrowser(const std::string& url) {
    if (!IsSafeWebAddress(url)) {
        Log::Write("Not opened in the browser: not a plain http or https address.");
        return false;
    }
    // argv takes writable char pointers, so both strings are local copies.
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    // The error number comes back as the result, not through errno.
    int failed = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::Write(std::string("The browser could not be started: ") + std::strerror(failed));
        return false;
    }
    // Reaped off the main loop, so the game never waits for the browser.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace qf
