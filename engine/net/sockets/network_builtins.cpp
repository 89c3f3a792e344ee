/*
 * Lets scripts create, connect, use and destroy sockets and servers by number. The number names a
 * slot in a shared table, and the slot owns a wzSocket or a wzServer. The built-ins unpack their
 * arguments, look the slot up and pass the work on, with shared helpers that find the sending
 * socket and check the buffer range. Framed and raw variants share one body and differ in a flag.
 * Sending, connecting and configuring hold the socket mutex throughout, because the pointers they
 * work with belong to the table.
 */
#include "engine/net/sockets/network_builtins.h"

#include <mutex>

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/runtime_error.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/net/sockets/reliable_udp.h"
#include "engine/net/sockets/socket_table.h"
#include "engine/net/sockets/wz_server.h"

namespace vornak {
namespace {

constexpr int32_t kSocketReceiveBuffer = 64 * 1024;

/// The socket that sends for a slot: its own, or its server's listening socket.
wzSocket* SenderOf(int32_t id) {
    // The pointer answered is borrowed from the slot, so callers take the socket mutex first and
    // stop using the pointer before they release it.
    SocketSlot* slot = Network_UsedSlot(id);
    if (slot == nullptr) return nullptr;
    if (slot->socket) return slot->socket.get();
    // A slot may be in use and hold neither, between its allocation and the moment its owner is
    // stored; that counts as no sender.
    return slot->server ? slot->server->Listener() : nullptr;
}

/// The bytes a send may take from a buffer: none when the size is negative or runs past it.
std::optional<std::span<const uint8_t>> BytesToSend(int32_t buffer, int32_t size) {
    IBuffer* found = Buffer_Get(buffer);
    // The sign is tested before the cast below, which would turn -1 into a huge length. For a
    // buffer of 10 bytes, sizes 0 to 10 pass and 11 is refused; 0 gives an empty span, which is
    // not the same as no span.
    if (found == nullptr || size < 0 || size > found->Size()) return std::nullopt;
    // A view of the buffer's own memory, not a copy: it has to be used up within the same built-in
    // call.
    return std::span<const uint8_t>(found->Data(), static_cast<size_t>(size));
}

/// Takes a slot for a new socket of `kind`; -1 (with the script error) when none can be had.
int32_t CreateSocket(int32_t kind, bool osSocketNow) {
    if (kind == kSocketBluetooth) {
        Code_RuntimeError("Error: Bluetooth not yet implemented");
        return -1;
    }
    const int32_t id = Network_AllocSlot();
    if (id < 0) {
        Code_RuntimeError("Cannot allocate any more sockets");
        return -1;
    }
    auto socket = std::make_unique<wzSocket>(kind);
    socket->SetReceiveBuffer(kSocketReceiveBuffer);
    socket->m_id = id;
    // Datagram kinds get their OS socket at once, since they can send without a connect. For other
    // kinds it is made here only on request, as by network_create_socket_ext, which may bind
    // straight away.
    if (osSocketNow || Socket_IsDatagramKind(kind)) socket->CreateOsSocket();
    Network_UsedSlot(id)->socket = std::move(socket);
    return id;
}

/// The socket a connect built-in names; null (with the script error) when there is none.
wzSocket* SocketToConnect(int32_t id) {
    SocketSlot* slot = Network_UsedSlot(id);
    if (slot == nullptr || !slot->socket) {
        Code_RuntimeError("Illegal socket index");
        return nullptr;
    }
    return slot->socket.get();
}

/// Connects the socket of argument 0 to the host and port of arguments 1 and 2.
int32_t ConnectBuiltin(const BuiltinArgs& args, bool raw, bool async) {
    if (args.Count() != 3) {
        Code_RuntimeError("Illegal argument count");
        return -1;
    }
    const int32_t id = args.Int32(0);
    wzSocket* socket = SocketToConnect(id);
    if (socket == nullptr) return -1;
    const std::string host = args.String(1);
    const int32_t port = args.Int32(2);
    int32_t result;
    // Only a raw connect of a socket that is not a web socket takes the bare Connect. A raw web
    // socket still goes through ConnectWrap, with false as the last argument.
    if (!raw || socket->m_kind == kSocketWebSocket)
        result = socket->ConnectWrap(host, port, !raw);
    else
        result = socket->Connect(host, port);
    // An async connect that fails at once answers the negative result and posts nothing here.
    if (!async || result < 0) return result;
    // A connect that is still under way reports its real outcome from the poll.
    if (!Network_Settings().asyncConnect) Network_PostConnectResult(id, true);
    // The answer is the slot's id, the same number the posted result carries, and not the value
    // the connect gave.
    return id;
}

// The client limits are checked before a slot is taken, so a call refused for them uses none up.
// The slot gets its server only after Start has succeeded, and the mutex is held all the way, so
// no other holder of it sees the slot half filled.
int32_t CreateServer(const BuiltinArgs& args, bool raw) {
    const int32_t kind = args.Int32(0), port = args.Int32(1), maxClients = args.Int32(2);
    std::lock_guard lock(SocketMutex());
    // The limit itself is allowed. The message says "less than" and so prints one more: were the
    // limit 64, 64 would pass and the text would name 65.
    if (maxClients > kServerMaxClients) {
        Code_RuntimeError("Maximum number of clients for server must be less than %d on this platform",
                          kServerMaxClients + 1);
        return -1;
    }
    if (maxClients < 1) {
        Code_RuntimeError("Maximum number of clients for server cannot be less than 1");
        return -1;
    }
    if (kind == kSocketBluetooth) Code_RuntimeError("Error: Bluetooth not yet implemented");
    const int32_t id = Network_AllocSlot();
    if (id < 0) {
        Code_RuntimeError("Cannot allocate anymore sockets");
        return -1;
    }
    auto server = std::make_unique<wzServer>(raw);
    if (server->Start(kind, port, maxClients, false) != 0) {
        // Gives the number back; otherwise each failed start would use up a slot.
        Network_FreeSocket(id);
        return -1;
    }
    server->SetId(id);
    Network_UsedSlot(id)->server = std::move(server);
    return id;
}

int32_t SendUdp(const BuiltinArgs& args, bool framed) {
    const int32_t id = args.Int32(0);
    const std::string host = args.String(1);
    const int32_t port = args.Int32(2);
    std::lock_guard lock(SocketMutex());
    wzSocket* sender = SenderOf(id);
    const auto [buffer, size] = args.Read<int32_t, int32_t>(3);
    const std::optional<std::span<const uint8_t>> bytes = BytesToSend(buffer, size);
    if (sender == nullptr || !bytes) return -1;
    // A sender was found, so the slot is in use and this lookup cannot be null. The test for a
    // socket of its own keeps servers out of the reliable path, and a raw send skips that path
    // even when the socket is marked reliable.
    if (framed && Network_UsedSlot(id)->socket && sender->m_reliable)
        return Reliable_Send(id, host, port, *bytes);
    return sender->SendDatagram(host, port, bytes->data(), static_cast<int>(bytes->size()), framed);
}

VORNAK_BUILTIN(F_NetworkCreateSocket) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(CreateSocket(args.Int32(0), false));
}

VORNAK_BUILTIN(F_NetworkCreateSocketExt) {
    const BuiltinArgs args(argc, argv);
    const int32_t kind = args.Int32(0);
    const int32_t id = CreateSocket(kind, true);
    result = RValue_MakeReal(id);
    // Stream sockets are answered unbound, and the port argument is not read for them.
    if (id < 0 || kind == kSocketStream) return;
    std::lock_guard lock(SocketMutex());
    // A socket that cannot be bound is given up together with its slot, and the id already set as
    // the answer is replaced by -1.
    if (Network_UsedSlot(id)->socket->Bind(static_cast<uint16_t>(args.Int32(1))) != 0) {
        Network_FreeSocket(id);
        result = RValue_MakeReal(-1);
    }
}

VORNAK_BUILTIN(F_NetworkCreateServer) {
    result = RValue_MakeReal(CreateServer(BuiltinArgs(argc, argv), false));
}

VORNAK_BUILTIN(F_NetworkCreateServerRaw) {
    result = RValue_MakeReal(CreateServer(BuiltinArgs(argc, argv), true));
}

// ConnectBuiltin takes no lock itself, so this and its three sister built-ins hold the mutex
// around the whole call, from the lookup to the posted result.
VORNAK_BUILTIN(F_NetworkConnect) {
    std::lock_guard lock(SocketMutex());
    result = RValue_MakeReal(ConnectBuiltin(BuiltinArgs(argc, argv), false, false));
}

VORNAK_BUILTIN(F_NetworkConnectAsync) {
    std::lock_guard lock(SocketMutex());
    result = RValue_MakeReal(ConnectBuiltin(BuiltinArgs(argc, argv), false, true));
}

VORNAK_BUILTIN(F_NetworkConnectRaw) {
    std::lock_guard lock(SocketMutex());
    result = RValue_MakeReal(ConnectBuiltin(BuiltinArgs(argc, argv), true, false));
}

VORNAK_BUILTIN(F_NetworkConnectRawAsync) {
    std::lock_guard lock(SocketMutex());
    result = RValue_MakeReal(ConnectBuiltin(BuiltinArgs(argc, argv), true, true));
}

/// Sends size bytes of a buffer from a slot, with the packet header or without.
void SendStream(RValue& result, const BuiltinArgs& args, bool framed) {
    result = RValue_MakeReal(-1);
    std::lock_guard lock(SocketMutex());
    wzSocket* sender = SenderOf(args.Int32(0));
    const auto [buffer, size] = args.Read<int32_t, int32_t>(1);
    const std::optional<std::span<const uint8_t>> bytes = BytesToSend(buffer, size);
    if (sender == nullptr || !bytes) return;
    const int length = static_cast<int>(bytes->size());
    // The web socket protocol carries data in frames, so even a raw send goes through SendFrame,
    // which gets the flag; other kinds choose between SendPacket and Send.
    if (sender->m_kind == kSocketWebSocket)
        result = RValue_MakeReal(sender->SendFrame(bytes->data(), length, framed));
    else
        result = RValue_MakeReal(framed ? sender->SendPacket(bytes->data(), length)
                                        : sender->Send(bytes->data(), length));
}

VORNAK_BUILTIN(F_NetworkSendPacket) {
    SendStream(result, BuiltinArgs(argc, argv), true);
}

VORNAK_BUILTIN(F_NetworkSendRaw) {
    SendStream(result, BuiltinArgs(argc, argv), false);
}

VORNAK_BUILTIN(F_NetworkSendBroadcast) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(-1);
    // A missing buffer raises a script error here, while a size out of range gets a quiet -1
    // below.
    if (Buffer_Get(args.Int32(2)) == nullptr) {
        Code_RuntimeError("Illegal Buffer ID");
        return;
    }
    std::lock_guard lock(SocketMutex());
    wzSocket* sender = SenderOf(args.Int32(0));
    const auto [buffer, size] = args.Read<int32_t, int32_t>(2);
    const std::optional<std::span<const uint8_t>> bytes = BytesToSend(buffer, size);
    if (sender == nullptr || !bytes) return;
    const int sent = sender->Broadcast(args.Int32(1), bytes->data(), static_cast<int>(bytes->size()));
    // Success answers the size asked for, not the count Broadcast gave: a broadcast of 100 bytes
    // answers 100. A negative count is passed on unchanged.
    result = RValue_MakeReal(sent >= 0 ? static_cast<double>(bytes->size()) : sent);
}

