// The desktop HTTP client against a real server on 127.0.0.1: the ad-id document read through the
// ad service manager, and every hostile answer ending on the no-ads path with one log line while
// the frame loop keeps running.

#include "platform/http/CurlHttpClient.h"

#include "ads/GoogleAdmobManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/http/LocalHttpServer.h"
#include "platform/null/HeadlessFrontEnd.h"
#include "platform/null/ScriptedAdSdk.h"
#include "screens/GameBehaviours.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace qf {
namespace {

using test::LocalHttpServer;

// Extra holds an array with an object inside it, under a key no expectation below names, so the
// read has to get past an unlisted value that is not a string.
constexpr const char* kDocument = R"({"App_Open":"house-app-open","Banner":"house-banner",
  "Interstitial":"house-interstitial","Native":"","Privacy_Policy":"https://quillfen.example/privacy",
  "Rewarded":"house-rewarded","Rewarded_Interstitial":"house-rewarded-interstitial","Extra":[1,{"a":2}]})";

// Members are destroyed in reverse order: frontEnd goes before the world it refers to, world
// before the http client and sdk it was given, and server last, once no client is left to talk to
// it.
class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStandardErrorEnabled(false);
        // Instance is static and outlives a single test, so it is cleared before a test starts its
        // own manager.
        GoogleAdmobManager::Instance.Reset();
        world.SetHttp(&http);
        world.SetAdSdk(&sdk);
    }
    void TearDown() override { Log::SetStandardErrorEnabled(true); }

    // The link and timeouts are filled in before EndBatch closes the batch. Two seconds keeps even
    // the silent route well inside the 30-second bound of StepUntil.
    GoogleAdmobManager* StartManager(const std::string& link) {
        world.BeginBatch();
        SceneObject* object = world.CreateObject("AdsManager");
        auto* manager = object->AddComponent<GoogleAdmobManager>();
        manager->AdsLink = link;
        manager->connectTimeoutSeconds = 2.0f;
        manager->requestTimeoutSeconds = 2.0f;
        world.EndBatch();
        return manager;
    }
    // Steps frames until `done` holds (or a generous bound on real time passes); returns the frames.
    int StepUntil(const std::function<bool()>& done) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int frames = 0;
        // Running out of time is not reported here, so callers must check the awaited state
        // themselves. The 2 ms sleep leaves time for other threads and caps the loop at about 500
        // frames a second.
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            frontEnd.Step();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }

    LocalHttpServer server;
    ScriptedAdSdk sdk;
    CurlHttpClient http; // outlives the world, which borrows it
    World world{Resources(), 0x5eed, GameComponents()};
    HeadlessFrontEnd frontEnd{world};
};

TEST_F(CurlHttpClientTest, TheDocumentIsReadAndTheSdkSetUp) {
    server.AddBody("/ads-id.json", 200, kDocument);
    LogCapture log;
    GoogleAdmobManager* manager = StartManager(server.Url("/ads-id.json"));
    // Waiting for adsIdsRead alone could end the loop before the rewarded ad has loaded, and the
    // fifth SDK call and the log line checked below depend on that load.
    StepUntil([&] { return manager->adsIdsRead && manager->rewardedAd != 0; });
    ASSERT_TRUE(manager->adsIdsRead);
    EXPECT_EQ(manager->_adsids.Banner, "house-banner");
    EXPECT_EQ(manager->_adsids.Privacy_Policy, "https://quillfen.example/privacy");
    EXPECT_EQ(manager->_adsids.Native, "");
    // An ASSERT, because the lines below index calls 0 to 4 and must not run on a shorter list.
    ASSERT_GE(sdk.calls.size(), 5u);
    EXPECT_EQ(sdk.calls[0], "SetIosAppPauseOnBackground");
    EXPECT_EQ(sdk.calls[1], "SetRequestConfiguration");
    EXPECT_EQ(sdk.configuration.testDeviceIds, std::vector<std::string>{"SIMULATOR"});
    EXPECT_FALSE(sdk.configuration.childDirected.has_value());
    EXPECT_EQ(sdk.calls[2], "Initialize");
    EXPECT_EQ(sdk.calls[3], "SetAppStateListener");
    EXPECT_EQ(sdk.calls[4], "Load Rewarded house-rewarded [puzzle]");
    EXPECT_TRUE(log.Contains("Rewarded ad loaded."));
    EXPECT_EQ(log.Count("Error While Sending"), 0);
}

