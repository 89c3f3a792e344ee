/*
 * Owns the fixed table of socket and server slots behind the ids that scripts and events use. A
 * slot is claimed first and filled by its user; freeing it detaches the object from the servers
 * that know it before it is destroyed. Network_Process does the work of each step: it polls
 * connections, runs servers, reads client sockets and then runs the reliable datagram timers.
 * Results leave as key and value maps posted as networking events. One mutex guards the claiming,
 * freeing and processing of slots.
 */
#include "engine/net/sockets/socket_table.h"

#include <array>
#include <mutex>

#include "engine/core/report/console.h"
#include "engine/ds/ds_map.h"
#include "engine/net/async/async_posted_event.h"
#include "engine/net/async/async_request.h"
#include "engine/net/sockets/reliable_udp.h"
#include "engine/net/sockets/wz_server.h"

namespace vornak {
namespace {

std::array<SocketSlot, kSocketSlots>& SocketSlots() {
    static auto* table = new std::array<SocketSlot, kSocketSlots>(); // sockets may be freed at exit
    return *table;
}

/// The "ip" and "port" an event names for a slot: its socket's, or its server's listener's.
const wzSocket* EndpointOf(int32_t slot) {
    const SocketSlot* used = Network_UsedSlot(slot);
    if (used == nullptr) return nullptr;
    if (used->socket) return used->socket.get();
    return used->server ? used->server->Listener() : nullptr;
}

// A buffer id of 0 or more is handed over with the event; -1 stands for an event without a buffer.
void Post(std::span<const DsMapPair> pairs, int32_t buffer) {
    const int32_t map = DS_CreateMapFromPairs(pairs.data(), static_cast<int32_t>(pairs.size()));
    if (buffer >= 0)
        Async_PostEventEx(map, buffer, ev_networking);
    else
        Async_PostEvent(map, ev_networking);
}

} // namespace

// The same thread must be able to lock this twice: Network_FreeSocketOf holds it while calling
// Network_FreeSocket, which locks it again.
Mutex& SocketMutex() {
    static auto* mutex = new Mutex("SocketMutex");
    return *mutex;
}

NetworkSettings& Network_Settings() {
    static NetworkSettings settings;
    return settings;
}

// Takes no lock. The array never moves, so the pointer stays valid, but the slot can be freed and
// claimed again behind it.
SocketSlot* Network_UsedSlot(int32_t id) {
    if (id < 0 || id >= kSocketSlots) return nullptr;
    SocketSlot& slot = SocketSlots()[static_cast<size_t>(id)];
    return slot.used ? &slot : nullptr;
}

// Claims the lowest free slot, or returns -1 when all are used. The slot has no socket or server
// yet, so other code has to test both pointers.
int32_t Network_AllocSlot() {
    std::lock_guard lock(SocketMutex());
    for (int32_t i = 0; i < kSocketSlots; ++i) {
        SocketSlot& slot = SocketSlots()[static_cast<size_t>(i)];
        if (slot.used) continue;
        slot.used = true;
        slot.acceptedClient = false;
        return i;
    }
    return -1;
}

void Network_FreeSocket(int32_t index) {
    if (index < 0 || index >= kSocketSlots) {
        DebugConsole().Output("FreeSocket: Specified socket %d invalid\n", index);
        return;
    }
    std::lock_guard lock(SocketMutex());
    auto& table = SocketSlots();
    SocketSlot& slot = table[static_cast<size_t>(index)];
    // The slot is marked free and its objects are moved out before they are shut down, so a lookup
    // made meanwhile no longer finds them. Freeing an unused slot changes nothing.
    slot.used = false;
    slot.acceptedClient = false;
    if (std::unique_ptr<wzServer> server = std::move(slot.server)) {
        for (SocketSlot& client : table) {
            if (!client.acceptedClient || !client.socket || !server->Clients().Contains(client.socket.get()))
                continue;
            // The server forgets the client before the slot is cleared, because clearing it
            // destroys the socket the server points to.
            server->RemoveClient(client.socket.get());
            client = SocketSlot{};
        }
        server->Free();
    }
    if (std::unique_ptr<wzSocket> socket = std::move(slot.socket)) {
        // Other servers may still list this socket as a client; they drop it here, before it is
        // destroyed at the end of the block.
        for (SocketSlot& other : table) {
            if (other.used && other.server) other.server->RemoveClient(socket.get());
        }
        socket->Close();
        socket->m_state = kSocketClosed;
    }
}

// The socket is destroyed when a slot is found, so the caller must not use the pointer afterwards.
// It must not be null, since a slot that holds only a server would match.
int32_t Network_FreeSocketOf(wzSocket* socket) {
    std::lock_guard lock(SocketMutex());
    for (int32_t i = 0; i < kSocketSlots; ++i) {
        const SocketSlot& slot = SocketSlots()[static_cast<size_t>(i)];
        if (slot.used && slot.socket.get() == socket) {
            Network_FreeSocket(i);
            return i;
        }
    }
    return -1;
}

void Network_FreeAll() {
    for (int32_t i = 0; i < kSocketSlots; ++i)
        Network_FreeSocket(i);
}

// Sockets go first, then the reliable state, so no pending datagram or sequence number is carried
// into a new run.
void Network_ClearTable() {
    Network_FreeAll();
    Reliable_Reset();
}

// Runs servers only. ReadSync calls it while it blocks, when reading the client sockets as well
// could take the bytes it is waiting for.
void Network_ProcessServers() {
    std::lock_guard lock(SocketMutex());
    for (SocketSlot& slot : SocketSlots()) {
        if (slot.used && slot.server) slot.server->Process();
    }
}

void Network_Process() {
    std::lock_guard lock(SocketMutex());
    for (SocketSlot& slot : SocketSlots()) {
        if (!slot.used) continue;
        if (slot.socket) slot.socket->PollConnect();
        if (slot.server) {
            slot.server->Process();
            continue;
        }
        wzSocket* socket = slot.socket.get();
        // Accepted clients are not read here, nor are sockets still connecting or in their
        // handshake, whose bytes belong to HandshakeStep.
        if (socket == nullptr || !socket->HasReceiveBuffer() || slot.acceptedClient ||
            socket->m_connectPending || socket->m_handshakeRunning)
            continue;
        if (Socket_IsDatagramKind(socket->m_kind))
            socket->ReadDatagrams();
        else
            socket->ReadStream(nullptr);
    }
    // Runs after the reads, so acknowledgements that arrived in this pass remove their datagrams
    // before repeats are chosen.
    Reliable_Tick();
}

void Network_PostConnectEvent(int32_t serverId, int32_t clientId, int32_t port, int32_t otherPort,
                              const std::string& address, bool connected) {
    const DsMapPair pairs[] = {
        {"type", connected ? 1.0 : 2.0, nullptr},
        {"id", static_cast<double>(serverId), nullptr},
        {"socket", static_cast<double>(clientId), nullptr},
        {"port", static_cast<double>(port), nullptr},
        {"other_port", static_cast<double>(otherPort), nullptr},
        {"ip", 0, address.c_str()},
    };
    Post(pairs, -1);
}

void Network_PostDataEvent(int32_t slot, int32_t buffer, int32_t size) {
    const wzSocket* endpoint = EndpointOf(slot);
    // The copy has to live until Post returns, because the pairs hold only a pointer to its text.
    // A slot without an endpoint gives an empty address and port 0.
    const std::string address = endpoint ? endpoint->m_address : "";
    const DsMapPair pairs[] = {
        {"type", 3, nullptr},
        {"id", static_cast<double>(slot), nullptr},
        {"buffer", static_cast<double>(buffer), nullptr},
        {"size", static_cast<double>(size), nullptr},
        {"ip", 0, address.c_str()},
        {"port", static_cast<double>(endpoint ? endpoint->m_port : 0), nullptr},
    };
    Post(pairs, buffer);
}

// The slot appears under both "socket" and "id", since a connecting client has no separate server
// id.
void Network_PostConnectResult(int32_t slot, bool succeeded) {
    const wzSocket* endpoint = EndpointOf(slot);
    const std::string address = endpoint ? endpoint->m_address : "";
    const DsMapPair pairs[] = {
        {"type", 4, nullptr},
        {"socket", static_cast<double>(slot), nullptr},
        {"id", static_cast<double>(slot), nullptr},
        {"succeeded", succeeded ? 1.0 : 0.0, nullptr},
        {"ip", 0, address.c_str()},
        {"port", static_cast<double>(endpoint ? endpoint->m_port : 0), nullptr},
    };
    Post(pairs, -1);
}

} // namespace vornak
