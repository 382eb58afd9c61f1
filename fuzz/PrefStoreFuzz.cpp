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
extern "C" void __libc_free(void* block);

namespace {

// SQLite's memory. SQLite is not instrumented, so the sanitizer checks none of its accesses, and
// this build of it has no lookaside allocator of its own: every statement makes hundreds of small
// allocations, whose bookkeeping in the sanitizer was a fifth of each input's time. Blocks come
// from the C library's allocator and go back to free lists by size, 16 bytes a step, for the next
// input; each starts with its size, which SQLite asks for.
constexpr std::size_t kStep = 16;
constexpr std::size_t kListedBytes = 8192;

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* freeLists[kListedBytes / kStep + 1] = {};

std::size_t Rounded(std::size_t size) {
    return (size + kStep - 1) / kStep * kStep;
}

void* SqliteMalloc(int requested) {
    const std::size_t size = Rounded(static_cast<std::size_t>(requested));
    void* block = nullptr;
    if (size <= kListedBytes && freeLists[size / kStep] != nullptr) {
        FreeBlock* taken = freeLists[size / kStep];
        freeLists[size / kStep] = taken->next;
        block = taken;
    } else {
        block = __libc_malloc(size + kStep);
        if (block == nullptr) {
            return nullptr;
        }
    }
    *static_cast<std::size_t*>(block) = size;
    return static_cast<unsigned char*>(block) + kStep;
}

void SqliteFree(void* memory) {
    if (memory == nullptr) {
        return;
    }
    void* block = static_cast<unsigned char*>(memory) - kStep;
    const std::size_t size = *static_cast<std::size_t*>(block);
    if (size <= kListedBytes) {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = freeLists[size / kStep];
        freeLists[size / kStep] = freed;
    } else {
        __libc_free(block);
    }
}

int SqliteSize(void* memory) {
    return static_cast<int>(*reinterpret_cast<std::size_t*>(static_cast<unsigned char*>(memory) - kStep));
}

void* SqliteRealloc(void* memory, int size) {
    if (static_cast<std::size_t>(size) <= static_cast<std::size_t>(SqliteSize(memory))) {
        return memory;
    }
    void* grown = SqliteMalloc(size);
    if (grown != nullptr) {
        std::memcpy(grown, memory, static_cast<std::size_t>(SqliteSize(memory)));
        SqliteFree(memory);
    }
    return grown;
}

int SqliteRoundup(int size) {
    return static_cast<int>(Rounded(static_cast<std::size_t>(size)));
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