TEST_F(CurlHttpClientTest, HostileAnswersEndWithoutAdsInOneLogLine) {
    server.AddBody("/error", 500, "<html><body>Internal error</body></html>", "text/html");
    server.AddBody("/array", 200, R"(["Banner","x"])");
    // 20,000 bytes of balanced brackets: the syntax is well formed, so it is the nesting depth
    // that puts the parser to the test.
    server.AddBody("/nested", 200, std::string(10000, '[') + std::string(10000, ']'));
    LocalHttpServer::Route huge;
    huge.streamBytes = 100u * 1024u * 1024u;
    server.Add("/huge", huge);
    server.AddRedirect("/loop", "/loop");
    // This one starts as http and changes scheme in the redirect, while the last case asks for a
    // file address directly. They expect different messages, so the two refusals are told apart.
    server.AddRedirect("/file", "file:///etc/passwd");
    LocalHttpServer::Route silent;
    silent.silent = true;
    server.Add("/silent", silent);
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::RefusedPort()) + "/x";

    struct Case {
        std::string url;
        const char* expected; // a piece of the one log line
    };
    // Pieces such as "rotocol", "imeout" and "onnect" drop their first letter so that they match
    // with or without a capital.
    const Case cases[] = {
        {server.Url("/error"), "not valid JSON"},
        {server.Url("/array"), "not a JSON object"},
        {server.Url("/nested"), "not a JSON object"},
        {server.Url("/huge"), "body too large"},
        {server.Url("/loop"), "redirect"},
        {server.Url("/file"), "rotocol"},
        {server.Url("/silent"), "imeout"},
        {refused, "onnect"},
        {"file:///etc/passwd", "not an http or https address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        GoogleAdmobManager::Instance.Reset();
        LogCapture log;
        GoogleAdmobManager* manager = StartManager(c.url);
        Ref<GoogleAdmobManager> ref(manager);
        int frames = StepUntil([&] { return log.Count("Error While Sending:-----------") > 0; });
        // Exactly one line: a second message about the same failure fails the test as surely as
        // none. On failure the ASSERT leaves the whole test, so later cases do not run.
        ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_EQ(log.Lines()[0].rfind("Error While Sending:-----------", 0), 0u);
        EXPECT_NE(log.Lines()[0].find(c.expected), std::string::npos) << log.Lines()[0];
        EXPECT_FALSE(ref->adsIdsRead);
        // The sdk is shared by all cases and its calls are not cleared between them, so one call
        // made in an earlier case would show up here too.
        EXPECT_TRUE(sdk.calls.empty());
        // Two seconds of waiting with 2 ms sleeps leaves room for up to about 1000 frames; a
        // request that blocked the loop would leave only a handful.
        if (c.url == server.Url("/silent")) {
            // The request waited out its timeout off the main loop, which went on stepping.
            EXPECT_GT(frames, 20);
        }
        // No ad of any kind afterwards.
        ref->ShowInterstitial();
        ref->RequestAndLoadRewardedAd();
        EXPECT_TRUE(sdk.calls.empty());
        // The world is shared as well, so this manager is destroyed and a frame stepped before the
        // next case resets Instance and starts another.
        world.Destroy(&ref->Object());
        frontEnd.Step();
    }
}

TEST_F(CurlHttpClientTest, TheProbeReadsNoBodyAndQuittingCancelsWhatIsPending) {
    LocalHttpServer::Route huge;
    huge.streamBytes = 100u * 1024u * 1024u;
    server.Add("/probe", huge);
    LocalHttpServer::Route silent;
    silent.silent = true;
    server.Add("/silent", silent);

    std::optional<HttpResponse> probe;
    HttpRequest request;
    request.url = server.Url("/probe");
    // With readBody off, the 100 MiB route must still count as a good transfer with status 200 and
    // leave the body empty, where the same size failed as too large above.
    request.readBody = false;
    http.Get(request, [&](const HttpResponse& response) { probe = response; });
    StepUntil([&] { return probe.has_value(); });
    ASSERT_TRUE(probe.has_value());
    EXPECT_TRUE(probe->transferOk) << probe->error;
    EXPECT_EQ(probe->status, 200);
    EXPECT_TRUE(probe->body.empty());

    // A request that would wait a minute: cancelled, it never answers, and the client closes at once.
    auto client = std::make_unique<CurlHttpClient>();
    bool answered = false;
    request.url = server.Url("/silent");
    request.totalTimeoutMs = 60000;
    client->Get(request, [&](const HttpResponse&) { answered = true; });
    // The probe was request one, so a count of 2 means the server has read the silent request and
    // it is truly in flight. This client was not given to the world, so the frames stepped here
    // only pass the time.
    StepUntil([&] { return server.Requests() >= 2; });
    EXPECT_EQ(client->Pending(), 1u);
    client->CancelAll();
    // Polling after the cancel gives a leftover answer its chance to arrive, which answered would
    // then record.
    client->Poll();
    EXPECT_EQ(client->Pending(), 0u);
    client.reset();
    EXPECT_FALSE(answered);
}

} // namespace
} // namespace qf
