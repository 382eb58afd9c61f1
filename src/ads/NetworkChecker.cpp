/*
 * Probes a web address and turns the outcome into `isNetworkOn`. Periodic probes can only raise
 * the flag; a probe made for an action sets it either way, drives the panel and, when online,
 * raises InternetAdsCheck. Both kinds run checkInternetConnection as a routine and differ in the
 * callback they pass. The periodic loop starts once, on the first frame or on reaching the map.
 */
#include "ads/NetworkChecker.h"

#include "level/Level_Director.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace qf {

Ref<NetworkChecker> NetworkChecker::networkSetup;

namespace {

// The shortest interval between periodic checks, whatever the setting says.
constexpr float kShortestInterval = 1.0f;

} // namespace

void NetworkChecker::ApplySettings(const Settings& s) {
    s.Read("netCheckTime", netCheckTime);
    s.Read("probeAddress", probeAddress);
    s.Read("checkOnMap", checkOnMap);
    s.Read("requestTimeoutSeconds", requestTimeoutSeconds);
    s.ReadObject("NetworkPanel", NetworkPanel);
    s.ReadObject("TurnOff", TurnOff);
    s.Read("InternetAdsCheck", InternetAdsCheck.bindings);
}

void NetworkChecker::OnCreated() {
    // A duplicate leaves before it claims `networkSetup` or is kept across scenes.
    if (networkSetup && networkSetup.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    networkSetup = this;
    Object().KeepAcrossScenes();
}

void NetworkChecker::OnDestroyed() {
    if (mapSubscription != 0) {
        Level_Director::OnMapSituation.Remove(mapSubscription);
        mapSubscription = 0;
    }
    // A duplicate being destroyed must not clear the surviving instance's reference.
    if (networkSetup == this) {
        networkSetup.Reset();
    }
}

void NetworkChecker::OnFirstFrame() {
    if (networkSetup != this) {
        return;
    }
    if (SceneObject* button = TurnOff.Get()) {
        if (Button* pressable = button->GetComponent<Button>()) {
            // Replaces the button's whole click list with one binding that addresses this object
            // by its root path, so an object named "Net" is reached as "/Net".
            pressable->onClick = std::make_shared<const std::vector<OperationBinding>>(
                std::vector<OperationBinding>{{"/" + Object().Name(), "HideNetworkPanel", {}}});
        }
    }
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    const bool onTheMap = director != nullptr && director->gameSituation == GameSituationManager::plan;
    // When the player is already on the map, waiting for the next map event would delay the
    // checks.
    if (!checkOnMap || onTheMap) {
        StartRepeating();
        return;
    }
    // The handler holds a Ref instead of `this`, so it does nothing if the checker has gone.
    Ref<NetworkChecker> self(*this);
    mapSubscription = Level_Director::OnMapSituation.Add([self] {
        if (NetworkChecker* checker = self.Get()) {
            checker->StartRepeating();
        }
    });
}

// The map event can come again; `repeating` keeps a second loop from starting.
void NetworkChecker::StartRepeating() {
    if (repeating) {
        return;
    }
    repeating = true;
    checkInternet();
    StartRoutine(RepeatChecks(), "RepeatChecks");
}

Routine NetworkChecker::RepeatChecks() {
    for (;;) {
        checkInternet();
        // The floor keeps a zero or negative setting from probing without pause: 0 waits 1 second,
        // 30 waits 30.
        co_await WaitRealSeconds(std::max(netCheckTime, kShortestInterval));
    }
}

void NetworkChecker::HideNetworkPanel() {
    if (SceneObject* panel = NetworkPanel.Get()) {
        panel->SetActive(false);
    }
}

void NetworkChecker::checkInternet() {
    // A probe still waiting for its answer is enough: a slow network must not pile them up.
    if (periodicPending) {
        return;
    }
    // Set before the routine starts, so an immediate answer could not clear it first and leave it
    // stuck on. With a 1-second interval and a 4-second answer, the passes in between send
    // nothing.
    periodicPending = true;
    StartRoutine(checkInternetConnection([this](bool online) {
        periodicPending = false;
        InternetConnection(online);
    }));
}

// Ignores `periodicPending`, so an action gets its own probe even while a periodic one is waiting.
void NetworkChecker::checkInternetAds() {
    StartRoutine(checkInternetConnection([this](bool online) { checkInternetAdscallBack(online); }));
}

void NetworkChecker::InternetConnection(bool isConnected) {
    if (isConnected) {
        isNetworkOn = true;
    }
}

void NetworkChecker::checkInternetAdscallBack(bool isNetwork) {
    Log::Write("is checkInternetAdscallBack");
    isNetworkOn = isNetwork;
    SceneObject* panel = NetworkPanel.Get();
    if (!isNetwork) {
        if (panel != nullptr) {
            panel->SetActive(true);
        }
        return;
    }
    if (panel != nullptr) {
        panel->SetActive(false);
    }
    // Reached only when online, so the bound operations do not run for an offline device.
    InternetAdsCheck.Raise(*this);
}

Routine NetworkChecker::checkInternetConnection(std::function<void(bool)> action) {
    HttpRequest request;
    request.url = probeAddress;
    request.readBody = false;
    request.maxBodyBytes = 0;
    request.totalTimeoutMs = static_cast<long>(requestTimeoutSeconds * 1000.0f);
    // Connecting may take the whole limit but no more than 5 seconds: a 2-second timeout gives
    // 2000 and 2000 ms, a 10-second one 10000 and 5000.
    request.connectTimeoutMs = std::min(request.totalTimeoutMs, 5000L);
    ++probesSent;
    // Empty means no answer yet; false means the transfer failed. The response callback shares
    // ownership, so it never writes into a destroyed frame.
    auto answer = std::make_shared<std::optional<bool>>();
    HttpRequestId id = GetWorld().Http().Get(
        request, [answer](const HttpResponse& response) { *answer = response.transferOk; });
    // The routine stops with the checker; the request must not answer into it afterwards.
    struct CancelOnExit {
        World* world;
        HttpRequestId id;
        std::shared_ptr<std::optional<bool>> answer;
        // Runs both on normal completion and when a suspended routine is destroyed; the test
        // limits Cancel to a request still unanswered.
        ~CancelOnExit() {
            if (!answer->has_value()) {
                world->Http().Cancel(id);
            }
        }
    } guard{&GetWorld(), id, answer};
    // The condition holds a plain pointer: the frame's own shared handle keeps the answer alive.
    const std::optional<bool>* arrived = answer.get();
    co_await Until([arrived] { return arrived->has_value(); });
    action(**answer);
}

} // namespace qf
