#pragma once
// Keeps the flag that says whether the device is online: a probe request to a fixed web address at
// start and then every `netCheckTime` seconds, and a check on behalf of an action that needs the
// network, which shows the no-network panel when it finds the device offline. One instance for the
// whole run (`networkSetup`); a later one removes itself.

#include "ads/AdHook.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

#include <functional>
#include <string>

namespace qf {

class SceneObject;

class NetworkChecker : public Behaviour {
public:
    static Ref<NetworkChecker> networkSetup;

    bool isNetworkOn = false;
    // Settings.
    float netCheckTime = 30.0f;
    // The probe's address; the probe reads only the answer's status line, never its body.
    std::string probeAddress;
    // When set, the periodic checks start only once the player reaches the map (no request at start).
    bool checkOnMap = false;
    float requestTimeoutSeconds = 5.0f;
    Ref<SceneObject> NetworkPanel;
    Ref<SceneObject> TurnOff;
    AdHook InternetAdsCheck;

    // Periodic check: an answer of online sets the flag; offline leaves it as it is.
    void checkInternet();
    // Check for an action: sets the flag either way and shows or hides the panel.
    void checkInternetAds();
    void InternetConnection(bool isConnected);
    void checkInternetAdscallBack(bool isNetwork);
    // One probe, then `action` with whether it finished without error.
    Routine checkInternetConnection(std::function<void(bool)> action);
    void HideNetworkPanel();

    // Probes sent so far in this run.
    int ProbesSent() const { return probesSent; }

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    Routine RepeatChecks();
    void StartRepeating();

    bool repeating = false;
    bool periodicPending = false;
    int probesSent = 0;
    int mapSubscription = 0;
};

} // namespace qf
