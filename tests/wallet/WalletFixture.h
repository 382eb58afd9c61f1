#pragma once
// A small world for the player-state tests: a file store in a fresh temporary folder (so a test can
// reopen it the way the next run would), a calendar clock the test sets, and the wallet types
// registered. The shared values of the player state start cleared in every test.

#include "platform/CalendarClock.h"
#include "platform/PrefStore.h"
#include "platform/TempFolder.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"
#include "wallet/BeginScript.h"
#include "wallet/WalletBehaviours.h"

#include <gtest/gtest.h>
#include <string>

namespace qf {

class WalletTest : public ::testing::Test {
protected:
    WalletTest()
        : WalletTest(ComponentRegistry::Build([] {
              RegisterEngineComponents();
              RegisterWalletBehaviours();
          })) {
        BeginScript::links = {};
    }
    // A world of another registry, for tests that need more of the game than the wallet; that world
    // wires the links between the subsystems as the game does.
    explicit WalletTest(std::shared_ptr<const ComponentRegistry> registry)
        : world{Resources(), 0x5eed, std::move(registry)} {
        world.SetPrefs(&store);
    }
    ~WalletTest() override { BeginScript::links = {}; }

    // The shipped player-state object, or one built from `templateJson` when given.
    BeginScript* StartPlayerState(const std::string& templateJson = {}) {
        std::string path = "templates/PlayerState";
        if (!templateJson.empty()) {
            path = "templates/TestPlayerState";
            world.GetResources().OverrideJson(path, templateJson);
        }
        SceneObject* object = world.Instantiate(path);
        return object != nullptr ? object->GetComponent<BeginScript>() : nullptr;
    }

    // A second look at the file, the way the next run opens it.
    PrefStore Reopened() const { return PrefStore::Open(storePath); }

    // A store that has been through the first launch, with these lives and gems.
    void SeedLaunched(int lives, int gems) {
        store.SetInt("Lauched", 1);
        store.SetInt("Quillfen_Lifes", lives);
        store.SetInt("Quillfen_Gems_Count", gems);
        ASSERT_TRUE(store.Save());
    }

    TempFolder folder;
    std::filesystem::path storePath = folder / "prefs.sqlite";
    PrefStore store = PrefStore::Open(storePath);
    ManualCalendarClock clock{DateTime{2026, 3, 10, 9, 0, 0}};
    ScopedCalendarClock installedClock{clock};
    World world;
    HeadlessFrontEnd frontEnd{world};
};

} // namespace qf
