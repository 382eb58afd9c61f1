/*
 * Picks the folder for the player's files and replaces whole files through a temporary one.
 * DataFolder looks at the override first, then the environment, on every call, so a change to
 * either shows at the next call. WriteTextFile depends on a strict order: write, flush, close,
 * rename, then flush the folder.
 */
#include "platform/Paths.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace qf {

namespace {

std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

// A variable that is set but empty counts as unset, so the search moves on to the next one.
std::filesystem::path FromEnvironment() {
    const char* own = std::getenv("QUILLFEN_DATA_DIR");
    if (own != nullptr && *own != '\0') {
        return own;
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "quillfen";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "quillfen";
    }
    // No home at all (a bare service account): keep the files beside the working folder.
    return std::filesystem::path(".quillfen");
}

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    // write() may take only part of the text: if 4 of 10 bytes go out, the next round starts at
    // byte 4 with 6 left. An interrupted call is repeated from the same place.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a finished rename durable: the folder entry itself has to reach the disk too.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent, which stands for the working folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::filesystem::path DataFolder() {
    std::filesystem::path folder = Override().empty() ? FromEnvironment() : Override();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            // DataFolder can be called often, so the flag keeps a lasting failure from filling the
            // log.
            static bool told = false;
            if (!told) {
                told = true;
                Log::Write("Data folder " + folder.string() + " could not be created: " + error.message());
            }
        }
    }
    return folder;
}

void SetDataFolderOverride(std::filesystem::path folder) {
    Override() = std::move(folder);
}

bool WriteTextFile(const std::filesystem::path& path, std::string_view text) {
    if (path.empty() || !path.has_filename()) {
        return false;
    }
    std::error_code error;
    std::filesystem::path parent = path.parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
        if (error) {
            return false;
        }
    }
    // The temporary name carries the process id so two processes never share one.
    std::filesystem::path temporary = path;
    // The suffix is added to the full path, so the temporary file lies in the same folder and the
    // rename stays within one file system.
    temporary += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close() comes first in the expression so that the descriptor is released even when the write
    // failed; its own failure also stops the rename.
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(parent);
    return true;
}

} // namespace qf
