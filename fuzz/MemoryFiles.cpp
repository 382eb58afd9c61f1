/*
 * Serves SQLite and the store's own file operations from one map of path to entry, so both see the
 * same bytes. SQLite opens a name through OpenNamed, which finds or makes the entry and builds an
 * OpenFile in memory SQLite supplies; later calls get that object back and work on its entry until
 * Close destroys it. Locks and syncs do no work, and time, sleep and randomness are passed to the
 * default file layer. Instance must run before a database is opened under this layer's name, since
 * its first call does the registering.
 */
#include "MemoryFiles.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <sqlite3.h>

namespace qf {

namespace {

constexpr const char* kVfsName = "quillfen-memory";

// What SQLite holds for one open file.
struct OpenFile {
    // Must stay first: SQLite finds its method table here, and Of casts the same address back to
    // OpenFile.
    sqlite3_file base;
    std::shared_ptr<MemoryFiles::Entry> entry;
    bool deleteOnClose = false;
    // Empty for an unnamed file, which was never in the map, so Close has nothing to delete.
    std::string name;
};

OpenFile& Of(sqlite3_file* file) {
    return *reinterpret_cast<OpenFile*>(file);
}

int Close(sqlite3_file* file) {
    OpenFile& open = Of(file);
    if (open.deleteOnClose && !open.name.empty()) {
        MemoryFiles::Instance().Delete(open.name);
    }
    // SQLite owns this memory, so only the destructor runs; it drops the hold on the entry.
    open.~OpenFile();
    return SQLITE_OK;
}

// With 100 bytes held, a read of 50 at offset 80 copies 20, zeroes the other 30 and reports a
// short read.
int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    const std::vector<unsigned char>& bytes = Of(file).entry->bytes;
    const auto from = static_cast<std::size_t>(offset);
    const auto wanted = static_cast<std::size_t>(amount);
    // Comparing first keeps the unsigned subtraction from wrapping when the offset lies past the
    // end.
    const std::size_t got = from < bytes.size() ? std::min(wanted, bytes.size() - from) : 0;
    if (got > 0) {
        std::memcpy(out, bytes.data() + from, got);
    }
    if (got < wanted) {
        // SQLite expects the part past the end zeroed on a short read.
        std::memset(static_cast<unsigned char*>(out) + got, 0, wanted - got);
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}

int Write(sqlite3_file* file, const void* in, int amount, sqlite3_int64 offset) {
    std::vector<unsigned char>& bytes = Of(file).entry->bytes;
    const auto from = static_cast<std::size_t>(offset);
    const auto size = static_cast<std::size_t>(amount);
    if (bytes.size() < from + size) {
        // Growing fills any gap with zeros: writing 4 bytes at offset 20 of a 10-byte file gives
        // 24 bytes, with 10 to 19 zero.
        bytes.resize(from + size);
    }
    std::memcpy(bytes.data() + from, in, size);
    return SQLITE_OK;
}

// Only shrinks; a size at or beyond the current end changes nothing.
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    std::vector<unsigned char>& bytes = Of(file).entry->bytes;
    if (static_cast<std::size_t>(size) < bytes.size()) {
        bytes.resize(static_cast<std::size_t>(size));
    }
    return SQLITE_OK;
}

int Sync(sqlite3_file*, int) {
    return SQLITE_OK;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    *size = static_cast<sqlite3_int64>(Of(file).entry->bytes.size());
    return SQLITE_OK;
}

// One connection at a time uses the files, so every lock is granted.
int Lock(sqlite3_file*, int) {
    return SQLITE_OK;
}

int CheckReservedLock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

// The not-found code tells SQLite that the request is not handled here, so it falls back to its
// own behaviour.
int FileControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}

int SectorSize(sqlite3_file*) {
    return 4096;
}

int DeviceCharacteristics(sqlite3_file*) {
    return SQLITE_IOCAP_POWERSAFE_OVERWRITE;
}

// Without extend, a missing region is a null pointer with an OK result, not an error. With it,
// asking for region 2 when only region 0 exists adds both 1 and 2.
int ShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** out) {
    auto& regions = Of(file).entry->regions;
    const auto index = static_cast<std::size_t>(region);
    if (index >= regions.size()) {
        if (extend == 0) {
            *out = nullptr;
            return SQLITE_OK;
        }
        while (regions.size() <= index) {
            // Each region is its own zeroed allocation, so growing the list never moves addresses
            // SQLite already holds.
            regions.push_back(std::make_unique<unsigned char[]>(static_cast<std::size_t>(regionSize)));
        }
    }
    *out = regions[index].get();
    return SQLITE_OK;
}

int ShmLock(sqlite3_file*, int, int, int) {
    return SQLITE_OK;
}

void ShmBarrier(sqlite3_file*) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

// Unless deletion is asked for, the regions stay with the entry for the next connection.
int ShmUnmap(sqlite3_file* file, int deleteRegions) {
    if (deleteRegions != 0) {
        Of(file).entry->regions.clear();
    }
    return SQLITE_OK;
}

