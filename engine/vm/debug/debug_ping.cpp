#include "engine/vm/debug/debug_ping.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"
#include "engine/net/sockets/wz_socket.h"
#include "engine/vm/debug/debug_link.h"

namespace vornak {
namespace {

constexpr int64_t kPingIntervalMicros = 500000;
constexpr char kPing[] = "TXS:Ping";

struct PingState {
    bool on = false;
    std::string address;
    int32_t port = 0;
    /// Kept out of the socket table, where game code could free or reuse it.
    std::unique_ptr<wzSocket> socket;
    std::optional<int64_t> last; ///< when the last ping went
};

PingState& Ping() {
    static PingState ping;
    return ping;
}

/// The ping's UDP socket, made on first use.
wzSocket& PingSocket(PingState& ping) {
    if (ping.socket == nullptr) {
        ping.socket = std::make_unique<wzSocket>(kSocketUdp);
        ping.socket->CreateOsSocket();
    }
    return *ping.socket;
}

} // namespace

void Debug_StartPing() {
    Ping().on = true;
}

void Debugger_SetPingTarget(std::string address, int32_t port) {
    Ping().address = std::move(address);
    Ping().port = port;
}

void Debug_PingIfDue() {
    PingState& ping = Ping();
    if (!ping.on || ping.address.empty()) return;
    const int64_t now = Timing_Time();
    if (ping.last && now - *ping.last < kPingIntervalMicros) return;
    ping.last = now;
    const int sent =
        PingSocket(ping).SendDatagram(ping.address, ping.port, reinterpret_cast<const uint8_t*>(kPing),
                                      static_cast<int>(sizeof kPing - 1), false);
    ReleaseConsole().Output("PingIP %s Port:%d\n", ping.address.c_str(), ping.port);
    DebugConsole().Output("---sent= %d\n", sent);
}

void DebuggerDestroyIPSocket() {
    PingState& ping = Ping();
    // The socket's system handle, -1 when no ping was ever sent.
    ReleaseConsole().Output("DebuggerDestroyIPSocket %d\n",
                            ping.socket != nullptr ? static_cast<int>(ping.socket->m_socket) : -1);
    ping.socket.reset();
    ping.on = false;
}

} // namespace vornak
