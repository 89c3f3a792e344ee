#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/threads/mutex.h"

/// The table behind the network_* socket ids: 1024 slots, each holding a socket or a server;
/// the clients a server accepts get slots of their own. Once per step the poll runs every slot's
/// pending work, and what arrives reaches game code as networking events. Main thread only;
/// "SocketMutex" guards the table, the sockets and the servers.
namespace vornak {

class wzSocket;
class wzServer;

inline constexpr int32_t kSocketSlots = 1024;
/// The most clients one server may take.
inline constexpr int32_t kServerMaxClients = 1014;

struct SocketSlot {
    bool used = false;
    bool acceptedClient = false;
    std::unique_ptr<wzSocket> socket;
    std::unique_ptr<wzServer> server;
};

Mutex& SocketMutex();

/// The slot of an id in 0..1023 that is used, or null.
SocketSlot* Network_UsedSlot(int32_t id);
/// The first free slot, marked used with nothing in it; -1 when none is left.
int32_t Network_AllocSlot();
/// Frees a slot: a server's clients with it, a socket closed and removed from every server.
void Network_FreeSocket(int32_t slot);
/// Frees the slot that holds `socket`; its index, or -1 when no slot holds it.
int32_t Network_FreeSocketOf(wzSocket* socket);
void Network_FreeAll();
void Network_ClearTable();

/// The per-step poll, run before the timelines and alarms.
void Network_Process();
/// Runs every server's work (also while a synchronous read waits).
void Network_ProcessServers();

/// Settings shared by every socket.
struct NetworkSettings {
    int32_t connectTimeoutMs = 50000;
    bool asyncConnect = false;
    /// Where broadcasts go (host order); tests point it at the loopback broadcast address so
    /// that nothing leaves the machine.
    uint32_t broadcastAddress = 0xFFFFFFFFu;
};
NetworkSettings& Network_Settings();

/// The networking events: type 1 (a server's client connected) or 2 (it left).
void Network_PostConnectEvent(int32_t serverId, int32_t clientId, int32_t port, int32_t otherPort,
                              const std::string& address, bool connected);
/// Type 3: data arrived on a slot; the buffer goes with the event.
void Network_PostDataEvent(int32_t slot, int32_t buffer, int32_t size);
/// Type 4: a connect finished.
void Network_PostConnectResult(int32_t slot, bool succeeded);

} // namespace vornak
