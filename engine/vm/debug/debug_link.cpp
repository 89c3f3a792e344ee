#include "engine/vm/debug/debug_link.h"

#include "engine/core/report/console.h"
#include "engine/core/report/error_context.h"
#include "engine/core/timing/timing.h"
#include "engine/net/sockets/debug_link_hooks.h"
#include "engine/net/sockets/packet_header.h"
#include "engine/vm/bytecode/vm_breakpoints.h"
#include "engine/vm/debug/debug_evaluate.h"
#include "engine/vm/debug/debug_game_data.h"
#include "engine/vm/debug/debug_link_state.h"
#include "engine/vm/debug/debug_mouse.h"
#include "engine/vm/debug/debug_ping.h"
#include "engine/vm/debug/debug_start_wait.h"
#include "engine/vm/debug/debug_state.h"
#include "engine/vm/debug/debug_values.h"
#include "engine/vm/debug/vm_debug_loop.h"
#include "engine/vm/profiler/profiler.h"
#include "engine/vm/vm_execute.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {

namespace detail {

DebugLinkState& DebugLink() {
    static DebugLinkState state;
    return state;
}

} // namespace detail

namespace {

constexpr uint32_t kCommandHeaderWords = 4;
/// Sub-commands that a command of the same number answers with.
constexpr int32_t kReplyCommands[] = {1, 7, 8, 10, 11, 12, 13, 16, 17, 18};
constexpr int32_t kCommandGameData = 2, kCommandPause = 3, kCommandResume = 4, kCommandStep = 6,
                  kCommandBreakpoints = 9, kCommandRestart = 14, kCommandMouseInstance = 15,
                  kCommandBatch = 19, kCommandQuit = 20, kCommandCompanionFile = 21;
/// More sub-commands than this in one batch cannot be a real request.
constexpr int32_t kBatchLimit = 4096;
/// The wait between polls of a paused game's link.
constexpr int64_t kBreakLoopPollMicros = 1000;

bool IsReplyCommand(int32_t command) {
    for (int32_t reply : kReplyCommands)
        if (reply == command) return true;
    return false;
}

/// Starts a reply: the debugger header with its length left to fill in, and the command word.
void BeginReply(DebugWriter& writer, int32_t command) {
    writer.Buffer().Seek(buffer_seek_start, 0);
    writer.U32(kDebugPacketMagic);
    writer.Placeholder();
    writer.U32(static_cast<uint32_t>(command));
}

void SendReply(wzSocket* client, DebugWriter& writer) {
    IBuffer& buffer = writer.Buffer();
    writer.Patch(4, static_cast<uint32_t>(buffer.Position()));
    if (client != nullptr) client->SendPacket(buffer.Data(), buffer.Position());
}

bool ReplyBatch(wzSocket* client, DebugWriter& writer, DebugReader& request) {
    const int32_t count = request.S32();
    if (!request.Ok() || count < 0 || count > kBatchLimit) return false;
    BeginReply(writer, kCommandBatch);
    writer.U32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t command = request.S32();
        writer.U32(static_cast<uint32_t>(command));
        if (!request.Ok() || !detail::Debug_ReadCommand(command, writer, request)) return false;
    }
    SendReply(client, writer);
    return true;
}

void SendCompanionFile(wzSocket* client, DebugWriter& writer) {
    const std::span<const uint8_t> file = detail::DebugLink().companionFile;
    writer.Buffer().Seek(buffer_seek_start, 0);
    writer.U32(kDebugPacketMagic);
    writer.Placeholder();
    if (file.empty())
        writer.U32(0);
    else
        writer.Raw(file);
    DebugConsole().Output("Debug_SendWZDebug: packet size %d\n", writer.Buffer().Position());
    SendReply(client, writer);
}

