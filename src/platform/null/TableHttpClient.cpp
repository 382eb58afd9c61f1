/*
 * Answers GET requests from a table held in memory. Get settles the answer at the moment of the
 * call and queues it with its callback, so a later change to the table does not alter a request
 * already waiting. Poll counts the queued answers down and runs the callbacks that are due; Get
 * itself reports nothing.
 */
#include "platform/null/TableHttpClient.h"

#include <algorithm>

namespace qf {

void TableHttpClient::SetBody(const std::string& url, std::string body, long status) {
    Answer answer;
    answer.response.transferOk = true;
    answer.response.status = status;
    answer.response.body = std::move(body);
    Set(url, std::move(answer));
}

void TableHttpClient::SetFailure(const std::string& url, std::string error) {
    Answer answer;
    answer.response.error = std::move(error);
    Set(url, std::move(answer));
}

HttpRequestId TableHttpClient::Get(const HttpRequest& request, Callback done) {
    requests.push_back(request.url);
    Answer answer;
    if (auto found = table.find(request.url); found != table.end()) {
        answer = found->second;
    } else {
        answer.response.error = "Couldn't connect to server";
    }
    // This comes after the lookup, so a refused address fails even when the table holds an entry
    // for it, and the fresh answer sets the delay back to one poll.
    if (!IsSafeWebAddress(request.url)) {
        answer = {};
        answer.response.error = "Unsupported protocol";
    }
    if (!answer.response.transferOk || !request.readBody) {
        answer.response.body.clear();
    } else if (answer.response.body.size() > request.maxBodyBytes) {
        // A body of exactly maxBodyBytes passes; one byte more fails the whole response, status
        // included, but keeps its delay.
        answer.response = {};
        answer.response.error = "body too large";
    }
    HttpRequestId id = nextId++;
    waiting.push_back({id, std::move(answer), std::move(done)});
    return id;
}

void TableHttpClient::Cancel(HttpRequestId id) {
    waiting.erase(
        std::remove_if(waiting.begin(), waiting.end(), [id](const Waiting& w) { return w.id == id; }),
        waiting.end());
}

void TableHttpClient::Poll() {
    std::vector<Waiting> due;
    for (auto it = waiting.begin(); it != waiting.end();) {
        // A count of 3 is due on the third poll. Both 1 and 0 are due on the next one, and a
        // negative count stays queued until cancelled.
        if (it->answer.afterPolls >= 0 && --it->answer.afterPolls <= 0) {
            due.push_back(std::move(*it));
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks run once the walk is over, since one may call Get or Cancel and so change the list
    // being walked. A request made here is first counted on the next poll.
    for (auto& answer : due) {
        if (answer.done) {
            answer.done(answer.answer.response);
        }
    }
}

std::size_t TableHttpClient::RequestsOf(const std::string& url) const {
    return static_cast<std::size_t>(std::count(requests.begin(), requests.end(), url));
}

} // namespace qf