// Version 2 covers the shared-memory methods; the two null slots belong to version 3. Lock fills
// both the lock and unlock slots.
const sqlite3_io_methods kMethods = {
    /*iVersion=*/2,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Lock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    nullptr,
    nullptr,
};

int OpenNamed(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    std::shared_ptr<MemoryFiles::Entry> entry =
        name != nullptr ? MemoryFiles::Instance().Find(name, (flags & SQLITE_OPEN_CREATE) != 0)
                        : std::make_shared<MemoryFiles::Entry>();
    if (entry == nullptr) {
        // A null method table tells SQLite there is nothing to close after the failed open.
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    auto* open = new (file) OpenFile{
        {&kMethods}, std::move(entry), (flags & SQLITE_OPEN_DELETEONCLOSE) != 0, name != nullptr ? name : ""};
    (void)open;
    if (outFlags != nullptr) {
        *outFlags = flags;
    }
    return SQLITE_OK;
}

int DeleteFile(sqlite3_vfs*, const char* name, int) {
    MemoryFiles::Instance().Delete(name);
    return SQLITE_OK;
}

// As the system's file layer answers: an empty file does not count as there.
int AccessFile(sqlite3_vfs*, const char* name, int, int* result) {
    // Passing false keeps the question itself from creating the file.
    std::shared_ptr<MemoryFiles::Entry> entry = MemoryFiles::Instance().Find(name, false);
    *result = entry != nullptr && !entry->bytes.empty() ? 1 : 0;
    return SQLITE_OK;
}

// The name is kept as given, so SQLite's names match the path strings the store uses as keys.
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    sqlite3_snprintf(size, out, "%s", name);
    return SQLITE_OK;
}

// Finds the default layer. This one is registered as non-default; otherwise the forwarding calls
// below would call themselves.
sqlite3_vfs* System() {
    return sqlite3_vfs_find(nullptr);
}

int Randomness(sqlite3_vfs*, int size, char* out) {
    return System()->xRandomness(System(), size, out);
}

int Sleep(sqlite3_vfs*, int microseconds) {
    return System()->xSleep(System(), microseconds);
}

int CurrentTime(sqlite3_vfs*, double* now) {
    return System()->xCurrentTime(System(), now);
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return System()->xCurrentTimeInt64(System(), now);
}

int GetLastError(sqlite3_vfs*, int, char*) {
    return 0;
}

} // namespace

MemoryFiles::MemoryFiles() {
    // Static because SQLite keeps the pointer after registration. The OpenFile size tells it how
    // much memory to reserve per open file.
    static sqlite3_vfs vfs = {
        /*iVersion=*/2,
        static_cast<int>(sizeof(OpenFile)),
        /*mxPathname=*/1024,
        nullptr,
        kVfsName,
        nullptr,
        OpenNamed,
        DeleteFile,
        AccessFile,
        FullPathname,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        Randomness,
        Sleep,
        CurrentTime,
        GetLastError,
        CurrentTimeInt64,
        nullptr,
        nullptr,
        nullptr,
    };
    sqlite3_vfs_register(&vfs, /*makeDflt=*/0);
}

MemoryFiles& MemoryFiles::Instance() {
    static MemoryFiles files;
    return files;
}

const char* MemoryFiles::SqliteVfs() const {
    return kVfsName;
}

// An empty file gives 0 and a missing one no value, whereas AccessFile treats both as absent.
std::optional<std::uintmax_t> MemoryFiles::RegularFileSize(const std::filesystem::path& path) const {
    auto found = entries.find(path.string());
    if (found == entries.end()) {
        return std::nullopt;
    }
    return found->second->bytes.size();
}

bool MemoryFiles::Exists(const std::filesystem::path& path) const {
    return entries.count(path.string()) != 0;
}

bool MemoryFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    auto found = entries.find(from.string());
    if (found == entries.end()) {
        return false;
    }
    std::shared_ptr<Entry> entry = std::move(found->second);
    // Erasing before inserting keeps the file when both paths are equal. An entry already at the
    // target is replaced.
    entries.erase(found);
    entries[to.string()] = std::move(entry);
    return true;
}

void MemoryFiles::Remove(const std::filesystem::path& path) {
    entries.erase(path.string());
}

void MemoryFiles::Write(const std::filesystem::path& path, const unsigned char* data, std::size_t size) {
    // Refills the existing entry rather than swapping it, so an open handle sees the new bytes.
    Find(path.string(), true)->bytes.assign(data, data + size);
}

std::shared_ptr<MemoryFiles::Entry> MemoryFiles::Find(const std::string& name, bool create) {
    auto found = entries.find(name);
    if (found != entries.end()) {
        return found->second;
    }
    if (!create) {
        return nullptr;
    }
    return entries[name] = std::make_shared<Entry>();
}

} // namespace qf
