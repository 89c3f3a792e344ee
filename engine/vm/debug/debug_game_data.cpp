/*
 * Writes a description of the loaded game for the debugger as a run of tagged sections: code,
 * objects, scripts, names, room code and timelines. The sections refer to code by the record index
 * that the code section sends with each buffer, so the bytes themselves go out once. Fields carry
 * no labels, so their order and the cases where one is left out are the format, and the reading
 * side must match them exactly. Lists that skip entries get their count filled in afterwards,
 * while the others write it up front and must then send something for every index.
 */
#include "engine/vm/debug/debug_game_data.h"

#include <span>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_record.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/code/script_table.h"
#include "engine/core/report/console.h"
#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/bytecode/vm_strings.h"
#include "engine/vm/debug/debug_state.h"
#include "engine/vm/debug/debug_wire.h"
#include "engine/world/objects/event_map.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {
namespace {

constexpr uint32_t kVersionTag = 0x5645525F; // "VER_"
constexpr uint32_t kVersion = 9;
constexpr uint32_t kCodeTag = 0x434F4445;     // "CODE"
constexpr uint32_t kObjectTag = 0x4F424A5F;   // "OBJ_"
constexpr uint32_t kScriptTag = 0x53435254;   // "SCRT"
constexpr uint32_t kNameTag = 0x46554E43;     // "FUNC"
constexpr uint32_t kRoomCodeTag = 0x43434F44; // "CCOD"
constexpr uint32_t kTimelineTag = 0x544D4C4E; // "TMLN"
constexpr int32_t kEventTypes = 15;
// Instance variable slots are sent with this added, so slot 5 goes out as 100005, whereas global
// names go out under their bare slot.
constexpr int32_t kInstanceNameBase = 100000;
// Sent as the code index wherever there is no code record.
constexpr uint32_t kNone = 0xFFFFFFFF;

// Gives 0 both for no record and for a record without bytecode; the code index tells the two
// apart.
uint64_t CodeSize(const CCode* code) {
    return code != nullptr && code->Bytecode() != nullptr ? static_cast<uint64_t>(code->Bytecode()->size) : 0;
}

uint32_t CodeIndex(const CCode* code) {
    return code != nullptr ? static_cast<uint32_t>(code->Index()) : kNone;
}

/// A count written once the items after it are.
class LaterCount {
  public:
    // The count's place is reserved on construction, so the object must be created after the
    // fields that precede the count and before the first item.
    explicit LaterCount(DebugWriter& writer) : m_writer(writer), m_at(writer.Placeholder()) {}
    // Filling in the count on destruction covers every way out of the scope, early `continue`
    // included. The writer must therefore outlive this object.
    ~LaterCount() { m_writer.Patch(m_at, m_count); }
    // A copy would patch the same place a second time with its own count.
    LaterCount(const LaterCount&) = delete;
    LaterCount& operator=(const LaterCount&) = delete;
    void Add() { ++m_count; }

