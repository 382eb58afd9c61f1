// Opens the persistent store on a file of arbitrary bytes, as the game does at start: the store
// must open the file or move it aside and start fresh, never crash nor give up, and keep what it
// could read; a file it opened as it was, once written to, must read back the same after a reopen.
// The files live in memory, read and written through the store's own code and a SQLite file layer
// over memory.

#include "FuzzCheck.h"
#include "MemoryFiles.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <string>

// The C library's own allocator, beneath the sanitizer's.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void __libc_free(void* block);

namespace {

// SQLite's memory, from the C library's allocator directly: SQLite is not instrumented, so the
// sanitizer checks none of its accesses, and its bookkeeping of SQLite's many small allocations was
// a fifth of each input's time. Each block starts with its size, which SQLite asks for.
void* SqliteMalloc(int size) {
    auto* block =
        static_cast<sqlite3_int64*>(__libc_malloc(static_cast<std::size_t>(size) + sizeof(sqlite3_int64)));
    if (block == nullptr) {
        return nullptr;
    }
    *block = size;
    return block + 1;
}

void SqliteFree(void* memory) {
    if (memory != nullptr) {
        __libc_free(static_cast<sqlite3_int64*>(memory) - 1);
    }
}

void* SqliteRealloc(void* memory, int size) {
    auto* block = static_cast<sqlite3_int64*>(__libc_realloc(
        static_cast<sqlite3_int64*>(memory) - 1, static_cast<std::size_t>(size) + sizeof(sqlite3_int64)));
    if (block == nullptr) {
        return nullptr;
    }
    *block = size;
    return block + 1;
}

int SqliteSize(void* memory) {
    return static_cast<int>(*(static_cast<sqlite3_int64*>(memory) - 1));
}

int SqliteRoundup(int size) {
    return (size + 7) & ~7;
}

int SqliteInit(void*) {
    return SQLITE_OK;
}

void SqliteShutdown(void*) {}

qf::MemoryFiles& Files() {
    static qf::MemoryFiles& files = []() -> qf::MemoryFiles& {
        // One thread, and no memory statistics: neither needs SQLite's locks around every allocation.
        sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        static const sqlite3_mem_methods memory = {SqliteMalloc,  SqliteFree, SqliteRealloc,  SqliteSize,
                                                   SqliteRoundup, SqliteInit, SqliteShutdown, nullptr};
        sqlite3_config(SQLITE_CONFIG_MALLOC, &memory);
        qf::Log::SetStandardErrorEnabled(false);
        return qf::MemoryFiles::Instance();
    }();
    return files;
}

// The same float, a NaN included.
bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using qf::FuzzCheck;
    qf::MemoryFiles& files = Files();
    const std::filesystem::path path = "/prefs.sqlite";
    files.Write(path, data, size);
    qf::PrefStore::Origin origin{};
    float timer = 0.0f;
    std::string exit;
    {
        qf::PrefStore store = qf::PrefStore::Open(path, files);
        origin = store.StoreOrigin();
        FuzzCheck(origin == qf::PrefStore::Origin::Opened || origin == qf::PrefStore::Origin::MovedAside);
        // Whatever the file held reads as values of their kinds, or as the defaults.
        (void)store.GetInt("Quillfen_Lifes", 5);
        timer = store.GetFloat("Quillfen_ResetLifeTimer", -1.0f);
        exit = store.GetString("GameExitDateAndTime", "none");
        store.SetInt("Quillfen_Lifes", 3);
        FuzzCheck(store.Save());
    }
    // A file moved aside left a fresh one the store made itself, which the store's tests reopen.
    if (origin == qf::PrefStore::Origin::Opened) {
        qf::PrefStore again = qf::PrefStore::Open(path, files);
        FuzzCheck(again.StoreOrigin() == qf::PrefStore::Origin::Opened);
        FuzzCheck(again.GetInt("Quillfen_Lifes") == 3);
        // What was read before the save is still there.
        FuzzCheck(SameFloat(again.GetFloat("Quillfen_ResetLifeTimer", -1.0f), timer));
        FuzzCheck(again.GetString("GameExitDateAndTime", "none") == exit);
    }
    // Every input starts from no files, and leaves nothing allocated behind.
    files.Clear();
    return 0;
}
