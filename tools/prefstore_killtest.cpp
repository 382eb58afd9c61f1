// Crash test of the persistent store: a writer process saves a new generation of values again and
// again while this process kills it with SIGKILL at random moments. After every kill the store must
// open cleanly, pass SQLite's integrity check, and hold exactly one generation: the last one the
// writer reported as saved, or the one it was saving when it died. Anything else is a violation.
//
// Usage: prefstore_killtest [--kills N] [--seed S] [--max-delay-us U] [--keep]

#include "KillTest.h"
#include "platform/CalendarClock.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using qf::PrefStore;

// Every stored value is computed from its key and a generation number, so a whole generation can
// be recalculated for comparison instead of being remembered. Each round of main forks a child
// into RunWriter, which sends every finished generation number down a pipe. The parent kills it,
// drains the pipe, reopens the store and has Mismatch compare the contents with the generation
// they claim to be. That generation is the baseline for the next round, whose writer carries on
// from the same file.
const char* const intKeys[] = {"Quillfen_Lifes", "Quillfen_Gems_Count", "Score12"};
const char* const floatKeys[] = {"Quillfen_ResetLifeTimer", "MusicControl"};
const char* const stringKeys[] = {"GameExitDateAndTime", "Note", "Blob"};

// The first value repeats every six generations, while the other two differ from one generation to
// the next: generation 8 gives 2, 56 and -8.
int IntValue(int key, std::int64_t generation) {
    const int g = static_cast<int>(generation);
    switch (key) {
    case 0:
        return g % 6;
    case 1:
        return g * 7;
    default:
        return -g;
    }
}

// Mismatch compares these with exact equality, so the store has to return the very same float.
// Halves below 50000 are exact in binary, while a value such as 1/3 is rounded and tests the full
// precision: generation 12 gives 6.0 and 1/3.
float FloatValue(int key, std::int64_t generation) {
    const int g = static_cast<int>(generation % 100000);
    return key == 0 ? static_cast<float>(g) * 0.5f : 1.0f / static_cast<float>(1 + g % 10);
}

// Lengths change from one generation to the next, so a save has to resize values as well as
// overwrite them. Generation 52 gives the note "xx52"; generation 9 gives a blob of 3000 'j'
// characters followed by "9".
std::string StringValue(int key, std::int64_t generation) {
    switch (key) {
    case 0:
        return qf::DateTime{2026, 1, 1, 0, 0, 0}.AddSeconds(generation).ToText();
    case 1:
        return std::string(static_cast<std::size_t>(generation % 50), 'x') + std::to_string(generation);
    default:
        // A few kilobytes now and then, so a save spans several pages of the file.
        return std::string(static_cast<std::size_t>(generation % 7) * 1500,
                           static_cast<char>('a' + generation % 26)) +
               std::to_string(generation);
    }
}

// Appending rather than `"g" + ...` keeps g++ 12's -O3 -Wrestrict false alarm away.
std::string GemsText(std::int64_t generation) {
    std::string text = "g";
    text += std::to_string(generation);
    return text;
}

// One generation: every key above, a key whose kind flips, and a key that exists only on odd ones.
void WriteGeneration(PrefStore& store, std::int64_t generation) {
    // Both the next writer and the check after a kill learn from this key which generation the
    // store holds.
    store.SetInt("Generation", static_cast<int>(generation));
    for (int k = 0; k < 3; ++k) {
        store.SetInt(intKeys[k], IntValue(k, generation));
    }
    for (int k = 0; k < 2; ++k) {
        store.SetFloat(floatKeys[k], FloatValue(k, generation));
    }
    for (int k = 0; k < 3; ++k) {
        store.SetString(stringKeys[k], StringValue(k, generation));
    }
    // Going from 5 to 6 replaces the string "g5" with the integer 6 and deletes OddOnly, so a
    // change of type and a removal must land together with the plain updates.
    if (generation % 2 == 0) {
        store.SetInt("GetGems", static_cast<int>(generation));
        store.DeleteKey("OddOnly");
    } else {
        store.SetString("GetGems", GemsText(generation));
        store.SetInt("OddOnly", 1);
    }
}

