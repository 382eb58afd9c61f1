/*
 * Runs HTTP GETs on libcurl's multi interface. Get registers the callback and puts a Transfer in
 * `incoming`; the worker in Run configures it, drives it and puts the outcome in `finished`, from
 * which Poll calls the callback on the caller's thread. The mutex guards the lists and the cancel
 * flag that both threads touch, while `callbacks` and `nextId` belong to the main loop alone and
 * have no lock. A request counts as live only while its id is in `callbacks`, so an answer whose
 * id is gone is discarded.
 */
#include "platform/http/CurlHttpClient.h"

#include <atomic>
#include <curl/curl.h>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace qf {
namespace {

constexpr long kMostRedirects = 5;

// libcurl's global setup has to come before any other use of it; the once flag lets several
// clients be built without repeating it.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer, owned by the worker from the moment it is handed over.
struct Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    CURL* easy = nullptr;
    // Grows chunk by chunk in WriteBody and is moved into the response by Finish.
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    bool stoppedOnPurpose = false;

    // The easy handle must already be out of the multi handle here, which is why the worker's
    // `drop` removes it before erasing. A transfer that failed in Configure was never added and
    // can simply be destroyed.
    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }
};

// libcurl calls this for each chunk of the body; returning fewer bytes than were offered ends the
// transfer with CURLE_WRITE_ERROR. The two flags record why, so that Finish can tell a wanted stop
// from a failure.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    if (!transfer->request.readBody) {
        // The status line and headers answered the question; the body is not wanted.
        transfer->stoppedOnPurpose = true;
        return 0;
    }
    // The cap is tested before appending, so the body never outgrows it: with a cap of 1000 and
    // 900 bytes held, a chunk of 200 stops the transfer, while one of 100 still fits.
    if (transfer->body.size() + bytes > transfer->request.maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// The first option that fails short-circuits the rest and makes the result false. The handle keeps
// raw pointers to `t` (write data, error buffer, private data), so the Transfer must stay at one
// address; moving its unique_ptr between containers does not move it.
bool Configure(Transfer& t) {
    t.easy = curl_easy_init();
    if (t.easy == nullptr) {
        return false;
    }
    CURL* e = t.easy;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMostRedirects) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t.request.connectTimeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.request.totalTimeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    // Keeps libcurl from using signals for timeouts, which would be process-wide and unsuited to a
    // worker thread.
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    // Stops early when the server announces too large a size; a body of unannounced length is
    // caught by WriteBody instead.
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(t.request.maxBodyBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_USERAGENT, "Quillfen") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PRIVATE, &t) == CURLE_OK;
    return ok;
}

// Success means the transfer completed, whatever the HTTP status: a 404 still gives transferOk,
// with 404 in `status`. When WriteBody stopped on purpose the body is empty, since nothing was
// appended.
HttpResponse Finish(Transfer& t, CURLcode code) {
    HttpResponse response;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && t.stoppedOnPurpose)) {
        response.transferOk = true;
        response.body = std::move(t.body);
        return response;
    }
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "body too large (more than " + std::to_string(t.request.maxBodyBytes) + " bytes)";
    } else if (t.errorText[0] != '\0') {
        response.error = std::string(curl_easy_strerror(code)) + ": " + t.errorText;
    } else {
        response.error = curl_easy_strerror(code);
    }
    return response;
}

} // namespace

struct CurlHttpClient::Impl {
    struct Finished {
        HttpRequestId id;
        HttpResponse response;
    };

    // Driven by the worker alone; other threads only call curl_multi_wakeup on it, which libcurl
    // allows from any thread.
    CURLM* multi = nullptr;
    std::thread worker;
    std::atomic<bool> stopping{false};

    // Shared with the worker, under the lock.
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::vector<HttpRequestId> cancelled;
    bool cancelEverything = false;
    std::vector<Finished> finished;

    // Main loop only.
    std::map<HttpRequestId, Callback> callbacks;
    HttpRequestId nextId = 1;

    void Run();
};

