/*
 * Builds the reply to the debugger's state request as a flat run of fields whose order is the
 * format. A running game gets its globals, table sizes and instances; a paused one also gets the
 * current interpreter frame, the calls around it, renderer state, surfaces and the pending error.
 * The request's flags choose the sections, but one left out still writes a count or marker, so the
 * reader keeps its place. Which global names were already sent is remembered across requests and
 * must be forgotten for a new debugger.
 */
#include "engine/vm/debug/debug_state.h"

#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/core/code/code_record.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/gc/gc_collector.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/report/console.h"
#include "engine/core/values/rvalue.h"
#include "engine/ds/ds_tables.h"
#include "engine/vm/debug/debug_hooks.h"
#include "engine/vm/debug/debug_instance.h"
#include "engine/vm/debug/debug_link_state.h"
#include "engine/vm/debug/debug_values.h"
#include "engine/vm/debug/debug_wire.h"
#include "engine/vm/stack/vm_frame.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/vm_execute.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {
namespace {

// All 64 bits set: sent where a code address would stand when no interpreter frame exists.
constexpr uint64_t kNoFrame = ~uint64_t{0};

std::unordered_set<int32_t>& SentNames() {
    static std::unordered_set<int32_t> sent;
    return sent;
}

/// Version-2 games get each global's name with its first value sent, later a zero.
void WriteGlobalName(DebugWriter& writer, int32_t slot) {
    // The insert fails for a slot already in the set, so one call both tests and marks it.
    if (!SentNames().insert(slot).second) {
        writer.U32(0);
        return;
    }
    const char* name = GlobalNames_At(slot);
    DebugConsole().Output("Sending global name: varind:%d name:%s\n", slot, name != nullptr ? name : "");
    writer.Text(name);
}

void WriteGlobals(DebugWriter& writer, bool asked) {
    const int32_t countAt = writer.Placeholder();
    WZObjectBase* globals = Variable_GlobalObject();
    // The count's placeholder is already written, so the section keeps its place in the reply even
    // with no globals after it.
    if (!asked || globals == nullptr) return;
    const bool names = ShellVariables().HeaderVersion2();
    uint32_t count = 0;
    Debug_ForEachVariable(globals, [&](int32_t slot, const RValue* value) {
        // Unset globals are neither written nor counted, so the count is known only after the walk
        // and is patched in at the end.
        if (RValue_Kind(value) == KIND_UNSET) return;
        writer.S32(slot);
        // This field exists only for version-2 games; for others the value follows the slot
        // directly.
        if (names) WriteGlobalName(writer, slot);
        Debug_WriteValue(writer, value);
        ++count;
    });
    writer.Patch(countAt, count);
}

/// Locals: every entry, set or not, under the id the object stores it by.
void WriteVariableMap(DebugWriter& writer, WZObjectBase* object) {
    const int32_t countAt = writer.Placeholder();
    if (object == nullptr) return;
    uint32_t count = 0;
    Debug_ForEachVariable(object, [&](int32_t id, const RValue* value) {
        writer.S32(id);
        Debug_WriteValue(writer, value);
        ++count;
    });
    writer.Patch(countAt, count);
}

void WriteDSTableSizes(DebugWriter& writer) {
    // One lock covers all six reads, so the sizes belong to the same moment. The order puts stacks
    // before maps, unlike the kind numbers used in requests for container contents.
    std::lock_guard lock(DsMutex());
    writer.U32(static_cast<uint32_t>(DS_ListTable().Count()));
    writer.U32(static_cast<uint32_t>(DS_StackTable().Count()));
    writer.U32(static_cast<uint32_t>(DS_MapTable().Count()));
    writer.U32(static_cast<uint32_t>(DS_QueueTable().Count()));
    writer.U32(static_cast<uint32_t>(DS_PriorityTable().Count()));
    writer.U32(static_cast<uint32_t>(DS_GridTable().Count()));
}

void WriteInstanceList(DebugWriter& writer, bool asked) {
    const int32_t countAt = writer.Placeholder();
    const CRoom* room = Room_Current();
    if (!asked || room == nullptr) return;
    uint32_t count = 0;
    for (const CInstance* instance = room->activeInstances.head; instance != nullptr;
         instance = instance->listNext) {
        writer.U32(static_cast<uint32_t>(instance->id));
        writer.U32(static_cast<uint32_t>(instance->GetObjectIndex()));
        ++count;
    }
    writer.Patch(countAt, count);
}

/// The identity of a code buffer: its record's index in the high 32 bits, as breakpoint
/// addresses name it (address + offset is the instruction).
uint64_t CodeAddress(const VMBuffer* buffer) {
    // Searches the whole code list for the record that owns the buffer. Index 3 gives
    // 0x0000000300000000, and an instruction at offset 20 is then addressed as 0x0000000300000014.
    for (const CCode* code = CCode::ListHead(); code != nullptr; code = code->Next())
        if (code->Bytecode() == buffer)
            return static_cast<uint64_t>(static_cast<uint32_t>(code->Index())) << 32;
    // A buffer without a record gives 0xFFFFFFFF00000000, which leaves the low half free for an
    // offset and stays distinct from the value sent for no frame.
    return kNoFrame << 32;
}

uint32_t InstanceId(const CInstance* instance) {
    return instance != nullptr ? static_cast<uint32_t>(instance->id) : 0;
}

void WriteArguments(DebugWriter& writer, const RValue* arguments, int32_t count) {
    writer.U32(static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i)
        Debug_WriteValue(writer, &arguments[i]);
}

/// One call level: its code and offset, self, other, arguments and locals.
struct CallLevel {
    // Filled either from an interpreter frame or from a call record on the stack, so both go out
    // in one layout. The pointers are borrowed and need to last only for the write.
    const VMBuffer* buffer;
    int32_t offset;
    const CInstance* self;
    const CInstance* other;
    const RValue* arguments;
    int32_t argumentCount;
    WZObjectBase* locals;
};

void WriteCallLevel(DebugWriter& writer, const CallLevel& level) {
    writer.U64(CodeAddress(level.buffer));
    writer.U32(static_cast<uint32_t>(level.offset));
    writer.U32(InstanceId(level.self));
    writer.U32(InstanceId(level.other));
    WriteArguments(writer, level.arguments, level.argumentCount);
    WriteVariableMap(writer, level.locals);
}

/// The script calls below `frame`'s running code, innermost first: each record holds its
/// caller's level. At most 100; the entry record (no code) ends them.
uint32_t WriteScriptCalls(DebugWriter& writer, const VMFrame& frame) {
    // The limit applies to one interpreter frame; WriteCallFrames calls this for each frame in the
    // chain, so the whole reply may hold more.
    constexpr uint32_t kRecordLimit = 100;
    uint32_t written = 0;
    for (const uint8_t* at = frame.callRecord; at != nullptr && written < kRecordLimit; ++written) {
        const VMCallRecord record = VMStack_Load<VMCallRecord>(at);
        if (record.buffer == nullptr) break;
        WriteCallLevel(writer,
                       {record.buffer, static_cast<int32_t>(record.returnPc), record.self, record.other,
                        reinterpret_cast<const RValue*>(frame.StackEnd() - record.argumentsDistance),
                        static_cast<int32_t>(record.argumentCount), record.locals});
        // Records are linked by byte distances back from the stack's end, not by pointers: a
        // distance of 96 means 96 bytes before StackEnd(). A negative distance marks the outermost
        // record.
        at = record.callerRecordDistance < 0 ? nullptr : frame.StackEnd() - record.callerRecordDistance;
    }
    return written;
}

/// The innermost level's arguments, then every outer interpreter frame and every frame's
/// script calls, with their number; u32 -1 when not asked.
void WriteCallFrames(DebugWriter& writer, const VMFrame& innermost, bool asked) {
    if (!asked) {
        // A frame without arguments sends a count of 0, so this value tells a section that was not
        // asked for from an empty one.
        writer.U32(0xFFFFFFFF);
        return;
    }
    // The innermost level's code, offset, self, other and locals were already written by
    // WriteFrameState, so only its arguments are added and it is not part of the count.
    WriteArguments(writer, innermost.arguments, innermost.argumentCount);
    const int32_t countAt = writer.Placeholder();
    uint32_t count = 0;
    for (const VMFrame* frame = innermost.outer; frame != nullptr; frame = frame->outer, ++count)
        WriteCallLevel(writer, {frame->buffer, frame->currentOffset, frame->self, frame->other,
                                frame->arguments, frame->argumentCount, frame->locals});
    // Script calls follow after all outer frames, not nested between them. With one outer frame,
    // three script calls in the innermost and one in the outer, the count is 1 + 3 + 1 = 5.
    for (const VMFrame* frame = &innermost; frame != nullptr; frame = frame->outer)
        count += WriteScriptCalls(writer, *frame);
    writer.Patch(countAt, count);
}

/// self or other: an object value while the collector runs, else the instance id (0 without).
void WriteInstanceReference(DebugWriter& writer, CInstance* instance) {
    // The two forms differ in length: an object value is a kind and a 64-bit identity, an instance
    // id is one 32-bit word. The reader has to know whether the collector runs.
    if (GC_IsEnabled()) {
        RValue value = RValue_MakeEmpty(KIND_OBJECT);
        value.obj = instance;
        Debug_WriteValue(writer, &value);
        return;
    }
    writer.U32(InstanceId(instance));
}

/// u32 1 and self's record when asked and self is an instance of the room, else u32 0.
void WriteSelfRecord(DebugWriter& writer, CInstance* self, bool asked) {
    // Looking the id up must give back this very pointer, which rules out a self that is not the
    // instance registered under that id.
    if (!asked || self == nullptr || Instance_FindById(self->id) != self) {
        writer.U32(0);
        return;
    }
    writer.U32(1);
    Debug_WriteInstance(writer, self);
}

/// u32 38 and the renderer state's words when asked (and the graphics can tell), else u32 0.
void WriteRenderState(DebugWriter& writer, bool asked) {
    const DebugHooks& hooks = Debugger_Hooks();
    if (!asked || hooks.renderState == nullptr) {
        writer.U32(0);
        return;
    }
    // Zeroed first, so words the hook leaves alone go out as 0.
    uint32_t words[kDebugRenderStateWords] = {};
    hooks.renderState(words);
    writer.U32(kDebugRenderStateWords);
    for (uint32_t word : words)
        writer.U32(word);
}

/// When asked: the surface count, and when there are any the application surface's id and
/// the surface ids; else u32 0.
void WriteSurfaceIds(DebugWriter& writer, bool asked) {
    const DebugHooks& hooks = Debugger_Hooks();
    int32_t application = -1;
    std::vector<int32_t> ids;
    if (asked && hooks.surfaces != nullptr) hooks.surfaces(&application, &ids);
    // The count goes out twice when there are surfaces, with the application surface between. For
    // surfaces 5 and 7 with 5 as the application surface, the words are 2, 5, 2, 5, 7.
    writer.S32(static_cast<int32_t>(ids.size()));
    if (ids.empty()) return;
    writer.S32(application);
    writer.U32(static_cast<uint32_t>(ids.size()));
    for (int32_t id : ids)
        writer.U32(static_cast<uint32_t>(id));
}

void WriteFrameState(DebugWriter& writer, int32_t flags) {
    const VMFrame* frame = VM_CurrentFrame();
    if (frame != nullptr) {
        writer.U64(CodeAddress(frame->buffer));
        writer.U32(static_cast<uint32_t>(frame->currentOffset));
        WriteInstanceReference(writer, frame->self);
        WriteInstanceReference(writer, frame->other);
        if ((flags & kDebugStateLocals) != 0)
            WriteVariableMap(writer, frame->locals);
        else
            writer.U32(0);
        WriteSelfRecord(writer, frame->self, (flags & kDebugStateSelf) != 0);
        WriteCallFrames(writer, *frame, (flags & kDebugStateCallFrames) != 0);
    } else {
        // No frame means none of the frame fields follow; the reader goes straight on to the
        // globals.
        writer.U64(kNoFrame);
    }
    WriteGlobals(writer, (flags & kDebugStateGlobals) != 0);
    writer.Text(std::string_view()); // console capture: never switched on
    WriteDSTableSizes(writer);
    WriteInstanceList(writer, (flags & kDebugStateInstances) != 0);
    WriteRenderState(writer, (flags & kDebugStateRenderState) != 0);
    WriteSurfaceIds(writer, (flags & kDebugStateSurfaces) != 0);
    detail::DebugLinkState& link = detail::DebugLink();
    writer.Text(std::string_view(link.pendingError));
    // Cleared once written, so one error is reported in one reply.
    link.pendingError.clear();
}

} // namespace

bool Debug_ReplyStack(DebugWriter& reply, DebugReader& request) {
    const int32_t flags = request.S32();
    if (!request.Ok()) return false;
    const bool paused = detail::DebugLink().paused;
    reply.U32(paused ? 1 : 0);
    // The shorter reply for a running game has no frame, renderer, surface or error fields, and
    // the leading word tells the reader which form follows. A pending error therefore stays stored
    // until a paused reply carries it.
    if (!paused) {
        WriteGlobals(reply, (flags & kDebugStateGlobals) != 0);
        WriteDSTableSizes(reply);
        WriteInstanceList(reply, (flags & kDebugStateInstances) != 0);
        return true;
    }
    reply.U32(detail::Debug_HeapInUse());
    reply.U64(0);
    WriteFrameState(reply, flags);
    return true;
}

void Debug_MarkNameSent(int32_t slot) {
    // Uses the same set as WriteGlobalName, so a name marked here is replaced by a zero from then
    // on.
    SentNames().insert(slot);
}

void Debug_ForgetSentNames() {
    SentNames().clear();
}

} // namespace vornak
