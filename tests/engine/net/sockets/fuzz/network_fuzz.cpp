// libFuzzer entry for what a peer sends: the packet framing, the server handshake, WebSocket
// upgrades and frames, datagrams and the debugger link's requests, each read through the server
// poll as the game runs it. Beyond "no crash": once the peer is gone, the server holds no client
// and the socket table keeps no slot but the server's.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/io/buffers/buffer_table.h"
#include "engine/net/async/async_request.h"
#include "engine/net/sockets/socket_table.h"
#include "engine/net/sockets/wz_server.h"
#include "engine/vm/debug/debug_link.h"
#include "tests/engine/net/sockets/fuzz/wire_modes.h"
#include "tests/engine/net/sockets/fuzz/wire_sockets.h"

namespace {

using vornak::test::WireMode;
using vornak::test::WireSockets;

int32_t UsedSlots() {
    int32_t used = 0;
    for (int32_t id = 0; id < vornak::kSocketSlots; ++id)
        used += vornak::Network_UsedSlot(id) != nullptr ? 1 : 0;
    return used;
}

void ServeGameServer(WireMode mode, size_t rounds) {
    const bool datagram = mode == WireMode::Udp;
    const bool webSocket = mode == WireMode::WebSocket || mode == WireMode::RawWebSocket;
    const bool raw = mode == WireMode::RawTcp || mode == WireMode::RawWebSocket || datagram;
    const int32_t kind =
        datagram ? vornak::kSocketUdp : (webSocket ? vornak::kSocketWebSocket : vornak::kSocketTcp);
    const int32_t slot = vornak::Network_AllocSlot();
    auto server = std::make_unique<vornak::wzServer>(raw);
    if (server->Start(kind, WireSockets::kPort, 4, false) != 0) std::abort();
    server->SetId(slot);
    vornak::wzServer* serving = server.get();
    vornak::Network_UsedSlot(slot)->server = std::move(server);
    for (size_t round = 0; round < rounds; ++round)
        vornak::Network_Process();
    if (serving->ClientCount() != 0 || UsedSlots() != 1) std::abort(); // the peer left nothing behind
}

void ServeDebugLink(size_t rounds) {
    vornak::Debugger_Install();
    if (vornak::Debugger_StartServer(0) <= 0) std::abort();
    for (size_t round = 0; round < rounds; ++round)
        vornak::Debug_Tick();
    vornak::Debugger_StopServer();
    vornak::Debugger_ClearState();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    const WireMode mode = vornak::test::Wire_Mode(input);
    auto chunks = vornak::test::Wire_Chunks(input);
    // Every chunk is read in a poll of its own, then one more sees the peer gone.
    const size_t rounds = chunks.size() + 3;
    vornak::Socket_SetApi(std::make_unique<WireSockets>(std::move(chunks)));
    if (mode == WireMode::DebugLink)
        ServeDebugLink(rounds);
    else
        ServeGameServer(mode, rounds);
    vornak::Network_FreeAll();
    vornak::Async_ClearQueue();
    vornak::Buffer_FreeAll();
    return 0;
}
