#pragma once
// A small HTTP server for tests, on 127.0.0.1 and a port the system picks: each route answers with
// raw bytes, streams a long body, or accepts and never answers. It runs one thread per connection
// and stops, closing every connection, when destroyed. Nothing leaves the machine.

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qf::test {

class LocalHttpServer {
public:
    struct Route {
        // The whole answer, status line and headers included.
        std::string raw;
        // When above 0, a 200 answer whose body is this many bytes, written in chunks.
        std::size_t streamBytes = 0;
        // Accepts the request and never answers.
        bool silent = false;
    };

    LocalHttpServer();
    ~LocalHttpServer();

    void Add(const std::string& path, Route route);
    // A plain answer: status, content type and body.
    void AddBody(const std::string& path, int status, const std::string& body,
                 const std::string& type = "application/json");
    void AddRedirect(const std::string& path, const std::string& location);

    std::string Url(const std::string& path) const;
    int Port() const { return port; }
    int Requests() const { return requests.load(); }
    // A port on 127.0.0.1 on which nothing listens.
    static int RefusedPort();

private:
    void Accept();
    void Serve(int client);

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> requests{0};
    std::mutex mutex;
    std::map<std::string, Route> routes;
    std::vector<std::thread> connections;
    std::vector<int> clients;
    std::thread acceptor;
};

} // namespace qf::test