VORNAK_BUILTIN(F_NetworkSendUdp) {
    result = RValue_MakeReal(SendUdp(BuiltinArgs(argc, argv), true));
}

VORNAK_BUILTIN(F_NetworkSendUdpRaw) {
    result = RValue_MakeReal(SendUdp(BuiltinArgs(argc, argv), false));
}

VORNAK_BUILTIN(F_NetworkResolve) {
    const BuiltinArgs args(argc, argv);
    const std::optional<uint32_t> address = Network_ResolveAddress(args.String(0));
    Builtin_SetText(result, address ? Network_DottedText(*address) : "");
}

// Ends sockets and servers alike, since both live in slots; no answer is written.
VORNAK_BUILTIN(F_NetworkDestroy) {
    Network_FreeSocket(BuiltinArgs(argc, argv).Int32(0));
}

VORNAK_BUILTIN(F_NetworkSetTimeout) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    std::lock_guard lock(SocketMutex());
    if (wzSocket* socket = SenderOf(args.Int32(0))) {
        const auto [readTimeout, writeTimeout] = args.Read<uint32_t, uint32_t>(1);
        // An id without a sender keeps the 0 set above; -1 means that SetTimeouts failed.
        result = RValue_MakeReal(socket->SetTimeouts(readTimeout, writeTimeout) == 0 ? 0 : -1);
    }
}

