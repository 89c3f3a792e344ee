#pragma once

#include <cstdint>
#include <span>

/// What a server started as a debug link calls in the debugger, which lives in a library above
/// this one and installs its functions at start-up. Main thread (or the debugger's thread while
/// a modal dialog blocks the main thread).
namespace vornak {

class wzSocket;

struct DebugLinkHooks {
    /// One debugger request (header checked); false when it was malformed and the client must go.
    bool (*processPacket)(wzSocket* client, std::span<const uint8_t> request) = nullptr;
    void (*setConnected)(bool connected) = nullptr;
    /// Ends the discovery ping once a client is in.
    void (*destroyIPSocket)() = nullptr;
    /// Forgets every breakpoint.
    void (*clearState)() = nullptr;
    void (*setPaused)(bool paused) = nullptr;
};

void Network_SetDebugLinkHooks(const DebugLinkHooks& hooks);
const DebugLinkHooks& Network_DebugLinkHooks();

} // namespace vornak