bool Dispatch(wzSocket* client, int32_t command, DebugReader& request) {
    detail::DebugLinkState& link = detail::DebugLink();
    DebugWriter writer(link.reply);
    if (IsReplyCommand(command)) {
        BeginReply(writer, command);
        if (!detail::Debug_ReadCommand(command, writer, request)) return false;
        SendReply(client, writer);
        return true;
    }
    switch (command) {
    case kCommandBatch:
        return ReplyBatch(client, writer, request);
    case kCommandGameData:
        BeginReply(writer, command);
        Debug_WriteGameData(writer);
        SendReply(client, writer);
        return true;
    case kCommandPause:
        Debug_SetPaused(true);
        return true;
    case kCommandResume:
        Debug_SetPaused(false);
        return true;
    case kCommandRestart:
        Game_Restart();
        if (link.paused) Debug_SetPaused(false);
        return true;
    case kCommandStep: {
        const auto kind = static_cast<int32_t>(request.U32());
        if (request.Ok()) detail::Debug_NoteStep(kind);
        return request.Ok();
    }
    case kCommandBreakpoints:
        return detail::Debug_SetBreakpoints(request);
    case kCommandMouseInstance:
        BeginReply(writer, command);
        writer.U32(static_cast<uint32_t>(link.instanceUnderMouse));
        SendReply(client, writer);
        return true;
    case kCommandQuit:
        ReleaseConsole().Output("Got Debugger quit command\n");
        link.quitRequested = true;
        return true;
    case kCommandCompanionFile:
        SendCompanionFile(client, writer);
        return true;
    default:
        ReleaseConsole().Output("ProcessDebugPacket called with unknown command %d\n", command);
        return true;
    }
}

void RecordFrameRate(detail::DebugLinkState& link) {
    ShellVariableServices& shell = ShellVariables();
    if (shell.HeaderVersion2()) {
        link.fpsSamples.push_back(shell.FpsReal());
    } else {
        link.fpsSum += shell.FpsReal();
        link.fpsCount += 1;
    }
}

bool ProcessPacketHook(wzSocket* client, std::span<const uint8_t> request) {
    return ProcessDebugPacket(client, request);
}

/// The error dialog the link stands in front of.
ErrorDialogFn g_shownDialog = nullptr;

/// With a debugger attached a runtime error shows no dialog: the game stops with the report as
/// the pending error until the debugger resumes it, and the error counts as ignored.
int ErrorDialogOrDebugger(const char* text, bool allowIgnore) {
    detail::DebugLinkState& link = detail::DebugLink();
    if (!link.connected) return g_shownDialog(text, allowIgnore);
    link.pendingError = text;
    Debug_BreakLoop();
    link.pendingError.clear();
    return 0;
}

void InstallErrorDialog() {
    ErrorReportHooks hooks = Error_SetHooks(ErrorReportHooks{});
    if (hooks.dialog != ErrorDialogOrDebugger) {
        g_shownDialog = hooks.dialog;
        hooks.dialog = ErrorDialogOrDebugger;
    }
    Error_SetHooks(hooks);
}

} // namespace

void Debug_InitRemoteInterface() {}

void Debugger_Install() {
    DebugLinkHooks hooks;
    hooks.processPacket = ProcessPacketHook;
    hooks.setConnected = Debugger_SetConnected;
    hooks.destroyIPSocket = DebuggerDestroyIPSocket;
    hooks.clearState = Debugger_ClearState;
    hooks.setPaused = Debug_SetPaused;
    Network_SetDebugLinkHooks(hooks);
    InstallErrorDialog();
}

int32_t Debugger_StartServer(int32_t port) {
    detail::DebugLinkState& link = detail::DebugLink();
    auto server = std::make_unique<wzServer>(false);
    if (server->Start(kSocketTcp, port, 1, true) != 0) return -1;
    const std::optional<uint16_t> bound = Socket_Api().LocalPort(server->Listener()->m_socket);
    if (!bound) return -1;
    link.server = std::move(server);
    Debug_StartPing();
    return *bound;
}

