#pragma once
// A bare world with the ad service manager and the network checker on one object, a table for the
// network and the scripted SDK, driven frame by frame on the virtual clock.

#include "ads/GoogleAdmobManager.h"
#include "ads/NetworkChecker.h"
#include "ads/adsManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"
#include "platform/null/ScriptedAdSdk.h"
#include "platform/null/TableHttpClient.h"
#include "screens/AnimationDirector.h"
#include "screens/GameBehaviours.h"
#include "wallet/BeginScript.h"

#include <gtest/gtest.h>

namespace qf {

inline constexpr const char* kAdsLink = "https://ads.quillfen.example/ads-id.json";
inline constexpr const char* kProbe = "https://probe.quillfen.example/";
inline constexpr const char* kAdsDocument =
    R"({"App_Open":"u-app-open","Banner":"u-banner","Interstitial":"u-interstitial","Native":"u-native",
        "Privacy_Policy":"https://quillfen.example/privacy","Rewarded":"u-rewarded",
        "Rewarded_Interstitial":"u-rewarded-interstitial"})";

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStandardErrorEnabled(false);
        GoogleAdmobManager::Instance.Reset();
        adsManager::AdsManager.Reset();
        NetworkChecker::networkSetup.Reset();
        world.SetHttp(&http);
        world.SetAdSdk(&sdk);
    }
    void TearDown() override { Log::SetStandardErrorEnabled(true); }

    // The ads object as the scenes carry it; `withDocument` answers the document request.
    GoogleAdmobManager* Start(bool withDocument = true, int frames = 3) {
        if (withDocument) {
            http.SetBody(kAdsLink, kAdsDocument);
        }
        world.BeginBatch();
        SceneObject* object = world.CreateObject("AdsManager");
        object->AddComponent<adsManager>();
        auto* manager = object->AddComponent<GoogleAdmobManager>();
        manager->AdsLink = kAdsLink;
        auto* checker = object->AddComponent<NetworkChecker>();
        checker->probeAddress = kProbe;
        checker->netCheckTime = 30.0f;
        world.EndBatch();
        frontEnd.Step(frames);
        return manager;
    }

    TableHttpClient http; // outlive the world, which borrows them
    ScriptedAdSdk sdk;
    World world{Resources(), 0x5eed, GameComponents()};
    HeadlessFrontEnd frontEnd{world};
};

} // namespace qf