  private:
    DebugWriter& m_writer;
    int32_t m_at;
    uint32_t m_count = 0;
};

void WriteCode(DebugWriter& writer) {
    writer.U32(kCodeTag);
    int32_t buffers = 0, records = 0;
    {
        LaterCount count(writer);
        for (const CCode* code = CCode::ListHead(); code != nullptr; code = code->Next(), ++records) {
            count.Add();
            writer.U32(static_cast<uint32_t>(code->Index()));
            writer.Text(code->Name());
            const VMBuffer* bytecode = code->Bytecode();
            // A record without bytecode still counts as an item and sends 0 in place of its bytes.
            if (bytecode == nullptr) {
                writer.U32(0);
                continue;
            }
            writer.Bytes({bytecode->code, static_cast<size_t>(bytecode->size)});
            ++buffers;
        }
    }
    DebugConsole().Output("%d code buffers added (%d)\n", buffers, records);
}

/// The handlers an object defines itself, of one event type.
void WriteObjectEvents(DebugWriter& writer, const CObject& object, int32_t type) {
    LaterCount count(writer);
    for (int32_t slot = 0; slot < object.events.Capacity(); ++slot) {
        const CEventMap::Entry& entry = object.events.Slot(slot);
        // A hash of 0 marks an unused slot and is tested first, so `entry.event` is read only for
        // slots in use. The owner test drops handlers that belong to another object, such as a
        // parent.
        if (entry.hash == 0 || CEventMap::TypeOf(entry.key) != type || entry.event->owner != object.index)
            continue;
        count.Add();
        writer.U32(static_cast<uint32_t>(CEventMap::SubtypeOf(entry.key)));
        writer.U32(CodeIndex(entry.event->code));
        writer.U64(CodeSize(entry.event->code));
        writer.Text(entry.event->code != nullptr ? entry.event->code->Name() : nullptr);
    }
}

void WriteObjects(DebugWriter& writer) {
    writer.U32(kObjectTag);
    LaterCount count(writer);
    for (int32_t index = 0; index < Object_Count(); ++index) {
        const CObject* object = Object_Get(index);
        if (object == nullptr) continue;
        count.Add();
        writer.U32(static_cast<uint32_t>(object->index));
        writer.U32(object->flags);
        writer.U32(static_cast<uint32_t>(object->spriteIndex));
        writer.U32(static_cast<uint32_t>(object->maskIndex));
        writer.U32(static_cast<uint32_t>(static_cast<int32_t>(object->depth)));
        writer.U32(static_cast<uint32_t>(object->parentIndex));
        writer.Text(object->name.c_str());
        // The type number is not sent: the reader knows it from the position, so a type without
        // handlers must still write its count of 0.
        for (int32_t type = 0; type < kEventTypes; ++type)
            WriteObjectEvents(writer, *object, type);
    }
}

void WriteScripts(DebugWriter& writer) {
    writer.U32(kScriptTag);
    LaterCount count(writer);
    for (int32_t index = 0; index < Script_Count(); ++index) {
        const CScript* script = Script_Get(index);
        if (script == nullptr) continue;
        count.Add();
        const CCode* code = script->Code();
        writer.U32(CodeIndex(code));
        // A script without code sends its name straight after the index, with neither size. Object
        // events differ, as they send a size of 0 in that case.
        if (code != nullptr) {
            writer.U64(CodeSize(code));
            writer.U64(CodeSize(code)); // the script's code starts at its record's start
        }
        writer.Text(script->Name());
    }
}

// With `version2` set, the built-in variable names and the string table are left out altogether,
// without even a count of 0.
void WriteNames(DebugWriter& writer, bool version2) {
    writer.U32(kNameTag);
    writer.U32(static_cast<uint32_t>(Function_Count()));
    // The index is implied by position, so an empty record still has to send a text or every later
    // name would shift.
    for (int32_t index = 0; index < Function_Count(); ++index)
        writer.Text(Function_Record(index) != nullptr ? Function_Record(index)->name : nullptr);
    if (!version2) {
        writer.U32(static_cast<uint32_t>(Variable_BuiltIn_Count()));
        for (int32_t index = 0; index < Variable_BuiltIn_Count(); ++index)
            writer.Text(Variable_BuiltIn_Name(index));
    }
    {
        // Unnamed slots are skipped here, so the number of names is not known in advance and each
        // one is sent with its slot.
        LaterCount count(writer);
        for (int32_t slot = 0; slot < CodeVariable_GlobalNameCount(); ++slot) {
            const char* name = GlobalNames_At(slot);
            if (name == nullptr) continue;
            count.Add();
            writer.S32(slot);
            writer.Text(name);
            Debug_MarkNameSent(slot);
        }
    }
    writer.S32(CodeVariable_InstanceNameCount());
    for (int32_t slot = 0; slot < CodeVariable_InstanceNameCount(); ++slot) {
        // The lookup takes the same offset number that is sent, not the bare slot.
        writer.S32(kInstanceNameBase + slot);
        writer.Text(Variable_GetName(nullptr, kVariableKindInstance, kInstanceNameBase + slot));
    }
    // Script locals have no list to read back: each script is sent with none.
    writer.U32(static_cast<uint32_t>(Script_Count()));
    for (int32_t index = 0; index < Script_Count(); ++index) {
        writer.Text(Script_GetName(index));
        writer.U32(0);
    }
    if (!version2) {
        const std::span<const std::string_view> strings = VM_StringTable();
        writer.U64(0); // the table is named by no address
        writer.U32(static_cast<uint32_t>(strings.size()));
        for (std::string_view text : strings)
            writer.Text(text);
    }
}

void WriteRoomCode(DebugWriter& writer) {
    writer.U32(kRoomCodeTag);
    writer.U32(static_cast<uint32_t>(Room_Count()));
    for (int32_t index = 0; index < Room_Count(); ++index) {
        const CRoom* room = Room_Get(index);
        writer.Text(room != nullptr ? room->name.c_str() : nullptr);
        const CCode* creation = room != nullptr ? room->creationCode : nullptr;
        writer.U32(CodeIndex(creation));
        // The size follows only when there is creation code; otherwise the instance count comes
        // next.
        if (creation != nullptr) writer.U64(CodeSize(creation));
        LaterCount count(writer);
        // Leaving here still destroys `count`, which writes 0, so a room without stored instances
        // or codes keeps the layout intact.
        if (room == nullptr || !room->storedInstances || !room->storedInstanceCodes) continue;
        const auto& instances = *room->storedInstances;
        const auto& codes = *room->storedInstanceCodes;
        // The two lists run in parallel, with the code at `i` belonging to the instance at `i`.
        // Stopping at the shorter one keeps both indexes in range.
        for (size_t i = 0; i < instances.size() && i < codes.size(); ++i) {
            const CCode* code = codes[i].first;
            if (code == nullptr) continue;
            count.Add();
            writer.U32(CodeIndex(code));
            writer.U64(CodeSize(code));
            writer.Text(code->Name());
            writer.U32(static_cast<uint32_t>(instances[i].instanceId));
        }
    }
}

void WriteTimelines(DebugWriter& writer) {
    writer.U32(kTimelineTag);
    writer.U32(static_cast<uint32_t>(TimeLine_Count()));
    for (int32_t index = 0; index < TimeLine_Count(); ++index) {
        const CTimeLine* timeline = TimeLine_Get(index);
        writer.Text(TimeLine_GetName(index));
        // An empty timeline entry still sends its name and a count of 0, because the number of
        // timelines was written in advance.
        const int32_t moments = timeline != nullptr ? timeline->GetMomentCount() : 0;
        writer.U32(static_cast<uint32_t>(moments));
        for (int32_t moment = 0; moment < moments; ++moment) {
            const TimelineMomentCode code = timeline->GetMomentCode(moment);
            // A moment may have no event, or an event without code. Either way it sends the
            // no-code index and a size of 0, so each moment has the same three fields.
            const CCode* record = code.event != nullptr ? code.event->code : nullptr;
            writer.U32(static_cast<uint32_t>(timeline->GetMoment(moment)));
            writer.U32(CodeIndex(record));
            writer.U64(CodeSize(record));
        }
    }
}

} // namespace

// The version header comes first and the section order is fixed. The shell's version setting
// affects only the names section, and the version number written here stays the same in both
// cases.
void Debug_WriteGameData(DebugWriter& writer) {
    writer.U32(kVersionTag);
    writer.U32(kVersion);
    writer.U32(0); // the platform hook's value on this platform
    WriteCode(writer);
    WriteObjects(writer);
    WriteScripts(writer);
    WriteNames(writer, ShellVariables().HeaderVersion2());
    WriteRoomCode(writer);
    WriteTimelines(writer);
}

} // namespace vornak
