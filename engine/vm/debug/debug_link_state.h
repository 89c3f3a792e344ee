#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/io/buffers/buffer.h"
#include "engine/net/sockets/wz_server.h"
#include "engine/vm/debug/debug_wire.h"

/// The link's state, shared by its request handling and its reply writers.
namespace vornak::detail {

struct DebugLinkState {
    std::unique_ptr<wzServer> server;
    bool connected = false;
    bool paused = false;
    bool quitRequested = false;
    /// The step asked for (-1 none), with the source, line and call depth where it was asked.
    int32_t stepRequest = -1;
    const char* stepSource = nullptr;
    int32_t stepLine = -1;
    int32_t stepDepth = 0;
    int32_t instanceUnderMouse = -1;
    /// The start-up wait word: bit kStartWaitForDebugger holds the start until a debugger
    /// resumes the game (debug_start_wait.h).
    uint32_t startWait = 0;
    /// A request or a breakpoint condition is being served. Differs from the script: the link is
    /// not polled again until it ends (a nested poll would overwrite the reply being built and the
    /// breakpoint table in use).
    bool busy = false;
    std::vector<float> fpsSamples; ///< version-2 games: fps_real of each unpaused frame
    double fpsSum = 0.0;
    int32_t fpsCount = 0;
    IBuffer reply{0, buffer_grow, 1};
    /// Breakpoint conditions, owned here while their slot holds the instruction's address.
    std::map<const uint8_t*, std::vector<uint8_t>> conditions;
    std::span<const uint8_t> companionFile;
    /// The runtime error the game is stopped at, for the paused state; empty otherwise.
    std::string pendingError;
    void (*setFrameWait)(bool on) = nullptr;
    void (*bringToFront)() = nullptr;
};

DebugLinkState& DebugLink();

/// Marks the link busy for a scope.
class DebugBusyScope {
  public:
    DebugBusyScope() : m_previous(DebugLink().busy) { DebugLink().busy = true; }
    ~DebugBusyScope() { DebugLink().busy = m_previous; }
    DebugBusyScope(const DebugBusyScope&) = delete;
    DebugBusyScope& operator=(const DebugBusyScope&) = delete;

  private:
    bool m_previous;
};

/// Notes a step of `kind` from the current frame's line and call depth.
void Debug_NoteStep(int32_t kind);

/// Heap bytes in use, less the link's own reply buffer.
uint32_t Debug_HeapInUse();

/// Sets and clears breakpoints from a request's records; false when a record is malformed.
bool Debug_SetBreakpoints(DebugReader& request);

/// Appends sub-command `command`'s reply, reading its fields from `request`; false when the
/// command is unknown or its request malformed (the rest of a batch cannot be read then).
bool Debug_ReadCommand(int32_t command, DebugWriter& reply, DebugReader& request);

} // namespace vornak::detail
