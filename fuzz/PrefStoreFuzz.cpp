// Opens the persistent store on a file of arbitrary bytes, as the game does at start: the store
// must open the file or move it aside and start fresh, never crash nor give up, and what is then
// written must be read back after a reopen.

#include "FuzzCheck.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

// A folder of this process's own, in memory where the system has one, emptied after every input.
// Nothing else opens its files, so SQLite's exclusive-locking variant of the file layer serves: it
// keeps the write-ahead log's index in memory instead of a shared file, which is most of the cost
// of an open.
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        if (sqlite3_vfs* exclusive = sqlite3_vfs_find("unix-excl")) {
            sqlite3_vfs_register(exclusive, /*makeDflt=*/1);
        }
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        auto made = base / ("quillfen-prefstore-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        qf::Log::SetStandardErrorEnabled(false);
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using qf::FuzzCheck;
    const std::filesystem::path folder = Folder();
    const std::filesystem::path path = folder / "prefs.sqlite";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        qf::PrefStore store = qf::PrefStore::Open(path);
        auto origin = store.StoreOrigin();
        FuzzCheck(origin == qf::PrefStore::Origin::Opened || origin == qf::PrefStore::Origin::MovedAside);
        // Whatever the file held reads as values of their kinds, or as the defaults.
        (void)store.GetInt("Quillfen_Lifes", 5);
        (void)store.GetFloat("Quillfen_ResetLifeTimer", 0.0f);
        (void)store.GetString("GameExitDateAndTime", "");
        store.SetInt("Quillfen_Lifes", 3);
        FuzzCheck(store.Save());
    }
    {
        qf::PrefStore again = qf::PrefStore::Open(path);
        FuzzCheck(again.StoreOrigin() == qf::PrefStore::Origin::Opened);
        FuzzCheck(again.GetInt("Quillfen_Lifes") == 3);
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
    return 0;
}
