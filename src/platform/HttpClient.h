#pragma once
// The engine's HTTP client: asynchronous GET requests whose answers are handed to the main loop.
// Game code sees only this header; the desktop client (libcurl) lives in platform/http/, the table
// client for tests in platform/null/. A world starts with OfflineHttpClient, which makes no request.
//
// Ownership: the world borrows the client (World::SetHttp); the client must outlive the world's last
// frame. Answers are delivered by Poll(), which the world calls once a frame, never inside Get().

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

struct HttpRequest {
    std::string url;
    // The most body bytes accepted; a longer body fails the transfer ("body too large").
    std::size_t maxBodyBytes = 64 * 1024;
    // False: the answer's status line and headers are enough, and the body is not read at all.
    bool readBody = true;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
};

struct HttpResponse {
    // True when the transfer finished: an answer with an error status (404, 500) is still one.
    bool transferOk = false;
    long status = 0;
    std::string body;
    // Why the transfer failed, one line; empty when it did not.
    std::string error;
};

using HttpRequestId = std::uint64_t;

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;

    // Starts a GET; `done` runs on the main loop in a later Poll(), once, unless the request is
    // cancelled first. Only http and https addresses are fetched; anything else fails.
    virtual HttpRequestId Get(const HttpRequest& request, Callback done) = 0;
    // Drops a request: its callback never runs.
    virtual void Cancel(HttpRequestId id) = 0;
    // Drops every request (the game is quitting).
    virtual void CancelAll() = 0;
    // Hands finished answers to their callbacks. Main loop only.
    virtual void Poll() = 0;
    // Requests sent and not yet answered or cancelled.
    virtual std::size_t Pending() const = 0;
};

// A client with no network: every request fails ("network is off") at the next Poll(). The world's
// default, and the desktop game's with --offline.
class OfflineHttpClient final : public HttpClient {
public:
    HttpRequestId Get(const HttpRequest& request, Callback done) override;
    void Cancel(HttpRequestId id) override;
    void CancelAll() override;
    void Poll() override;
    std::size_t Pending() const override { return waiting.size(); }
    // Requests made so far (a test checks that a start-up makes none).
    std::size_t RequestsMade() const { return made; }

private:
    struct Waiting {
        HttpRequestId id;
        Callback done;
    };
    std::vector<Waiting> waiting;
    HttpRequestId nextId = 1;
    std::size_t made = 0;
};

// Whether `url` is an absolute http or https address with a host and nothing a shell, a browser's
// command line or a log line could misread: no spaces, quotes, angle brackets, backslashes or
// control characters, at most 2048 characters.
bool IsSafeWebAddress(std::string_view url);

} // namespace qf
