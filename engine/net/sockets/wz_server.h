#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/net/sockets/wz_socket.h"

namespace vornak {

/// The sockets a server watches, its listening socket among them.
class ClientSet {
  public:
    static constexpr int32_t kCapacity = 1024;

    void Add(wzSocket* socket);
    /// False when the socket was not in the set.
    bool Remove(wzSocket* socket);
    bool Contains(const wzSocket* socket) const;
    /// The table's places, empty ones null.
    std::span<wzSocket* const> Places() const { return m_places; }
    std::span<const SocketHandle> Handles() const { return m_handles; }

  private:
    std::array<wzSocket*, kCapacity> m_places{};
    std::vector<SocketHandle> m_handles;
};

/// A listening server: a stream server accepts clients into slots of their own and runs the
/// handshake with them (unless raw); a datagram server reads datagrams from any sender.
class wzServer {
  public:
    explicit wzServer(bool raw) : m_raw(raw) {}
    ~wzServer();
    wzServer(const wzServer&) = delete;
    wzServer& operator=(const wzServer&) = delete;

    /// Listens; 0, or a negative code.
    int Start(int32_t kind, int32_t port, int32_t maxClients, bool debugLink);
    void Free();
    /// False when the socket was not one of this server's.
    bool RemoveClient(wzSocket* socket);
    void SetId(int32_t slot);
    void Process();
    void HandleClientData(wzSocket* client, std::span<const uint8_t> message);

    wzSocket* Listener() const { return m_listener.get(); }
    ClientSet& Clients() { return m_clients; }
    int32_t Id() const { return m_id; }
    bool Raw() const { return m_raw; }
    int32_t ClientCount() const { return m_clientCount; }

  private:
    void ProcessStream(const std::vector<SocketHandle>& ready);
    void ProcessDatagrams();
    void Accept();
    void Refuse(wzSocket& client);
    void Disconnected(wzSocket* client);
    void CheckAnswer(wzSocket* client, std::span<const uint8_t> message);
    void AcceptUpgrade(wzSocket* client, std::span<const uint8_t> request);
    /// Takes a client whose handshake failed out of the set; its slot is freed once its data
    /// has been read.
    void DropClient(wzSocket* client);
    /// Reports a client that finished connecting.
    void Connected(wzSocket* client);
    /// A debug link's request: handed to the debugger when it carries the debugger's header.
    void DebugRequest(wzSocket* client, std::span<const uint8_t> message);
    /// A debug link's client went away: the debugger forgets its breakpoints and lets the game run.
    void DebugClientGone();

    std::unique_ptr<wzSocket> m_listener;
    ClientSet m_clients;
    int32_t m_id = -1;
    bool m_raw;
    int32_t m_kind = 0;
    int32_t m_maxClients = 1014;
    int32_t m_clientCount = 0;
    bool m_debugLink = false;
};

} // namespace vornak
