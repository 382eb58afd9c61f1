// Crash test of buying boosters: a writer process runs the real play scene on a store file and buys
// bomb packs from the booster store again and again (the three packs in turn), while this process
// kills it with SIGKILL at random moments. After every kill the store must reopen with the gems and
// the bomb count of the same moment: both from before a purchase or both from after it. A gem count
// that no run of whole purchases gives, or a count that is not the last bought pack, is a violation.
//
// Usage: boosterbuy_killtest [--kills N] [--seed S] [--max-delay-us U] [--keep]

#include "KillTest.h"
#include "level/Level_Director.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"
#include "screens/GameBehaviours.h"
#include "screens/RaiseBoostStore.h"
#include "wallet/BeginScript.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using qf::RaiseBoostType;

constexpr int kStartGems = 10'000'000;
constexpr const char* kGemsKey = "Quillfen_Gems_Count";
constexpr std::int64_t kReady = -1;

struct Packs {
    std::array<int, 3> count{};
    std::array<int, 3> price{};
};

qf::RaiseBoostStore* StoreIn(qf::World& world) {
    qf::SceneObject* popup = world.FindPath("CommonCanvas/RaiseEbilityBoostStore");
    return popup != nullptr ? popup->GetComponent<qf::RaiseBoostStore>() : nullptr;
}

// The bomb packs as the scene offers them.
std::optional<Packs> ReadPacks() {
    qf::World world(qf::Resources(), 0x5eed, qf::GameComponents());
    if (!world.LoadSceneNow("Quillfen_PlayScene")) {
        return std::nullopt;
    }
    qf::RaiseBoostStore* store = StoreIn(world);
    auto bomb = static_cast<std::size_t>(RaiseBoostType::Bomb);
    if (store == nullptr || store->raiseBoostItems.size() <= bomb) {
        return std::nullopt;
    }
    return Packs{store->raiseBoostItems[bomb].count, store->raiseBoostItems[bomb].gemsRate};
}

// The writer: the play scene on the store file, buying the next pack, reporting each purchase made.
// `kept` purchases are on disk already, so the next one buys pack `kept` % 3.
[[noreturn]] void RunWriter(const std::filesystem::path& path, int reportFd, std::int64_t kept) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    qf::Log::SetStandardErrorEnabled(false);
    qf::PrefStore prefs = qf::PrefStore::Open(path);
    if (prefs.StoreOrigin() != qf::PrefStore::Origin::Opened) {
        ::_exit(3);
    }
    qf::World world(qf::Resources(), 0x5eed, qf::GameComponents());
    world.SetPrefs(&prefs);
    if (!world.LoadSceneNow("Quillfen_PlayScene")) {
        ::_exit(4);
    }
    qf::HeadlessFrontEnd frontEnd(world);
    frontEnd.Step();
    qf::RaiseBoostStore* store = StoreIn(world);
    if (store == nullptr) {
        ::_exit(5);
    }
    auto report = [&](std::int64_t value) {
        if (::write(reportFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) {
            ::_exit(6);
        }
    };
    report(kReady);
    for (std::int64_t made = kept;; ++made) {
        store->PlanBoosts(RaiseBoostType::Bomb);
        frontEnd.Step();
        std::string button = "Image/BuyBoost";
        button += std::to_string(made % 3 + 1);
        store->BuyBoost_GBSC(button);
        report(made);
    }
}

// How many purchases the store shows, from its gems: the first purchases go through the packs in
// turn, each spending its price. Nothing when no whole number of purchases gives those gems.
std::optional<std::int64_t> PurchasesFromGems(int gems, const Packs& packs, std::int64_t atMost) {
    std::int64_t spent = kStartGems - gems;
    for (std::int64_t k = 0; k <= atMost; ++k) {
        if (spent == 0) {
            return k;
        }
        spent -= packs.price[static_cast<std::size_t>(k % 3)];
        if (spent < 0) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    qf::KillTestOptions options{60, 1, 30000, false};
    if (!qf::ParseKillTestOptions(argc, argv, options)) {
        return 2;
    }
    const int kills = options.kills;
    const std::uint64_t seed = options.seed;
    const int maxDelayUs = options.maxDelayUs;
    const bool keep = options.keep;
    qf::Log::SetStandardErrorEnabled(false);
    std::optional<Packs> packs = ReadPacks();
    if (!packs) {
        std::printf("violation: the play scene offers no bomb packs\n");
        return 1;
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "quillfen-boosterbuy-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path folder = pattern;
    const std::filesystem::path path = folder / "prefs.sqlite";
    {
        // A player past the first launch, with gems for every purchase the test can make.
        qf::PrefStore store = qf::PrefStore::Open(path);
        store.SetInt("Lauched", 1);
        store.SetInt("Quillfen_Lifes", 5);
        store.SetInt(kGemsKey, kStartGems);
        if (!store.Save()) {
            std::printf("violation: the store could not be prepared\n");
            return 1;
        }
    }

    qf::Random random(seed);
    int violations = 0;
    int between = 0;
    std::int64_t onDisk = 0;
    for (int round = 0; round < kills; ++round) {
        const qf::KilledWriter writer = qf::StartWriter([&](int fd) { RunWriter(path, fd, onDisk); });
        const pid_t child = writer.child;
        const int reports = writer.reports;
        // Kill only once the scene is up, so every kill lands among purchases.
        std::int64_t value = 0;
        bool ready =
            ::read(reports, &value, sizeof value) == static_cast<ssize_t>(sizeof value) && value == kReady;
        ::usleep(static_cast<useconds_t>(random.Range(0, maxDelayUs + 1)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::int64_t reported = 0;
        while (::read(reports, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            reported += value >= 0 ? 1 : 0;
        }
        ::close(reports);
        auto violation = [&](const std::string& what) {
            ++violations;
            std::printf("violation after kill %d: %s\n", round + 1, what.c_str());
        };
        if (!ready) {
            violation("the writer did not start (status " + std::to_string(status) + ")");
            continue;
        }
        qf::LogCapture log;
        qf::PrefStore store = qf::PrefStore::Open(path);
        if (store.StoreOrigin() != qf::PrefStore::Origin::Opened) {
            violation("the store did not reopen cleanly");
            continue;
        }
        const int gems = store.GetInt(kGemsKey, -1);
        const int bombs = store.GetInt("Bomb", 0);
        // This run made `reported` purchases for sure, and may have been killed inside one more.
        std::optional<std::int64_t> made = PurchasesFromGems(gems, *packs, onDisk + reported + 1);
        if (!made || *made < onDisk + reported) {
            violation("gems " + std::to_string(gems) + " are no whole number of purchases from " +
                      std::to_string(onDisk + reported));
            continue;
        }
        const int expected = *made == 0 ? 0 : packs->count[static_cast<std::size_t>((*made - 1) % 3)];
        if (bombs != expected) {
            violation("gems of " + std::to_string(*made) + " purchases with " + std::to_string(bombs) +
                      " bombs, not " + std::to_string(expected));
        }
        between += *made == onDisk + reported + 1 ? 1 : 0;
        onDisk = *made;
    }
    std::printf("kills: %d\npurchases kept: %lld\nkills inside a purchase kept whole: %d\nviolations: %d\n",
                kills, static_cast<long long>(onDisk), between, violations);
    if (kills >= 10 && onDisk == 0) {
        std::printf("violation: no purchase was ever kept\n");
        ++violations;
    }
    if (violations > 0 || keep) {
        std::printf("store kept in %s\n", folder.c_str());
    } else {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    return violations > 0 ? 1 : 0;
}