VORNAK_BUILTIN(F_NetworkSetConfig) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(0);
    std::lock_guard lock(SocketMutex());
    const int32_t option = args.Int32(0);
    // Options 0 and 1 change settings shared by all sockets, while 2 to 4 act on the slot named by
    // argument 1. Option 1 also decides whether ConnectBuiltin posts the outcome itself or leaves
    // it to the poll.
    switch (option) {
    case 0:
        Network_Settings().connectTimeoutMs = args.Int32(1);
        return;
    case 1:
        Network_Settings().asyncConnect = args.Bool(1);
        return;
    case 2:
    case 3:
        // A server's datagrams never pass through the reliable layer: only sockets switch.
        if (SocketSlot* slot = Network_UsedSlot(args.Int32(1)); slot != nullptr && slot->socket)
            slot->socket->m_reliable = option == 2;
        return;
    case 4:
        if (wzSocket* socket = SenderOf(args.Int32(1))) result = RValue_MakeReal(socket->SetLingerHard());
        return;
    default:
        Code_RuntimeError("network_set_config : unknown parameter");
        result = RValue_MakeReal(-1);
    }
}

constexpr BuiltinEntry kNetworkBuiltins[] = {
    {"network_create_socket", F_NetworkCreateSocket, 1},
    {"network_create_socket_ext", F_NetworkCreateSocketExt, 2},
    {"network_create_server", F_NetworkCreateServer, 3},
    {"network_create_server_raw", F_NetworkCreateServerRaw, 3},
    {"network_connect", F_NetworkConnect, 3},
    {"network_connect_async", F_NetworkConnectAsync, 3},
    {"network_connect_raw", F_NetworkConnectRaw, 3},
    {"network_connect_raw_async", F_NetworkConnectRawAsync, 3},
    {"network_send_packet", F_NetworkSendPacket, 3},
    {"network_send_raw", F_NetworkSendRaw, 3},
    {"network_send_broadcast", F_NetworkSendBroadcast, 4},
    {"network_send_udp", F_NetworkSendUdp, 5},
    {"network_send_udp_raw", F_NetworkSendUdpRaw, 5},
    {"network_resolve", F_NetworkResolve, 1},
    {"network_destroy", F_NetworkDestroy, 1},
    {"network_set_timeout", F_NetworkSetTimeout, 3},
    {"network_set_config", F_NetworkSetConfig, 2},
};

} // namespace

// The slot table is cleared before the names go in, so these built-ins cannot be reached by name
// ahead of it.
void Network_Register() {
    Network_ClearTable();
    Builtins_AddAll(kNetworkBuiltins);
}

} // namespace vornak
