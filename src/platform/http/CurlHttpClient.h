#pragma once
// The desktop HTTP client on libcurl. Transfers run on one worker thread of the client's own (a
// curl multi handle); finished answers wait in a locked list until the main loop's Poll() hands
// them to their callbacks. Only http and https are fetched, also across redirects (at most 5);
// certificates are checked; each request has a connect and a total timeout and a cap on its body.
// Destroying the client cancels every transfer and joins the worker: no callback runs after it.

#include "platform/HttpClient.h"

#include <memory>

namespace qf {

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Get(const HttpRequest& request, Callback done) override;
    void Cancel(HttpRequestId id) override;
    void CancelAll() override;
    void Poll() override;
    std::size_t Pending() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace qf