void Debugger_StopServer() {
    detail::DebugLinkState& link = detail::DebugLink();
    link.server.reset();
    if (link.connected) Debugger_SetConnected(false);
    link.paused = false;
    link.quitRequested = false;
    link.stepRequest = -1;
    link.startWait = 0;
    Debug_FreeEvaluationInstance();
}

void Debug_Tick() {
    detail::DebugLinkState& link = detail::DebugLink();
    if (!link.server || link.busy) return;
    if (!link.paused) Debug_ForgetIdentities();
    link.server->Process();
    Debug_ReleaseStartOnResume();
    Debug_PingIfDue();
    if (!link.paused || !Debug_InstanceUnderMouse()) RecordFrameRate(link);
    if (!link.connected && link.quitRequested) {
        ReleaseConsole().Output("Killing debug server\n");
        link.quitRequested = false;
        link.server.reset();
    }
}

void Debugger_ServeRequests() {
    detail::DebugLinkState& link = detail::DebugLink();
    if (link.server && !link.busy) link.server->Process();
}

bool ProcessDebugPacket(wzSocket* client, std::span<const uint8_t> request) {
    const detail::DebugBusyScope busy;
    DebugReader reader(request);
    uint32_t header[kCommandHeaderWords];
    for (uint32_t& word : header)
        word = reader.U32();
    if (!reader.Ok() || header[0] != kDebugPacketMagic || header[1] != kDebugPacketHeaderSize) {
        DebugConsole().Output("Debugger: malformed request, client dropped\n");
        return false;
    }
    if (Dispatch(client, static_cast<int32_t>(header[2]), reader)) return true;
    DebugConsole().Output("Debugger: malformed request (command %u), client dropped\n", header[2]);
    return false;
}

bool Debugger_IsConnected() {
    return detail::DebugLink().connected;
}

void Debugger_SetConnected(bool connected) {
    detail::DebugLinkState& link = detail::DebugLink();
    link.connected = connected;
    VM_SetAttachedRunLoop(connected ? VM_RunLoopDebug : nullptr);
    ReleaseConsole().Output(connected ? "Debugger connected\n" : "Debugger disconnected\n");
    Debug_ForgetSentNames();
    Debug_ForgetMousePosition();
    if (connected) return;
    Profiler_SetEnabled(false);
    if (link.setFrameWait != nullptr) link.setFrameWait(true);
}

bool Debug_IsPaused() {
    return detail::DebugLink().paused;
}

void Debug_SetPaused(bool paused) {
    detail::DebugLinkState& link = detail::DebugLink();
    Profiler_SetPaused(paused);
    if (paused != link.paused) Debug_ForgetIdentities();
    link.paused = paused;
    link.stepRequest = -1;
    if (!paused && link.bringToFront != nullptr) link.bringToFront();
}

bool Debug_QuitRequested() {
    return detail::DebugLink().quitRequested;
}

void Debugger_ClearState() {
    VM_ClearBreakpoints();
    detail::DebugLink().conditions.clear();
}

bool Debug_BreakLoop() {
    detail::DebugLinkState& link = detail::DebugLink();
    link.paused = true;
    while (link.paused && link.connected && !link.quitRequested && link.server) {
        Debug_InstanceUnderMouse();
        Timing_PumpMessages();
        link.server->Process();
        if (link.stepRequest != -1) return true;
        if (link.paused) Timing_Sleep(kBreakLoopPollMicros);
    }
    return false;
}

const std::string& Debugger_PendingError() {
    return detail::DebugLink().pendingError;
}

void Debugger_SetCompanionFile(std::span<const uint8_t> bytes) {
    detail::DebugLink().companionFile = bytes;
}

void Debugger_SetFrameWaitSwitch(void (*setFrameWait)(bool on)) {
    detail::DebugLink().setFrameWait = setFrameWait;
}

void Debugger_SetWindowRaise(void (*bringToFront)()) {
    detail::DebugLink().bringToFront = bringToFront;
}

} // namespace vornak