void CurlHttpClient::Impl::Run() {
    std::map<HttpRequestId, std::unique_ptr<Transfer>> running;
    // Takes the id by value because callers pass the map's own key, which the erase destroys. An
    // unknown id, such as one that has already finished, is ignored.
    auto drop = [&](HttpRequestId id) {
        auto found = running.find(id);
        if (found != running.end()) {
            curl_multi_remove_handle(multi, found->second->easy);
            running.erase(found);
        }
    };
    while (!stopping.load()) {
        std::vector<std::unique_ptr<Transfer>> added;
        std::vector<HttpRequestId> dropped;
        bool dropAll = false;
        {
            // The lists are swapped out so that the lock is held briefly and never during network
            // work.
            std::lock_guard<std::mutex> lock(mutex);
            added.swap(incoming);
            dropped.swap(cancelled);
            dropAll = cancelEverything;
            cancelEverything = false;
        }
        // Cancelling comes before adding, so a Get made right after CancelAll survives even when
        // the worker sees both in the same pass.
        if (dropAll) {
            while (!running.empty()) {
                drop(running.begin()->first);
            }
        }
        for (HttpRequestId id : dropped) {
            drop(id);
        }
        for (auto& transfer : added) {
            HttpRequestId id = transfer->id;
            if (!Configure(*transfer) || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
                HttpResponse failed;
                failed.error = "the request could not be set up";
                // A setup failure is reported like any other answer, so the callback still gets
                // its call from Poll.
                std::lock_guard<std::mutex> lock(mutex);
                finished.push_back({id, std::move(failed)});
                continue;
            }
            running[id] = std::move(transfer);
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // The result is copied out first, because removing the handle from the multi
            // invalidates `message`. Likewise the response and id are taken before `drop` destroys
            // the transfer.
            CURLcode code = message->data.result;
            HttpResponse response = Finish(*transfer, code);
            HttpRequestId id = transfer->id;
            drop(id);
            std::lock_guard<std::mutex> lock(mutex);
            finished.push_back({id, std::move(response)});
        }
        // Sleeps until a socket is ready, a timeout of libcurl's is due, or Get/Cancel wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers still running at shutdown are removed here, so the multi handle is empty when the
    // destructor cleans it up.
    while (!running.empty()) {
        drop(running.begin()->first);
    }
}

CurlHttpClient::CurlHttpClient() : impl(std::make_unique<Impl>()) {
    GlobalInitOnce();
    impl->multi = curl_multi_init();
    impl->worker = std::thread([this] { impl->Run(); });
}

// The flag is set before the wake-up, so the worker sees it as soon as its poll returns instead of
// sleeping out its second. The multi handle may be freed only after the join, as the worker uses
// it until then.
CurlHttpClient::~CurlHttpClient() {
    impl->stopping.store(true);
    curl_multi_wakeup(impl->multi);
    impl->worker.join();
    curl_multi_cleanup(impl->multi);
}

// Ids count up from 1 and are not reused, so a late answer to a cancelled request cannot reach a
// newer one's callback. The request is copied, so the caller need not keep it.
HttpRequestId CurlHttpClient::Get(const HttpRequest& request, Callback done) {
    HttpRequestId id = impl->nextId++;
    impl->callbacks[id] = std::move(done);
    if (!IsSafeWebAddress(request.url)) {
        // Never handed to libcurl: it fails like any refused transfer, in a later Poll.
        HttpResponse refused;
        refused.error = "Unsupported protocol or unsafe address";
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->finished.push_back({id, std::move(refused)});
        return id;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = request;
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(impl->multi);
    return id;
}

// Erasing the callback is what silences the request; telling the worker merely ends the transfer
// sooner. An id already answered or cancelled does nothing.
void CurlHttpClient::Cancel(HttpRequestId id) {
    if (impl->callbacks.erase(id) == 0) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->cancelled.push_back(id);
    }
    curl_multi_wakeup(impl->multi);
}

// The worker may still be finishing a transfer and add its answer after this clears the list; Poll
// drops it for want of a callback.
void CurlHttpClient::CancelAll() {
    impl->callbacks.clear();
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->incoming.clear();
        impl->finished.clear();
        impl->cancelEverything = true;
    }
    curl_multi_wakeup(impl->multi);
}

void CurlHttpClient::Poll() {
    std::vector<Impl::Finished> answers;
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        if (impl->finished.empty()) {
            return;
        }
        // Callbacks run without the lock, so they may call Get or Cancel, which take it.
        answers.swap(impl->finished);
    }
    for (auto& answer : answers) {
        auto found = impl->callbacks.find(answer.id);
        if (found == impl->callbacks.end()) {
            continue; // cancelled after it finished
        }
        // The entry is gone before the call, so the callback may change `callbacks` freely and
        // Pending no longer counts this request.
        Callback done = std::move(found->second);
        impl->callbacks.erase(found);
        if (done) {
            done(answer.response);
        }
    }
}

// Includes requests whose answer has arrived but has not yet been handed out by Poll.
std::size_t CurlHttpClient::Pending() const {
    return impl->callbacks.size();
}

} // namespace qf
