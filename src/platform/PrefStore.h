#pragma once
// The persistent key-value store: int, float and string values by key. A key holds one value of one
// kind; writing replaces value and kind, and reading a key that holds another kind (or nothing)
// gives the reader's default. Every key is held in memory, so reads never touch the disk; writes
// and deletes wait until Save(), which commits all of them in one transaction. Returned strings are
// copies owned by the caller.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace qf {

// The file operations the store makes beside SQLite's own: the system's by default. Another set
// keeps its files elsewhere (in memory, say) and names the SQLite file layer ("VFS") registered to
// read and write those same files.
class PrefStoreFiles {
public:
    virtual ~PrefStoreFiles() = default;
    // The name the matching SQLite file layer is registered under; nullptr for SQLite's default.
    virtual const char* SqliteVfs() const = 0;
    // The size of the regular file at `path`, or nothing when there is none.
    virtual std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path) const = 0;
    virtual bool Exists(const std::filesystem::path& path) const = 0;
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual void Remove(const std::filesystem::path& path) = 0;

    // The system's files, through SQLite's default file layer.
    static PrefStoreFiles& System();
};

class PrefStore {
public:
    // How the store came to be, for the start-up report and for tests.
    enum class Origin {
        InMemory,    // no file at all; Save() only clears the pending list
        Opened,      // the file was opened (or created) and read
        MovedAside,  // the file was unreadable, was renamed aside, and a fresh one was started
        ReadOnly,    // the file was read but cannot be written (a read-only folder, a full disk);
                     // values live on in memory and Save() fails without a word
        Unavailable, // the file could not be used at all; values live only in memory and Save() fails
    };

    // A store with no file (tests).
    static PrefStore InMemory();
    // The store file at `path`, created when missing. An unreadable or damaged file is renamed to
    // "<path>.corrupt-YYYYMMDD-HHMMSS" (kept for inspection) and the store starts empty; one log line
    // says so. A sound file that cannot be opened for writing is read as it is (ReadOnly), and one
    // log line says progress will not be kept; an empty file starts empty, with one line. Opening
    // never fails: the worst case is an Unavailable store that holds defaults.
    static PrefStore Open(const std::filesystem::path& path);
    // The same, with the file at `path` in `files` (which must outlive the store).
    static PrefStore Open(const std::filesystem::path& path, PrefStoreFiles& files);
    // The store file in the data folder ("prefs.sqlite" in DataFolder()).
    static PrefStore OpenDefault();
    static std::filesystem::path DefaultPath();

    // Runs SQLite's integrity check on a store file without opening it as a store (tools). Gives
    // "ok" when the file is sound, otherwise the reason.
    static std::string CheckIntegrity(const std::filesystem::path& path);

    PrefStore(PrefStore&& other) noexcept;
    PrefStore& operator=(PrefStore&& other) noexcept;
    ~PrefStore();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    // A number that changes with every write and delete, and that no other store's state shares
    // (a moved store takes it along): a reader that keeps what it read reads again only when it
    // moved on, for the same stamp means the same values.
    std::uint64_t Stamp() const { return stamp.value; }

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every pending write and delete in one transaction. Returns whether they reached the
    // disk (an in-memory store returns true). On failure one line is logged and the pending writes
    // are kept for the next Save, so nothing is lost.
    bool Save();

    // Runs after every Save that wrote pending changes to the file: a page in a browser copies the
    // file on to the browser's own storage there, so that a closed tab keeps what was saved.
    void SetSavedHook(std::function<void()> hook) { savedHook = std::move(hook); }

    // Whether writes are waiting for a Save.
    bool HasPendingWrites() const { return deleteAllPending || !pending.empty(); }
    Origin StoreOrigin() const { return origin; }
    const std::filesystem::path& Path() const { return path; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Connection;
    // Taken from one counter for all stores; the store moved from takes a new one.
    struct ChangeStamp {
        std::uint64_t value = Next();
        ChangeStamp() = default;
        ChangeStamp(ChangeStamp&& other) noexcept : value(std::exchange(other.value, Next())) {}
        ChangeStamp& operator=(ChangeStamp&& other) noexcept {
            value = std::exchange(other.value, Next());
            return *this;
        }
        void Renew() { value = Next(); }
        static std::uint64_t Next();
    };

    PrefStore();
    void Write(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values;
    // Writes waiting for Save, by key; an empty optional is a delete. A DeleteAll clears the
    // table first, then these apply on top.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool deleteAllPending = false;
    std::filesystem::path path;
    Origin origin = Origin::InMemory;
    std::unique_ptr<Connection> connection;
    std::function<void()> savedHook;
    ChangeStamp stamp;
};

} // namespace qf
