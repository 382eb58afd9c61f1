/*
 * Offline requests only queue up: Get stores the callback under a fresh id, and Poll later answers
 * the whole queue with one shared failure. Cancelling before that erases the entry. The address
 * check stands apart and keeps no state.
 */
#include "platform/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace qf {

HttpRequestId OfflineHttpClient::Get(const HttpRequest&, Callback done) {
    ++made;
    HttpRequestId id = nextId++;
    waiting.push_back({id, std::move(done)});
    return id;
}

void OfflineHttpClient::Cancel(HttpRequestId id) {
    waiting.erase(
        std::remove_if(waiting.begin(), waiting.end(), [id](const Waiting& w) { return w.id == id; }),
        waiting.end());
}

void OfflineHttpClient::CancelAll() {
    waiting.clear();
}

void OfflineHttpClient::Poll() {
    if (waiting.empty()) {
        return;
    }
    std::vector<Waiting> answering;
    // Emptying the member list first lets a callback call Get safely: its request joins the next
    // Poll, and the vector being looped over never grows.
    answering.swap(waiting);
    HttpResponse offline;
    offline.error = "network is off";
    for (auto& request : answering) {
        if (request.done) {
            request.done(offline);
        }
    }
}

bool IsSafeWebAddress(std::string_view url) {
    if (url.size() > 2048) {
        return false;
    }
    std::string_view rest;
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) {
            return false;
        }
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) {
                return false;
            }
        }
        rest = url.substr(scheme.size());
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) {
        return false;
    }
    // A host must follow: not empty, not starting with a path, a query or user info alone.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#' ||
        rest.front() == '@' || rest.front() == ':') {
        return false;
    }
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // The range test also refuses every non-ASCII byte, so such characters must arrive
        // percent-encoded.
        if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\'' || c == '`' || c == '<' || c == '>' ||
            c == '\\' || c == '{' || c == '}' || c == '|' || c == '^') {
            return false;
        }
    }
    return true;
}

} // namespace qf
