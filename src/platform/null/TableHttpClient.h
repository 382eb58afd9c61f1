#pragma once
// The headless HTTP client: answers from a table of addresses, each after a number of polls (frames),
// so a test decides what the network says and when. An address missing from the table fails like
// a refused connection. Main loop only; no thread.

#include "platform/HttpClient.h"

#include <map>
#include <string>
#include <vector>

namespace qf {

class TableHttpClient final : public HttpClient {
public:
    struct Answer {
        HttpResponse response;
        // Polls before the answer arrives (1: the next frame). Negative: it never arrives.
        int afterPolls = 1;
    };

    // What a GET of `url` answers from now on.
    void Set(const std::string& url, Answer answer) { table[url] = std::move(answer); }
    void SetBody(const std::string& url, std::string body, long status = 200);
    void SetFailure(const std::string& url, std::string error);
    void Remove(const std::string& url) { table.erase(url); }

    HttpRequestId Get(const HttpRequest& request, Callback done) override;
    void Cancel(HttpRequestId id) override;
    void CancelAll() override { waiting.clear(); }
    void Poll() override;
    std::size_t Pending() const override { return waiting.size(); }

    // Every address asked for, in order.
    const std::vector<std::string>& Requests() const { return requests; }
    std::size_t RequestsOf(const std::string& url) const;

private:
    struct Waiting {
        HttpRequestId id;
        Answer answer;
        Callback done;
    };
    std::map<std::string, Answer> table;
    std::vector<Waiting> waiting;
    std::vector<std::string> requests;
    HttpRequestId nextId = 1;
};

} // namespace qf
