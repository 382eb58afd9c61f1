#pragma once
// Files kept in this process's memory, for the store's fuzzer: a SQLite file layer over them
// (with the shared memory the write-ahead log needs) and the store's own file operations on the
// same files, so that no input costs a system call. One thread only.

#include "platform/PrefStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {

class MemoryFiles final : public PrefStoreFiles {
public:
    // One file: its bytes and, for a database in write-ahead mode, the log index's shared regions.
    struct Entry {
        std::vector<unsigned char> bytes;
        std::vector<std::unique_ptr<unsigned char[]>> regions;
    };

    // The one set of files, registered with SQLite under SqliteVfs() on first use.
    static MemoryFiles& Instance();

    const char* SqliteVfs() const override;
    std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path) const override;
    bool Exists(const std::filesystem::path& path) const override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Remove(const std::filesystem::path& path) override;

    // Makes the file at `path` hold `size` bytes from `data`.
    void Write(const std::filesystem::path& path, const unsigned char* data, std::size_t size);
    // Forgets every file.
    void Clear() { entries.clear(); }

    // For the file layer: the entry at `name`, made when `create` is set.
    std::shared_ptr<Entry> Find(const std::string& name, bool create);
    void Delete(const std::string& name) { entries.erase(name); }

private:
    MemoryFiles();

    // An open file keeps its entry even once deleted, as on a real file system.
    std::map<std::string, std::shared_ptr<Entry>> entries;
};

} // namespace qf
