#include "platform/PrefStore.h"

#include "platform/CalendarClock.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <atomic>
#include <cstdio>
#include <limits>
#include <sqlite3.h>
#include <string_view>
#include <system_error>
#include <utility>

namespace qf {

namespace {

// These numbers are written to the kind column, so changing one would make existing rows read as
// another kind.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// A busy file (another copy of the game holding the write lock) should not stall a frame for long;
// the pending writes simply wait for the next Save.
constexpr int busyTimeoutMs = 100;

// Why opening stopped: a failure of the file's surroundings (permissions, a full disk, another
// process holding it, memory) leaves the file alone, since its contents may be perfectly fine; any
// other failure comes from what the file holds (not a database, damaged pages, a format or schema
// this SQLite cannot read), and such a file is moved aside and replaced.
enum class OpenFailure { None, Damaged, Failed };

OpenFailure Classify(int code) {
    switch (code & 0xff) {
    case SQLITE_PERM:
    case SQLITE_ABORT:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_AUTH:
        return OpenFailure::Failed;
    default:
        return OpenFailure::Damaged;
    }
}

// Runs statements that return no rows the caller needs.
int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string Message(sqlite3* db) {
    // SQLite leaves the handle null when it can't allocate the connection, so there is no object
    // to ask for a message.
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

// "ok", or the first problem SQLite reports.
std::string RunIntegrityCheck(sqlite3* db, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        return Message(db);
    }
    std::string result;
    // Steps to the end even though just the first row is kept, because the last code tells whether
    // the check itself ran through. Two separate results come back: `code` says whether the check
    // ran, the text what it found.
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        if (result.empty()) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
    }
    if (code != SQLITE_DONE) {
        result = Message(db);
    } else {
        // Callers compare with SQLITE_OK, so a normal end is turned into that.
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return result;
}

// The prefs table as the store makes it, and as SQLite then keeps its text.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                                     "kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr std::string_view kTableAsKept =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
    "NULL, value) WITHOUT ROWID";

// Whether the table named prefs is exactly the store's, with nothing else made on it. `code` is set
// when the schema could not be read.
bool OnlyOurTable(sqlite3* db, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE tbl_name = 'prefs' COLLATE NOCASE", -1,
                              &statement, nullptr);
    if (code != SQLITE_OK) {
        return false;
    }
    int rows = 0;
    bool ours = true;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        ours = ours && ++rows == 1 && text != nullptr &&
               std::string_view(reinterpret_cast<const char*>(text)) == kTableAsKept;
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
        return false;
    }
    code = SQLITE_OK;
    return ours && rows == 1;
}

// Whether the file's header names a write format this SQLite does not know (byte 18 above 2, the
// write-ahead one): SQLite then reads the file but refuses every write to it.
bool UnknownWriteFormat(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || file == nullptr ||
        file->pMethods == nullptr) {
        return false;
    }
    unsigned char header[19] = {};
    return file->pMethods->xRead(file, header, sizeof header, 0) == SQLITE_OK && header[18] > 2;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    // += extends the file name itself, where / would add a new path component.
    result += suffix;
    return result;
}

// One open database with the two statements every save uses.
struct Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    // Also runs after an opening that stopped halfway: the SQLite calls accept null pointers, so
    // members not yet set are harmless. Copying is deleted because two owners would release the
    // same handles twice.
    ~Database() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_close_v2(db);
    }
};

using ValueMap = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

struct OpenAttempt {
    OpenFailure failure = OpenFailure::None;
    std::string reason;
};

// How a file is opened: for reading and writing (created when missing), for reading only, or
// for reading only as a file nothing else will change, which needs neither the write-ahead log
// nor its index beside it (a folder that takes no new files cannot hold them).
enum class Access { ReadWrite, ReadOnly, Immutable };

// A URI for `path`, with the characters a URI gives a meaning to escaped.
std::string FileUri(const std::filesystem::path& path, Access access) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + (access == Access::Immutable ? "?immutable=1" : "?mode=ro");
}

