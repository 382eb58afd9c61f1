/*
 * Answers HTTP requests on a loopback socket with canned routes, using plain POSIX sockets and
 * threads. The constructor opens the listener and starts the acceptor thread, which hands each
 * accepted socket to a new thread running Serve. Serve reads the request head, looks up the path
 * and writes, streams or withholds the answer. The mutex guards routes and clients, which several
 * threads touch, while the stopping flag is checked at least every 50 ms by the waiting loops so
 * that the destructor can join them.
 */
#include "platform/http/LocalHttpServer.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qf::test {
namespace {

// Binding to port 0 lets the system choose a free port, which getsockname then reads back. On
// failure the result is -1 and port keeps its old value.
int ListenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the test process. send may also take only part of the data, hence the
        // loop.
        ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    listener = ListenOnLoopback(port);
    acceptor = std::thread([this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping.store(true);
    // The acceptor is joined first, so neither clients nor connections can grow while they are
    // walked below.
    acceptor.join();
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (int client : clients) {
            if (client >= 0) {
                ::shutdown(client, SHUT_RDWR);
            }
        }
    }
    // Joined without holding the mutex, since each Serve thread takes it to clear its slot before
    // it ends.
    for (auto& connection : connections) {
        connection.join();
    }
    if (listener >= 0) {
        ::close(listener);
    }
}

int LocalHttpServer::RefusedPort() {
    int port = 0;
    int fd = ListenOnLoopback(port);
    ::close(fd); // nothing listens there any more
    return port;
}

void LocalHttpServer::Add(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(mutex);
    routes[path] = std::move(route);
}

void LocalHttpServer::AddBody(const std::string& path, int status, const std::string& body,
                              const std::string& type) {
    Route route;
    route.raw = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + type +
                "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    Add(path, std::move(route));
}

void LocalHttpServer::AddRedirect(const std::string& path, const std::string& location) {
    Route route;
    route.raw =
        "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    Add(path, std::move(route));
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void LocalHttpServer::Accept() {
    while (!stopping.load()) {
        // poll ignores a negative descriptor, so if listening failed this loop merely times out
        // until stopping is set.
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) {
            continue;
        }
        int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        std::lock_guard<std::mutex> lock(mutex);
        clients.push_back(client);
        connections.emplace_back([this, client] { Serve(client); });
    }
}

void LocalHttpServer::Serve(int client) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    requests.fetch_add(1);
    std::string path;
    if (auto space = request.find(' '); space != std::string::npos) {
        auto end = request.find(' ', space + 1);
        // For "GET /probe HTTP/1.1" the spaces are at 3 and 10, so 6 characters from index 4 give
        // "/probe". A query string would stay part of the key.
        path = request.substr(space + 1, end == std::string::npos ? std::string::npos : end - space - 1);
    }
    Route route;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (auto it = routes.find(path); it != routes.end()) {
            // Copied so that the lock is not held during a long stream or a silent wait.
            route = it->second;
            found = true;
        }
    }
    if (!found) {
        route.raw = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    if (route.silent) {
        while (!stopping.load()) {
            pollfd idle{client, POLLIN, 0};
            // A readable socket whose recv returns 0 or less means the client has gone; further
            // bytes are dropped.
            if (::poll(&idle, 1, 50) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0) {
                break;
            }
        }
    } else if (route.streamBytes > 0) {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
        bool open = SendAll(client, head.data(), head.size());
        std::string chunk(64 * 1024, '[');
        // Whole 64 KiB chunks are sent, so 100 MiB takes 1600 of them and other sizes round up. A
        // client that hangs up ends the loop through open.
        for (std::size_t sent = 0; open && sent < route.streamBytes && !stopping.load();
             sent += chunk.size()) {
            open = SendAll(client, chunk.data(), chunk.size());
        }
    } else {
        SendAll(client, route.raw.data(), route.raw.size());
    }
    ::shutdown(client, SHUT_WR);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The slot is cleared before close, because the system may reuse the number and the
        // destructor would then shut down the wrong socket.
        for (auto& fd : clients) {
            if (fd == client) {
                fd = -1;
            }
        }
    }
    ::close(client);
}

} // namespace qf::test
