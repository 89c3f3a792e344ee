/*
 * Runs a listening server: it opens the port, accepts clients and moves each through its
 * handshake, then passes on what they send. Process asks which handles are readable and either
 * walks the client set or empties the datagram queue. Received stream data comes back through
 * HandleClientData, where the client's state decides what the bytes mean. The set holds plain
 * pointers, since accepted sockets belong to their table slots and the listener to the server. A
 * socket therefore has to leave the set before it is closed or destroyed.
 */
#include "engine/net/sockets/wz_server.h"

#include <algorithm>
#include <mutex>

#include "engine/core/report/console.h"
#include "engine/net/sockets/debug_link_hooks.h"
#include "engine/net/sockets/network_log.h"
#include "engine/net/sockets/packet_header.h"
#include "engine/net/sockets/socket_table.h"

namespace vornak {
namespace {

constexpr int kBacklog = 5;
// 65536 bytes hold the largest UDP payload over IPv4, 65507 bytes.
constexpr int32_t kDatagramBuffer = 64 * 1024;

// Stream kinds listen and accept clients; for the other kinds the listener itself receives the
// datagrams.
bool IsStreamKind(int32_t kind) {
    return kind == kSocketTcp || kind == kSocketStream || kind == kSocketWebSocket;
}

/// Sends all of a message; "send error" is logged when fewer bytes went out.
bool SendWhole(wzSocket* socket, const void* bytes, int length) {
    if (socket->Send(static_cast<const uint8_t*>(bytes), length) == length) return true;
    DebugConsole().Output("send error");
    return false;
}

} // namespace

void ClientSet::Add(wzSocket* socket) {
    // Empty places are reused, so a place says nothing about the order in which clients came.
    auto place = std::find(m_places.begin(), m_places.end(), nullptr);
    if (place != m_places.end()) *place = socket;
    // A handle is listed once, so the wait is not asked about it twice.
    if (m_handles.size() < kCapacity &&
        std::find(m_handles.begin(), m_handles.end(), socket->m_socket) == m_handles.end())
        m_handles.push_back(socket->m_socket);
}

bool ClientSet::Remove(wzSocket* socket) {
    auto place = std::find(m_places.begin(), m_places.end(), socket);
    if (place == m_places.end()) return false;
    *place = nullptr;
    // The handle is looked up by the socket's current value. After Close that is kNoSocket and the
    // old handle would stay in the list, so Remove has to come first.
    std::erase(m_handles, socket->m_socket);
    return true;
}

bool ClientSet::Contains(const wzSocket* socket) const {
    return std::find(m_places.begin(), m_places.end(), socket) != m_places.end();
}

wzServer::~wzServer() {
    Free();
}

int wzServer::Start(int32_t kind, int32_t port, int32_t maxClients, bool debugLink) {
    m_maxClients = maxClients;
    m_kind = kind;
    m_debugLink = debugLink;
    if (kind < kSocketTcp || kind > kSocketWebSocket || kind == kSocketBluetooth) return -1;
    // m_listener is set again only at the very end, so after a failed Start it is null and Process
    // does nothing.
    m_listener.reset();
    auto listener = std::make_unique<wzSocket>(kind);
    listener->m_debugLink = debugLink;
    listener->SetupListening();
    if (listener->m_socket == kNoSocket) {
        DebugConsole().Output("Error: Can't open main server socket\n");
        return -1;
    }
    // An early return destroys the local listener, which closes its handle.
    if (const int result = listener->Bind(static_cast<uint16_t>(port)); result != 0) {
        DebugConsole().Output("cannot bind port ");
        return result;
    }
    if (IsStreamKind(kind)) {
        if (const int result = listener->Listen(kBacklog); result != 0) {
            DebugConsole().Output("cannot listen on selected port");
            return result;
        }
    } else {
        listener->SetReceiveBuffer(kDatagramBuffer);
    }
    listener->m_port = port;
    m_clients = ClientSet();
    // The set is new, so the listener gets place 0 and ProcessStream looks at it before the
    // clients.
    m_clients.Add(listener.get());
    m_listener = std::move(listener);
    return 0;
}

void wzServer::Free() {
    m_listener.reset();
    // This empties the set without touching the clients, which their slots own.
    m_clients = ClientSet();
}

bool wzServer::RemoveClient(wzSocket* socket) {
    // The count goes down only for a socket that was in the set, so removing a dropped client a
    // second time changes nothing.
    if (!m_clients.Remove(socket)) return false;
    --m_clientCount;
    return true;
}

void wzServer::SetId(int32_t slot) {
    m_id = slot;
    // Deliver posts data under the socket's own id, so datagrams read by the listener arrive under
    // the server's slot. A listener made by a later Start needs SetId again.
    if (m_listener) m_listener->m_id = slot;
}

void wzServer::Process() {
    if (!m_listener) return;
    std::lock_guard lock(SocketMutex());
    // A copy, because accepting and dropping clients changes the set's list while the results are
    // in use.
    const std::vector<SocketHandle> handles(m_clients.Handles().begin(), m_clients.Handles().end());
    std::unique_ptr<bool[]> ready(new bool[handles.size()]());
    // A timeout of 0 only looks and does not wait, so an idle server does not hold up the step.
    const int count = Socket_Api().WaitReadable(handles, {ready.get(), handles.size()}, 0);
    if (count == 0) return;
    if (count < 0) {
        Network_LogLastError();
        return;
    }
    std::vector<SocketHandle> readyHandles;
    for (size_t i = 0; i < handles.size(); ++i) {
        // Collected as handles and not as positions: the list of handles and the table of places
        // are not in the same order.
        if (ready[i]) readyHandles.push_back(handles[i]);
    }
    if (IsStreamKind(m_kind))
        ProcessStream(readyHandles);
    else
        ProcessDatagrams();
}

void wzServer::ProcessStream(const std::vector<SocketHandle>& ready) {
    for (int32_t place = 0; place < ClientSet::kCapacity; ++place) {
        // Read afresh for each place, since handling one socket can empty places. A client
        // accepted in this pass waits for the next one, as its handle was not among those asked
        // about.
        wzSocket* socket = m_clients.Places()[static_cast<size_t>(place)];
        if (socket == nullptr || std::find(ready.begin(), ready.end(), socket->m_socket) == ready.end())
            continue;
        if (socket == m_listener.get()) {
            Accept();
        } else if (!socket->ReadStream(this)) {
            Disconnected(socket);
        } else if (socket->m_state == kSocketClosed) {
            Network_FreeSocketOf(socket); // dropped while its data was read
        }
    }
}

void wzServer::Accept() {
    SocketEndpoint peer;
    const SocketHandle accepted = Socket_Api().Accept(m_listener->m_socket, peer);
    if (accepted == kNoSocket) {
        Network_LogLastError();
        return;
    }
    // The wrapper owns the handle from here, so each return below closes it.
    auto client = std::make_unique<wzSocket>(accepted, m_kind, true);
    client->m_server = this;
    client->m_address = Network_DottedText(peer.address);
    client->m_peerPort = peer.port;
    // The limit is tested first, so a full server takes no slot from the table. With m_maxClients
    // 2 and two clients connected, the third gets -1 and is refused, just as when the table is
    // full.
    const int32_t slot = m_clientCount < m_maxClients ? Network_AllocSlot() : -1;
    if (slot < 0) {
        Refuse(*client);
        return;
    }
    SocketSlot* used = Network_UsedSlot(slot);
    used->acceptedClient = true;
    ++m_clientCount;
    client->m_id = slot;
    m_clients.Add(client.get());
    client->GetPeerName();
    DebugConsole().Output("Client(%d) Connected: %s\n", slot, client->m_address.c_str());
    client->m_port = m_listener->m_port;
    // Who speaks first depends on the kind: a WebSocket client has to send its request, a raw
    // client counts as connected at once, and the others are greeted by the server.
    if (m_kind == kSocketWebSocket) {
        client->m_state = kSocketUpgradeAwaited;
    } else if (m_raw) {
        Connected(client.get());
    } else {
        client->m_state = kSocketGreeted;
        if (!SendWhole(client.get(), kHandshakeGreeting, kHandshakeGreetingSize))
            m_clients.Remove(client.get());
    }
    // The move changes the owner and not the object's address, so the pointer in the set stays
    // good.
    used->socket = std::move(client);
}

void wzServer::Refuse(wzSocket& client) {
    DebugConsole().Output("Client Refused: %s\n", client.m_address.c_str());
    SendWhole(&client, kHandshakeRefusal, kHandshakeRefusalSize);
}

void wzServer::Disconnected(wzSocket* client) {
    DebugConsole().Output("Client(%d) Disconnected: %s\n", client->m_id, client->m_address.c_str());
    // These are copied because the event below needs them after Network_FreeSocketOf has destroyed
    // the client.
    const int32_t state = client->m_state, port = client->m_port;
    const int32_t peerPort = static_cast<int32_t>(client->m_peerPort);
    const std::string address = client->m_address;
    RemoveClient(client);
    client->Close();
    client->m_state = kSocketClosed;
    const int32_t slot = Network_FreeSocketOf(client);
    // A client that left during its handshake was not reported as connected, so its leaving is not
    // reported either.
    if (state < kSocketConnected) return;
    if (m_debugLink)
        DebugClientGone();
    else
        Network_PostConnectEvent(m_id, slot, port, peerPort, address, false);
}

void wzServer::ProcessDatagrams() {
    wzSocket& listener = *m_listener;
    // Reads until nothing is waiting, so one poll takes as many datagrams as have queued up.
    for (;;) {
        const int available = listener.Available();
        if (available > static_cast<int>(listener.m_receive.size()))
            listener.m_receive.resize(listener.m_receive.size() + kDatagramGrowth);
        if (available <= 0) return;
        SocketEndpoint from;
        const int got = Socket_Api().ReceiveFrom(listener.m_socket, listener.m_receive.data(),
                                                 static_cast<int>(listener.m_receive.size()), from);
        if (got <= 0) return;
        // The listener carries the sender of the datagram being handled, replaced with each one.
        listener.m_address = Network_DottedText(from.address);
        listener.m_port = from.port;
        listener.m_peerPort = from.port;
        HandleClientData(&listener, {listener.m_receive.data(), static_cast<size_t>(got)});
    }
}

void wzServer::HandleClientData(wzSocket* client, std::span<const uint8_t> message) {
    // Datagrams have no connection and so no handshake; they are delivered whatever the state.
    if (!IsStreamKind(m_kind)) {
        client->Deliver(message);
        return;
    }
    switch (client->m_state) {
    case kSocketUpgradeAwaited:
        AcceptUpgrade(client, message);
        return;
    case kSocketGreeted:
        CheckAnswer(client, message);
        return;
    case kSocketConnected:
        if (m_debugLink)
            DebugRequest(client, message);
        else
            client->Deliver(message);
        return;
    default:
        return; // new or closed: dropped
    }
}

void wzServer::CheckAnswer(wzSocket* client, std::span<const uint8_t> message) {
    // The size is tested first, because three 4-byte words are read.
    if (message.size() >= 12 && Packet_Word(message, 0) == kAnswerFirstWord &&
        Packet_Word(message, 1) == kAnswerSecondWord && Packet_Word(message, 2) == 16) {
        // The acknowledgement goes out before the connect event is posted, so whatever game code
        // sends in reply to the event comes after it.
        client->SendHandshake(kHandshakeAck.data(), sizeof kHandshakeAck);
        Connected(client);
        return;
    }
    DebugConsole().Output("ERROR: login failed\n");
    DropClient(client);
}

void wzServer::DropClient(wzSocket* client) {
    // Must not free the client: ReadStream is still running on it further up the call chain. Once
    // its state is closed, HandleClientData ignores the remaining packets of that read.
    RemoveClient(client);
    // The socket may still be reading the data that failed it: ProcessStream frees its slot.
    client->m_state = kSocketClosed;
}

void wzServer::Connected(wzSocket* client) {
    client->m_state = kSocketConnected;
    // A debug link belongs to the debugger and not to game code: it calls the hooks, skipping null
    // ones, and posts no networking event.
    if (m_debugLink) {
        const DebugLinkHooks& hooks = Network_DebugLinkHooks();
        if (hooks.destroyIPSocket != nullptr) hooks.destroyIPSocket();
        if (hooks.setConnected != nullptr) hooks.setConnected(true);
        return;
    }
    Network_PostConnectEvent(m_id, client->m_id, client->m_port, static_cast<int32_t>(client->m_peerPort),
                             client->m_address, true);
}

void wzServer::DebugRequest(wzSocket* client, std::span<const uint8_t> message) {
    // The general packet header is optional here; when present it is cut off, so that the
    // debugger's own header comes first.
    if (message.size() >= kPacketHeaderSize && Packet_Word(message, 0) == kPacketMagic &&
        Packet_Word(message, 1) == kPacketHeaderSize)
        message = message.subspan(kPacketHeaderSize);
    if (Packet_Word(message, 0) != kDebugPacketMagic || Packet_Word(message, 1) != kDebugPacketHeaderSize)
        return;
    const DebugLinkHooks& hooks = Network_DebugLinkHooks();
    // Without a hook the request is ignored and the client stays; a hook that answers false ends
    // the link.
    if (hooks.processPacket == nullptr || hooks.processPacket(client, message)) return;
    DropClient(client);
    // Called here because a dropped client is freed by ProcessStream without going through
    // Disconnected, which does this for a link the peer closed.
    DebugClientGone();
}

void wzServer::DebugClientGone() {
    const DebugLinkHooks& hooks = Network_DebugLinkHooks();
    // The debugger's state is cleared before the pause is lifted, so the game does not resume with
    // old breakpoints.
    if (hooks.clearState != nullptr) hooks.clearState();
    if (hooks.setPaused != nullptr) hooks.setPaused(false);
    if (hooks.setConnected != nullptr) hooks.setConnected(false);
}

namespace {
// One set of hooks, shared by the debug links of all servers.
DebugLinkHooks g_debugLinkHooks;
}

void Network_SetDebugLinkHooks(const DebugLinkHooks& hooks) {
    // Replaces the whole set, so a hook left null in the new one is switched off.
    g_debugLinkHooks = hooks;
}

const DebugLinkHooks& Network_DebugLinkHooks() {
    return g_debugLinkHooks;
}

} // namespace vornak