// Opens the file at `path`, checks it and its table (unless the store has just made it, when it
// holds nothing but the store's own table) and reads every row into `values`.
OpenAttempt TryOpen(const std::filesystem::path& path, const char* vfs, Database& connection,
                    ValueMap& values, Access access = Access::ReadWrite, bool madeByStore = false) {
    OpenAttempt attempt;
    const bool writable = access == Access::ReadWrite;
    auto fail = [&](OpenFailure failure, int code) {
        attempt.failure = failure;
        attempt.reason = Message(connection.db) + " (code " + std::to_string(code) + ")";
        // A file that refuses writes for its format, not for its surroundings, is damaged.
        if (writable && (code & 0xff) == SQLITE_READONLY && UnknownWriteFormat(connection.db)) {
            attempt.failure = OpenFailure::Damaged;
            attempt.reason = "a file format this SQLite cannot write";
        }
        return attempt;
    };
    int code = writable ? sqlite3_open_v2(path.c_str(), &connection.db,
                                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs)
                        : sqlite3_open_v2(FileUri(path, access).c_str(), &connection.db,
                                          SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
    if (code != SQLITE_OK) {
        return fail(Classify(code), code);
    }
    sqlite3_busy_timeout(connection.db, busyTimeoutMs);
    // journal_mode is the first statement to read the file, so a file that is not a database fails here.
    if (writable && ((code = Exec(connection.db, "PRAGMA journal_mode=WAL")) != SQLITE_OK ||
                     (code = Exec(connection.db, "PRAGMA synchronous=FULL")) != SQLITE_OK)) {
        return fail(Classify(code), code);
    }
    std::string integrity = madeByStore ? "ok" : RunIntegrityCheck(connection.db, code);
    if (code != SQLITE_OK) {
        return fail(Classify(code), code);
    }
    if (integrity != "ok") {
        attempt.failure = OpenFailure::Damaged;
        // The report can run to many lines; the log keeps one line per event.
        for (char& c : integrity) {
            c = c == '\n' ? ' ' : c;
        }
        attempt.reason = "integrity check: " + integrity.substr(0, 160);
        return attempt;
    }
    if (!writable) {
        // A file read as it is may not have the table yet: then it holds nothing.
        sqlite3_stmt* probe = nullptr;
        code = sqlite3_prepare_v2(connection.db, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'", -1,
                                  &probe, nullptr);
        bool hasTable = code == SQLITE_OK && sqlite3_step(probe) == SQLITE_ROW;
        sqlite3_finalize(probe);
        if (code != SQLITE_OK) {
            return fail(Classify(code), code);
        }
        if (!hasTable) {
            return attempt;
        }
    } else if ((code = Exec(connection.db, kCreateTable)) != SQLITE_OK) {
        return fail(Classify(code), code);
    } else if (!madeByStore && !OnlyOurTable(connection.db, code)) {
        if (code != SQLITE_OK) {
            return fail(Classify(code), code);
        }
        // Other columns, constraints, indexes or triggers could refuse or change every save.
        attempt.failure = OpenFailure::Damaged;
        attempt.reason = "a prefs table that is not the store's own";
        return attempt;
    }
    sqlite3_stmt* select = nullptr;
    code = sqlite3_prepare_v2(connection.db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    if (code != SQLITE_OK) {
        // A read-only file whose prefs table lacks these columns is not one of ours.
        return fail(Classify(code), code);
    }
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(select, 0);
        if (keyText == nullptr) {
            continue;
        }
        std::string key(reinterpret_cast<const char*>(keyText),
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int type = sqlite3_column_type(select, 2);
        switch (static_cast<Kind>(sqlite3_column_int(select, 1))) {
        case Kind::Int: {
            const sqlite3_int64 number = sqlite3_column_int64(select, 2);
            if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
                number <= std::numeric_limits<int>::max()) {
                values.insert_or_assign(std::move(key), static_cast<int>(number));
            }
            break;
        }
        case Kind::Float:
            // SQLite keeps a NaN as NULL, so NULL under a float is read back as one.
            if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(select, 2)));
            } else if (type == SQLITE_NULL) {
                values.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
            }
            break;
        case Kind::String:
            if (type == SQLITE_TEXT) {
                const unsigned char* text = sqlite3_column_text(select, 2);
                values.insert_or_assign(
                    std::move(key), std::string(reinterpret_cast<const char*>(text),
                                                static_cast<std::size_t>(sqlite3_column_bytes(select, 2))));
            }
            break;
        }
        // A row of an unknown kind or with a value of the wrong type is left out: its key reads as
        // absent, and the next write to that key replaces the row.
    }
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) {
        values.clear();
        return fail(Classify(code), code);
    }
    if (!writable) {
        return attempt;
    }
    // Such a file reads as sound and would then fail every save: it is treated as the damage it is.
    if (sqlite3_db_readonly(connection.db, "main") == 1 && UnknownWriteFormat(connection.db)) {
        values.clear();
        attempt.failure = OpenFailure::Damaged;
        attempt.reason = "a file format this SQLite cannot write";
        return attempt;
    }
    if ((code = sqlite3_prepare_v3(connection.db,
                                   "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1,
                                   SQLITE_PREPARE_PERSISTENT, &connection.upsert, nullptr)) != SQLITE_OK ||
        (code = sqlite3_prepare_v3(connection.db, "DELETE FROM prefs WHERE key = ?", -1,
                                   SQLITE_PREPARE_PERSISTENT, &connection.remove, nullptr)) != SQLITE_OK) {
        values.clear();
        return fail(Classify(code), code);
    }
    return attempt;
}

