/*
 * Serves scripted HTTP answers to real clients over loopback sockets. One thread accepts
 * connections and starts another for each, which reads a single request, records it, waits if its
 * target is held, sends the responder's reply and closes the connection. The mutex guards the
 * requests, releases, connections and stopping flag that these threads share with the test, and
 * the condition variable wakes those waiting for a change in them. On destruction the stopping
 * flag and socket shutdowns end the blocked calls, so that the threads can be joined.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace vornak::test {
namespace {

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// With port 0 the system picks the port during bind, so it can only be learned by asking the bound
// socket.
uint16_t BoundPort(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

bool SendAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may accept only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error return; without it SIGPIPE could end the whole test process.
        const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

/// Sends `count` pattern bytes in pieces of a size the pattern repeats after.
bool SendPattern(int connection, size_t count) {
    // The length must stay a multiple of 26, the pattern's period, so that the same piece fits at
    // every offset. For 60000 bytes the loop sends 53248 and then the first 6752 of the piece
    // again.
    constexpr size_t kPiece = 26 * 2048;
    const std::string piece = LoopbackHttpServer::Pattern(std::min(count, kPiece));
    for (size_t at = 0; at < count; at += kPiece) {
        if (!SendAll(connection, std::string_view(piece).substr(0, std::min(kPiece, count - at))))
            return false;
    }
    return true;
}

/// Reads one request: the head up to its blank line, then a body of its Content-Length.
std::optional<LoopbackRequest> ReadRequest(int connection) {
    std::string data;
    char chunk[16384];
    size_t headEnd;
    // The whole buffer is searched each time because the blank line may be split between two
    // reads.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0) return std::nullopt;
        data.append(chunk, static_cast<size_t>(got));
    }
    LoopbackRequest request;
    const size_t lineEnd = data.find("\r\n");
    const std::string line = data.substr(0, lineEnd);
    const size_t space = line.find(' ');
    request.method = line.substr(0, space);
    // The target lies between the first and the last space: in "GET /a HTTP/1.1" these are at 3
    // and 6, which leaves 6 - 3 - 1 = 2 characters, "/a".
    request.target = line.substr(space + 1, line.rfind(' ') - space - 1);
    // The length takes in the CR LF of the last header line, which Header() relies on to find the
    // end of every line. With no headers it is 0.
    request.headerText = data.substr(lineEnd + 2, headEnd - lineEnd);
    const size_t length = std::stoul(request.Header("Content-Length").value_or("0"));
    // The reads above may have gone past the head; those bytes are the start of the body.
    request.body = data.substr(headEnd + 4);
    while (request.body.size() < length) {
        const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0) return std::nullopt;
        request.body.append(chunk, static_cast<size_t>(got));
    }
    return request;
}

} // namespace

std::optional<std::string> LoopbackRequest::Header(std::string_view name) const {
    size_t at = 0;
    while (at < headerText.size()) {
        const size_t end = headerText.find("\r\n", at);
        const std::string_view line = std::string_view(headerText).substr(at, end - at);
        at = end + 2;
        // The length check keeps the colon's index inside the line, and the colon rules out longer
        // names: a search for "Content" does not match "Content-Length".
        if (line.size() > name.size() && line[name.size()] == ':' &&
            strncasecmp(line.data(), name.data(), name.size()) == 0) {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ')
                value.remove_prefix(1);
            return std::string(value);
        }
    }
    return std::nullopt;
}

LoopbackHttpServer::LoopbackHttpServer(Responder responder) : m_responder(std::move(responder)) {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    if (m_listener < 0 ||
        bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 64) != 0)
        throw std::runtime_error("the loopback server cannot listen");
    m_port = BoundPort(m_listener);
    // Started last, since the loop uses the listener and also the mutex and lists, which are
    // declared after the thread member.
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Connections are only shut down here, which wakes a blocked recv or send; each serving
        // thread closes its own descriptor. The lock is released before the joins because those
        // threads need it to finish.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (int connection : m_connections)
            shutdown(connection, SHUT_RDWR);
    }
    m_changed.notify_all();
    shutdown(m_listener, SHUT_RDWR);
    // The acceptor is joined first because it alone adds to m_servers; after that the list can be
    // walked without the lock.
    m_acceptor.join();
    close(m_listener);
    for (std::thread& server : m_servers)
        server.join();
}

std::string LoopbackHttpServer::Url(std::string_view target) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(target);
}

bool LoopbackHttpServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // Counts all requests since the server started, not just those that arrive during the call.
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

std::vector<LoopbackRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackHttpServer::Release(const std::string& target) {
    {
        std::lock_guard lock(m_mutex);
        // The target stays in the set, so a release may come before its request and also covers
        // later requests for the same target.
        m_released.insert(target);
    }
    m_changed.notify_all();
}

void LoopbackHttpServer::ReleaseAll() {
    {
        std::lock_guard lock(m_mutex);
        m_releasedAll = true;
    }
    m_changed.notify_all();
}

LoopbackHttpServer::Reply LoopbackHttpServer::Answer(int status, const std::string& body,
                                                     const std::string& extraHeaders, bool withLength) {
    // Each line in `extraHeaders` must bring its own CR LF, as nothing is added between it and
    // what follows.
    std::string head = "HTTP/1.1 " + std::to_string(status) + " Answer\r\n" + extraHeaders;
    head += withLength ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : "";
    return {head + "Connection: close\r\n\r\n" + body, "", false};
}

std::string LoopbackHttpServer::Pattern(size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = PatternByte(i);
    return bytes;
}

uint16_t LoopbackHttpServer::UnusedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const uint16_t port = BoundPort(probe);
    close(probe); // bound but never listening, and now closed: connections are refused
    return port;
}

void LoopbackHttpServer::AcceptLoop() {
    for (;;) {
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) return;
        // Held from the stopping check until the connection is listed. The destructor therefore
        // either finds the connection and shuts it down, or has already set the flag and it is
        // closed here.
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            close(connection);
            return;
        }
        m_connections.push_back(connection);
        m_servers.emplace_back([this, connection] { Serve(connection); });
    }
}

bool LoopbackHttpServer::WaitForRelease(const std::string& target) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_stopping || m_releasedAll || m_released.contains(target); });
    // Stopping wins over a release, so no reply is begun once the server is being destroyed.
    return !m_stopping;
}

bool LoopbackHttpServer::Trickle(int connection, std::string_view bytes, std::chrono::milliseconds every) {
    for (const char byte : bytes) {
        {
            std::unique_lock lock(m_mutex);
            // Waiting on the condition instead of sleeping lets the destructor cut a long pause
            // short. The pause also comes before the first byte.
            if (m_changed.wait_for(lock, every, [&] { return m_stopping; })) return false;
        }
        if (!SendAll(connection, std::string_view(&byte, 1))) return false;
    }
    return true;
}

void LoopbackHttpServer::Serve(int connection) {
    if (std::optional<LoopbackRequest> request = ReadRequest(connection)) {
        {
            // Recorded before any hold, so a test can wait for a held request to arrive and only
            // then release it.
            std::lock_guard lock(m_mutex);
            m_requests.push_back(*request);
        }
        m_changed.notify_all();
        const bool released = !request->target.starts_with("/hold") || WaitForRelease(request->target);
        if (released) {
            const Reply reply = m_responder(*request);
            bool sent = SendAll(connection, reply.bytes) && SendPattern(connection, reply.patternBytes) &&
                        Trickle(connection, reply.trickle, reply.trickleEvery);
            // The same release serves the hold and the rest, so for a "/hold" target the rest
            // follows without a second wait.
            if (sent && !reply.rest.empty())
                sent = WaitForRelease(request->target) && SendAll(connection, reply.rest);
            if (sent && reply.keepOpen) {
                char drain[4096];
                // Discards whatever the client sends until it closes its side or the destructor
                // shuts the connection down.
                while (recv(connection, drain, sizeof drain, 0) > 0) {
                }
            }
        }
    }
    // Unlisting and closing happen under one lock. Otherwise the destructor could shut down a
    // descriptor number that was already closed and given to another socket.
    std::lock_guard lock(m_mutex);
    m_connections.erase(std::find(m_connections.begin(), m_connections.end(), connection));
    close(connection);
}

} // namespace vornak::test