// Describes how the store differs from `generation` (nothing when it matches; generation 0 means an
// empty store).
std::string Mismatch(const PrefStore& store, std::int64_t generation) {
    std::string problems;
    auto note = [&](const char* key) { problems += std::string(problems.empty() ? "" : ", ") + key; };
    const char* const allKeys[] = {"Generation",
                                   "Quillfen_Lifes",
                                   "Quillfen_Gems_Count",
                                   "Score12",
                                   "Quillfen_ResetLifeTimer",
                                   "MusicControl",
                                   "GameExitDateAndTime",
                                   "Note",
                                   "Blob",
                                   "GetGems",
                                   "OddOnly"};
    // The writer increments before it writes, so generation 0 is never stored. It is what GetInt
    // falls back to when the Generation key is absent, and then any other key is a leftover of a
    // partial save.
    if (generation == 0) {
        for (const char* key : allKeys) {
            if (store.HasKey(key)) {
                note(key);
            }
        }
        return problems;
    }
    for (int k = 0; k < 3; ++k) {
        // The fallback alone can't prove the key exists: at generation 12345 the third key's
        // expected value is itself -12345.
        if (!store.HasKey(intKeys[k]) || store.GetInt(intKeys[k], -12345) != IntValue(k, generation)) {
            note(intKeys[k]);
        }
    }
    for (int k = 0; k < 2; ++k) {
        // NAN is unequal to everything, so the fallback can never pass for a stored value.
        if (!store.HasKey(floatKeys[k]) || store.GetFloat(floatKeys[k], NAN) != FloatValue(k, generation)) {
            note(floatKeys[k]);
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (store.GetString(stringKeys[k], "<absent>") != StringValue(k, generation)) {
            note(stringKeys[k]);
        }
    }
    if (generation % 2 == 0) {
        if (store.GetInt("GetGems", -1) != static_cast<int>(generation) || store.HasKey("OddOnly")) {
            note("GetGems/OddOnly");
        }
    } else if (store.GetString("GetGems") != GemsText(generation) || store.GetInt("OddOnly") != 1) {
        note("GetGems/OddOnly");
    }
    return problems;
}

// The writer: continues from the generation on disk, and reports each one after its Save returned.
[[noreturn]] void RunWriter(const std::filesystem::path& path, int reportFd) {
    // Never outlive the test, whatever happens to it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    PrefStore store = PrefStore::Open(path);
    // Each exit code names the step that failed: 3 opening, 4 saving, 5 reporting. _exit skips the
    // exit handlers and stdio buffers inherited from the parent.
    if (store.StoreOrigin() != PrefStore::Origin::Opened) {
        ::_exit(3);
    }
    std::int64_t generation = store.GetInt("Generation", 0);
    for (;;) {
        ++generation;
        WriteGeneration(store, generation);
        // Saving must come before reporting. The other way round, a kill between the two would
        // announce a generation that is not on disk, and main would count a false violation.
        if (!store.Save()) {
            ::_exit(4);
        }
        // Eight bytes is far below PIPE_BUF, so the kernel writes the number whole and the parent
        // can't read half of one.
        if (::write(reportFd, &generation, sizeof generation) != static_cast<ssize_t>(sizeof generation)) {
            ::_exit(5);
        }
    }
}

// One round can add two violations, for instance when the writer exits by itself and the store
// then fails to reopen, so the fields need not add up to kills.
struct Counts {
    int kills = 0;
    int cleanReopens = 0;
    int fromLastCompleted = 0;
    int fromInFlight = 0;
    int violations = 0;
};

} // namespace

int main(int argc, char** argv) {
    qf::KillTestOptions options{200, 1, 20000, false};
    if (!qf::ParseKillTestOptions(argc, argv, options)) {
        return 2;
    }
    const int kills = options.kills;
    const std::uint64_t seed = options.seed;
    const int maxDelayUs = options.maxDelayUs;
    const bool keep = options.keep;

    std::string pattern = (std::filesystem::temp_directory_path() / "quillfen-killtest-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path folder = pattern;
    const std::filesystem::path path = folder / "prefs.sqlite";

    qf::Random random(seed);
    Counts counts;
    std::int64_t onDisk = 0;
    for (int round = 0; round < kills; ++round) {
        const qf::KilledWriter writer = qf::StartWriter([&](int fd) { RunWriter(path, fd); });
        const pid_t child = writer.child;
        const int reports = writer.reports;
        ::usleep(static_cast<useconds_t>(random.Range(0, maxDelayUs + 1)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ++counts.kills;

        std::int64_t reported = onDisk;
        std::int64_t value = 0;
        while (::read(reports, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            reported = value;
        }
        ::close(reports);

        auto violation = [&](const std::string& what) {
            ++counts.violations;
            std::printf("violation after kill %d: %s\n", round + 1, what.c_str());
        };
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            violation("the writer stopped by itself (status " + std::to_string(status) + ")");
        }
        // A writer killed before it created the file leaves nothing to check.
        if (!std::filesystem::exists(path) && onDisk == 0) {
            ++counts.cleanReopens;
            ++counts.fromLastCompleted;
            continue;
        }
        const std::string integrity = PrefStore::CheckIntegrity(path);
        qf::LogCapture log;
        PrefStore store = PrefStore::Open(path);
        if (integrity != "ok" || store.StoreOrigin() != PrefStore::Origin::Opened) {
            violation("the store did not reopen cleanly: " + integrity);
            continue;
        }
        ++counts.cleanReopens;
        const std::int64_t found = store.GetInt("Generation", 0);
        const std::string mismatch = Mismatch(store, found);
        if (!mismatch.empty()) {
            violation("generation " + std::to_string(found) + " is mixed with other values in: " + mismatch);
        } else if (found == reported) {
            ++counts.fromLastCompleted;
        } else if (found == reported + 1) {
            ++counts.fromInFlight;
        } else {
            violation("found generation " + std::to_string(found) + ", last saved " +
                      std::to_string(reported));
        }
        onDisk = found;
    }

    std::printf("kills: %d\nclean reopens: %d\nvalues from the last completed save: %d\n"
                "values from the save in flight: %d\nviolations: %d\ngenerations saved: %lld\n",
                counts.kills, counts.cleanReopens, counts.fromLastCompleted, counts.fromInFlight,
                counts.violations, static_cast<long long>(onDisk));
    // A run in which the writer never finished a save proved nothing.
    if (kills >= 20 && onDisk == 0) {
        std::printf("violation: the writer never completed a save\n");
        ++counts.violations;
    }
    if (counts.violations > 0 || keep) {
        std::printf("store kept in %s\n", folder.c_str());
    } else {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    return counts.violations > 0 ? 1 : 0;
}