// Renames the damaged file and its journal files to "<name>.corrupt-YYYYMMDD-HHMMSS[-N]". The
// journal files go too: a stale write-ahead log beside a fresh database would be replayed into it.
bool MoveAside(PrefStoreFiles& files, const std::filesystem::path& path, std::filesystem::path& movedTo) {
    const DateTime now = CalendarClock::Current().Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".corrupt-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    std::string suffix = stamp;
    for (int n = 2; files.Exists(WithSuffix(path, suffix)); ++n) {
        suffix = std::string(stamp) + "-" + std::to_string(n);
    }
    movedTo = WithSuffix(path, suffix);
    if (!files.Rename(path, movedTo)) {
        return false;
    }
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = WithSuffix(path, journal);
        if (files.Exists(side) && !files.Rename(side, WithSuffix(movedTo, journal))) {
            files.Remove(side);
        }
    }
    return true;
}

class SystemFiles final : public PrefStoreFiles {
public:
    const char* SqliteVfs() const override { return nullptr; }
    std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path) const override {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return std::nullopt;
        }
        std::uintmax_t size = std::filesystem::file_size(path, error);
        return error ? std::nullopt : std::optional<std::uintmax_t>(size);
    }
    bool Exists(const std::filesystem::path& path) const override {
        std::error_code error;
        return std::filesystem::exists(path, error);
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        std::error_code error;
        std::filesystem::rename(from, to, error);
        return !error;
    }
    void Remove(const std::filesystem::path& path) override {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
};

} // namespace

// The header only declares this type. Deriving from Database lets TryOpen work on the plain struct
// without knowing PrefStore's private type.
struct PrefStore::Connection : Database {};

PrefStoreFiles& PrefStoreFiles::System() {
    static SystemFiles files;
    return files;
}

