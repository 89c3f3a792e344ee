/*
 * Writes script values and data structure contents into debugger replies.
 * Debug_ReplyDataStructures reads kind, index and start for each item, echoes them, and lets
 * WriteContainer find the container under the lock. Lists and maps send a window sized by
 * Debug_WriteWindowHeader, grids send whole columns, and the other kinds send a size. Elements go
 * through Debug_WriteValue, which replaces pointers with numbers from one shared table that lasts
 * until Debug_ForgetIdentities.
 */
#include "engine/vm/debug_values.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/rvalue.h"
#include "engine/ds/ds_tables.h"
#include "engine/vm/debug_wire.h"

namespace vornak {
namespace {

constexpr int32_t kWindowLimit = 50;
constexpr int32_t kGridCellLimit = 400;
constexpr int32_t kItemLimit = 1 << 16;
constexpr uint32_t kNoContainer = 0xFFFFFFFF;

// These values arrive in the request and are switched on directly, so renumbering them changes the
// protocol.
enum DebugContainerKind : uint32_t { kList = 0, kMap = 1, kStack = 2, kQueue = 3, kPriority = 4, kGrid = 5 };

std::vector<const void*>& SentIdentities() {
    static std::vector<const void*> sent;
    return sent;
}

void WriteList(DebugWriter& writer, const CDS_List& list, int32_t start) {
    const int32_t sent = Debug_WriteWindowHeader(writer, list.Size(), start);
    for (int32_t i = 0; i < sent; ++i)
        Debug_WriteValue(writer, list.GetItem(start + i));
}

void WriteMap(DebugWriter& writer, const CDS_Map& map, int32_t start) {
    const int32_t size = map.Size();
    const int32_t sent = Debug_WriteWindowHeader(writer, size, start);
    int32_t position = 0, written = 0;
    map.ForEach([&](const DsMapEntry& entry) {
        // ForEach cannot be stopped from here, so entries outside the window are skipped one by
        // one. With 120 entries and start 100, the first 100 are passed over and 20 are written.
        // An entry's place is its iteration order, not its key.
        if (position++ < start || written >= sent) return;
        Debug_WriteValue(writer, &entry.key);
        Debug_WriteValue(writer, &entry.value);
        ++written;
    });
    // Runs when ForEach visited fewer entries than the size promised, printing one line for each
    // entry short.
    for (; written < sent; ++written)
        DebugConsole().Output("GetDSMap ERROR: mapSize=%d startIndex=%d count=%d\n", size, start, sent);
}

void WriteGrid(DebugWriter& writer, const CDS_Grid& grid, int32_t start) {
    const int32_t width = grid.Width(), height = grid.Height();
    int32_t columns = 0;
    if (start < 0) {
        start = 0;
        // A negative start asks for the whole grid: 20 by 20 is 400 cells and is sent, 21 by 20
        // sends no columns. Otherwise start names a single column, sent at full height.
        columns = width * height <= kGridCellLimit ? width : 0;
    } else {
        columns = start < width ? 1 : 0;
    }
    writer.U32(static_cast<uint32_t>(width));
    writer.U32(static_cast<uint32_t>(height));
    writer.U32(static_cast<uint32_t>(columns));
    for (int32_t x = start; x < start + columns; ++x)
        for (int32_t y = 0; y < height; ++y)
            Debug_WriteValue(writer, grid.Cell(x, y));
}

/// Stacks, queues and priority queues give their size; their elements are not sent.
void WriteCountOnly(DebugWriter& writer, int32_t count) {
    writer.U32(static_cast<uint32_t>(count));
    // The zero stands where a window header has its sent count, so the reply keeps the same
    // two-word shape.
    writer.U32(0);
}

void WriteContainer(DebugWriter& writer, uint32_t kind, int32_t index, int32_t start) {
    // Held through lookup and writing, so code taking the same mutex cannot change or remove the
    // container midway.
    std::lock_guard lock(DsMutex());
    switch (kind) {
    case kList:
        if (const CDS_List* list = DS_ListTable().Get(index)) return WriteList(writer, *list, start);
        break;
    case kMap:
        if (const CDS_Map* map = DS_MapTable().Get(index)) return WriteMap(writer, *map, start);
        break;
    case kStack:
        if (const CDS_Stack* stack = DS_StackTable().Get(index)) return WriteCountOnly(writer, stack->Size());
        break;
    case kQueue:
        if (const CDS_Queue* queue = DS_QueueTable().Get(index)) return WriteCountOnly(writer, queue->Size());
        break;
    case kPriority:
        if (const CDS_Priority* priority = DS_PriorityTable().Get(index))
            return WriteCountOnly(writer, priority->Size());
        break;
    case kGrid:
        if (const CDS_Grid* grid = DS_GridTable().Get(index)) return WriteGrid(writer, *grid, start);
        break;
    default:
        break;
    }
    // Reached for an unknown kind or an index with no container; the marker takes the place of the
    // header, and the request goes on.
    writer.U32(kNoContainer);
}

} // namespace

void Debug_WriteValue(DebugWriter& writer, const RValue* value) {
    // The stored kind word is sent as it is, while RValue_Kind picks the payload. Kinds not listed
    // below send no payload.
    writer.U32(value->kind);
    switch (RValue_Kind(value)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        writer.F64(value->real);
        break;
    case KIND_STRING:
        writer.Text(RValue_GetCString(value));
        break;
    case KIND_ARRAY:
    case KIND_PTR:
    case KIND_OBJECT:
        // Zero is free to mean null because identities start at 1.
        writer.U64(value->ptr != nullptr ? Debug_IdentityOf(value->ptr) : 0);
        break;
    case KIND_INT32:
        writer.S32(value->v32);
        break;
    case KIND_INT64:
        writer.U64(static_cast<uint64_t>(value->v64));
        break;
    default:
        break;
    }
}

// An identity is the position in the table plus one: two new pointers get 1 and 2, and sending the
// first again gives 1. The search is linear in what was sent.
uint64_t Debug_IdentityOf(const void* thing) {
    std::vector<const void*>& sent = SentIdentities();
    const auto found = std::find(sent.begin(), sent.end(), thing);
    if (found != sent.end()) return static_cast<uint64_t>(found - sent.begin()) + 1;
    sent.push_back(thing);
    return sent.size();
}

void Debug_ForgetIdentities() {
    // Numbering restarts at 1, so an old number may later name something else.
    SentIdentities().clear();
}

int32_t Debug_WriteWindowHeader(DebugWriter& writer, int32_t count, int32_t& start) {
    int32_t sent = 0;
    if (start < 0) {
        start = 0;
        sent = count <= kWindowLimit ? count : 0;
    } else {
        // With 120 elements, start 100 sends 20, start 10 sends 50 and start 120 sends none.
        sent = start < count ? std::min(count - start, kWindowLimit) : 0;
    }
    writer.U32(static_cast<uint32_t>(count));
    writer.U32(static_cast<uint32_t>(sent));
    return sent;
}

bool Debug_ReplyDataStructures(DebugWriter& reply, DebugReader& request) {
    const uint32_t count = request.U32();
    if (!request.Ok() || count > kItemLimit) return false;
    reply.U32(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t kind = request.U32();
        const int32_t index = request.S32();
        const int32_t start = request.S32();
        if (!request.Ok()) return false;
        reply.U32(kind);
        reply.U32(static_cast<uint32_t>(index));
        // The echo shows 0 for a negative start, but WriteContainer gets the original, since the
        // sign selects sending all.
        reply.U32(static_cast<uint32_t>(std::max(start, 0)));
        WriteContainer(reply, kind, index, start);
    }
    return true;
}

} // namespace vornak
