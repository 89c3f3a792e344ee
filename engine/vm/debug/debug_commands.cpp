/*
 * Answers the debugger's numbered commands: a dispatcher picks a handler, which reads its
 * arguments from the request and appends fields to the reply in a fixed order. Some handlers are
 * local, for the regular update, buffer windows and watches, and the others come from the
 * debugger's other modules. The local ones return false on a malformed request, by which time part
 * of the reply may already be written. The update also changes state, since it empties the frame
 * rate samples and applies the profiler and frame wait flags.
 */
#include <malloc.h>

#include <algorithm>

#include "engine/core/report/console.h"
#include "engine/core/values/rvalue.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/vm/debug/debug_evaluate.h"
#include "engine/vm/debug/debug_instance.h"
#include "engine/vm/debug/debug_link.h"
#include "engine/vm/debug/debug_link_state.h"
#include "engine/vm/debug/debug_messages.h"
#include "engine/vm/debug/debug_objects.h"
#include "engine/vm/debug/debug_state.h"
#include "engine/vm/debug/debug_values.h"
#include "engine/vm/debug/debug_wire.h"
#include "engine/vm/profiler/profiler.h"
#include "engine/world/variables/variable_services.h"

namespace vornak::detail {
namespace {

constexpr int32_t kWindowBytes = 1024;

void WriteFrameRates(DebugWriter& reply, DebugLinkState& link, bool version2) {
    ShellVariableServices& shell = ShellVariables();
    if (version2) {
        reply.U32(static_cast<uint32_t>(link.fpsSamples.size()));
        for (float sample : link.fpsSamples)
            reply.F32(sample);
        reply.S32(shell.Fps());
    } else {
        // The older form sends one truncated average: a sum of 179.0 over 3 samples gives 59. The
        // count is tested first because there may be no samples since the last update.
        reply.S32(link.fpsCount > 0 ? static_cast<int32_t>(link.fpsSum / link.fpsCount) : 0);
    }
    // Emptied in both forms, so each update covers only the samples gathered since the one before.
    link.fpsSamples.clear();
    link.fpsSum = 0.0;
    link.fpsCount = 0;
}

bool ReplyUpdate(DebugWriter& reply, DebugReader& request) {
    const uint32_t echo = request.U32();
    const int32_t flags = request.S32();
    // Both arguments are checked before anything is written or reset, so a short request costs no
    // samples.
    if (!request.Ok()) return false;
    DebugLinkState& link = DebugLink();
    const bool version2 = ShellVariables().HeaderVersion2();
    reply.U32(link.paused ? 1 : 0);
    reply.U32(echo);
    WriteFrameRates(reply, link, version2);
    reply.U32(Debug_HeapInUse());
    reply.U64(0);
    if (version2) DebugMessage_Send(reply);
    reply.Text(std::string_view()); // console capture: never switched on
    // Bit 0 turns the profiler on and bit 1 passes false to the frame wait hook, so flags of 3 do
    // both. The profiler setting is applied before its data is sent.
    Profiler_SetEnabled((flags & 1) != 0);
    if (link.setFrameWait != nullptr) link.setFrameWait((flags & 2) == 0);
    Profiler_Send(reply.Buffer());
    return true;
}

/// The start of the 1024-byte window `window` of a buffer of `size` bytes: past the end it is
/// the last whole window, and 0 for an empty buffer.
int32_t WindowOffset(int32_t size, uint32_t window) {
    // The product is formed in 64 bits because a large window number from the request would
    // overflow 32.
    const int64_t wanted = int64_t{window} * kWindowBytes;
    if (wanted < size) return static_cast<int32_t>(wanted);
    // With 2500 bytes, window 5 falls back to 2499 / 1024 * 1024 = 2048. Subtracting 1 matters for
    // exact multiples: 2048 bytes give 1024, where 2048 would start an empty window.
    return size > 0 ? (size - 1) / kWindowBytes * kWindowBytes : 0;
}

bool ReplyBuffers(DebugWriter& reply, DebugReader& request) {
    const int32_t count = request.S32();
    if (!request.Ok() || count < 0 || count > kDebugItemLimit) return false;
    reply.S32(count);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = request.S32();
        const uint32_t window = request.U32();
        if (!request.Ok()) return false;
        reply.U32(static_cast<uint32_t>(id));
        const IBuffer* buffer = Buffer_Get(id);
        if (buffer == nullptr) {
            // This value stands where the size would be, and no further fields follow for that id.
            reply.U32(0xFFFFFFFF);
            continue;
        }
        const int32_t offset = WindowOffset(buffer->Size(), window);
        // The last window may be short: 2500 bytes from offset 2048 leave 452. An empty buffer
        // shows 0 bytes.
        const int32_t shown = std::min(buffer->Size() - offset, kWindowBytes);
        reply.U32(static_cast<uint32_t>(buffer->Size()));
        reply.U32(static_cast<uint32_t>(buffer->Kind()));
        reply.U32(static_cast<uint32_t>(buffer->Alignment()));
        reply.U32(static_cast<uint32_t>(buffer->Position()));
        reply.U32(static_cast<uint32_t>(offset));
        reply.U32(static_cast<uint32_t>(shown));
        reply.Raw({buffer->Data() + offset, static_cast<size_t>(shown)});
    }
    return true;
}

/// Each watch's id and value; a watch that cannot be run gives "Unable to evaluate".
bool ReplyWatches(DebugWriter& reply, DebugReader& request) {
    const uint32_t count = request.U32();
    if (!request.Ok() || count > kDebugItemLimit) return false;
    reply.U32(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t id = request.U32();
        RValue value;
        // A malformed block leaves `value` unset and the place of the next watch unknown, so the
        // whole reply is given up. A block that was read but failed still yields a text, which is
        // sent as the watch's value.
        if (Debug_EvaluateCode(request, &value) == DebugEvaluation::Malformed) return false;
        reply.U32(id);
        Debug_WriteValue(reply, &value);
        RValue_Free(&value);
    }
    return true;
}

} // namespace

uint32_t Debug_HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    // The reply being built is itself on the heap, so its size is taken off to keep the debugger's
    // own traffic out of the figure. The comparison below stops the unsigned subtraction from
    // wrapping.
    const size_t own = static_cast<size_t>(DebugLink().reply.Size());
    return static_cast<uint32_t>(info.uordblks > own ? info.uordblks - own : 0);
}

bool Debug_ReadCommand(int32_t command, DebugWriter& reply, DebugReader& request) {
    switch (command) {
    case 1:
        return ReplyUpdate(reply, request);
    case 7:
        return Debug_ReplyInstances(reply, request);
    case 8:
        return Debug_ReplyStructs(reply, request);
    case 10:
        return ReplyWatches(reply, request);
    case 11:
        return Debug_ReplyStack(reply, request);
    case 12:
        return Debug_ReplyArrays(reply, request);
    case 13:
        return Debug_ReplyDataStructures(reply, request);
    case 15:
        reply.U32(static_cast<uint32_t>(DebugLink().instanceUnderMouse));
        return true;
    case 16:
        return ReplyBuffers(reply, request);
    case 17:
        return Debug_ReplyWriteValue(reply, request);
    case 18:
        return Debug_ReplySurfaces(reply, request);
    default:
        DebugConsole().Output("Debug_ReadCommand: unknown command %d\n", command);
        return false;
    }
}

} // namespace vornak::detail