std::uint64_t PrefStore::ChangeStamp::Next() {
    // Worlds on several threads each make and write their own stores.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// Connection type.
PrefStore::PrefStore() = default;
PrefStore::PrefStore(PrefStore&& other) noexcept = default;
PrefStore& PrefStore::operator=(PrefStore&& other) noexcept = default;
PrefStore::~PrefStore() = default;

PrefStore PrefStore::InMemory() {
    return PrefStore();
}

std::filesystem::path PrefStore::DefaultPath() {
    return DataFolder() / "prefs.sqlite";
}

PrefStore PrefStore::OpenDefault() {
    return Open(DefaultPath());
}

PrefStore PrefStore::Open(const std::filesystem::path& path) {
    return Open(path, PrefStoreFiles::System());
}

PrefStore PrefStore::Open(const std::filesystem::path& path, PrefStoreFiles& files) {
    PrefStore store;
    store.path = path;
    const char* vfs = files.SqliteVfs();
    const std::optional<std::uintmax_t> size = files.RegularFileSize(path);
    const bool emptyFile = size == std::uintmax_t{0};
    auto connection = std::make_unique<Connection>();
    OpenAttempt attempt = TryOpen(path, vfs, *connection, store.values);
    if (attempt.failure == OpenFailure::None) {
        store.connection = std::move(connection);
        store.origin = Origin::Opened;
        if (emptyFile) {
            // A file cut to nothing (a crash while it was first written, a tool) reads as a first
            // launch; say so, since the player may have had progress before.
            Log::Write("Saved data in " + path.string() + " is an empty file; starting as a first launch");
        }
        return store;
    }
    connection.reset();
    store.values.clear();
    if (attempt.failure == OpenFailure::Failed && !emptyFile && files.RegularFileSize(path)) {
        // The file may be perfectly sound where it cannot be written: play on with what it holds.
        for (Access access : {Access::ReadOnly, Access::Immutable}) {
            auto reader = std::make_unique<Connection>();
            if (TryOpen(path, vfs, *reader, store.values, access).failure == OpenFailure::None) {
                store.origin = Origin::ReadOnly;
                Log::Write("Saved data in " + path.string() + " cannot be written (" + attempt.reason +
                           "); playing with the saved progress, but progress from now on will not be kept");
                return store;
            }
            store.values.clear();
        }
    }
    std::filesystem::path movedTo;
    if (attempt.failure == OpenFailure::Damaged && MoveAside(files, path, movedTo)) {
        connection = std::make_unique<Connection>();
        // The new file holds nothing but what the store writes in it, unless a journal that could
        // not be moved is still beside it to be replayed.
        const bool journalLeft =
            files.Exists(WithSuffix(path, "-wal")) || files.Exists(WithSuffix(path, "-journal"));
        OpenAttempt made = TryOpen(path, vfs, *connection, store.values, Access::ReadWrite, !journalLeft);
        if (made.failure == OpenFailure::None) {
            store.connection = std::move(connection);
            store.origin = Origin::MovedAside;
            Log::Write("Saved data in " + path.string() + " could not be read (" + attempt.reason +
                       "); moved to " + movedTo.string() + " and starting with defaults");
            return store;
        }
        attempt.reason += "; a fresh file failed too: " + made.reason;
        store.values.clear();
    }
    store.origin = Origin::Unavailable;
    Log::Write("Saved data in " + path.string() + " could not be opened (" + attempt.reason +
               "); starting with defaults, and nothing will be saved");
    return store;
}

std::string PrefStore::CheckIntegrity(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    // Opened without the create flag, so a missing file gives an error message and is not created
    // as an empty database.
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string result;
    if (code != SQLITE_OK) {
        result = Message(db);
    } else {
        result = RunIntegrityCheck(db, code);
    }
    sqlite3_close_v2(db);
    return result;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    // Kinds are not converted into each other: after SetFloat("x", 2.0f), GetInt("x", 7) gives 7.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = values.find(key);
    if (found != values.end()) {
        if (const std::string* value = std::get_if<std::string>(&found->second)) {
            return *value;
        }
    }
    return std::string(defaultValue);
}

// True for a value of any kind, so a getter for another kind can still return its default.
bool PrefStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void PrefStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}
void PrefStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
void PrefStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void PrefStore::Write(std::string_view key, Value value) {
    stamp.Renew();
    pending.insert_or_assign(std::string(key), value);
    values.insert_or_assign(std::string(key), std::move(value));
}

void PrefStore::DeleteKey(std::string_view key) {
    stamp.Renew();
    auto found = values.find(key);
    if (found != values.end()) {
        values.erase(found);
    }
    pending.insert_or_assign(std::string(key), std::nullopt);
}

void PrefStore::DeleteAll() {
    stamp.Renew();
    values.clear();
    pending.clear();
    deleteAllPending = true;
}

bool PrefStore::Save() {
    if (origin == Origin::InMemory) {
        pending.clear();
        deleteAllPending = false;
        return true;
    }
    if (origin == Origin::ReadOnly) {
        return false; // said once when the store was opened
    }
    if (connection == nullptr) {
        Log::Write("Saved data could not be written to " + path.string() + ": the store file is not open");
        return false;
    }
    if (!HasPendingWrites()) {
        return true;
    }
    sqlite3* db = connection->db;
    int code = Exec(db, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK && deleteAllPending) {
        code = Exec(db, "DELETE FROM prefs");
    }
    for (auto it = pending.begin(); code == SQLITE_OK && it != pending.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* statement = it->second.has_value() ? connection->upsert : connection->remove;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it->second.has_value()) {
            const Value& value = *it->second;
            if (const int* number = std::get_if<int>(&value)) {
                sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int));
                sqlite3_bind_int64(statement, 3, *number);
            } else if (const float* real = std::get_if<float>(&value)) {
                sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float));
                sqlite3_bind_double(statement, 3, static_cast<double>(*real));
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_int(statement, 2, static_cast<int>(Kind::String));
                sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        code = sqlite3_step(statement);
        if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (code == SQLITE_OK) {
        code = Exec(db, "COMMIT");
    }
    if (code != SQLITE_OK) {
        std::string reason = Message(db);
        if (sqlite3_get_autocommit(db) == 0) {
            Exec(db, "ROLLBACK");
        }
        Log::Write("Saved data could not be written to " + path.string() + " (" + reason +
                   "); the changes are kept for the next save");
        return false;
    }
    pending.clear();
    deleteAllPending = false;
    if (savedHook) {
        savedHook();
    }
    return true;
}

} // namespace qf
