/*
 * Writes script values for the debugger and answers its requests to read or change arrays and data
 * structures. Plain values go out whole, while arrays, pointers and objects go out as numbered
 * identities, which the debugger sends back to ask for the contents. The shared table behind those
 * numbers keeps copies of the values until it is cleared. Large contents are sent in windows: the
 * request names a start, and the reply states the total and how much follows. Container access
 * holds the data-structure lock for the whole read or write.
 */
#include "engine/vm/debug/debug_values.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/report/console.h"
#include "engine/core/values/rvalue.h"
#include "engine/core/values/shared_array.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_tables.h"
#include "engine/vm/debug/debug_wire.h"

namespace vornak {
namespace {

constexpr int32_t kWindowLimit = 50;
constexpr int32_t kArrayRowLimit = 10;
constexpr int32_t kGridCellLimit = 400;
// Takes the place of the window header or grid size when the index or kind names no container.
constexpr uint32_t kNoContainer = 0xFFFFFFFF;

// These numbers arrive in requests and are echoed in replies, so changing one changes the
// protocol.
enum DebugContainerKind : uint32_t { kList = 0, kMap = 1, kStack = 2, kQueue = 3, kPriority = 4, kGrid = 5 };

/// The number of elements sent from `start` (moved to 0 when negative) of `count`, at most
/// `limit`: a negative start sends all only when there are at most `limit`.
int32_t WindowSize(int32_t count, int32_t& start, int32_t limit) {
    // With a limit of 50, 120 elements from start 100 give 20, and from start 10 give 50. Start -1
    // gives all of 30 elements, but none of 120: the reader then sees the total and must ask for
    // windows.
    if (start >= 0) return start < count ? std::min(count - start, limit) : 0;
    start = 0;
    return count <= limit ? count : 0;
}

/// What was sent under each identity (its position + 1) since the game last ran: copies that
/// hold a reference to each array, so that an array the game let go stays readable.
struct SentValues {
    // A deque, because adding at the end leaves existing elements in place: a pointer from
    // Debug_ValueOfIdentity stays good while more values are recorded, until the table is cleared.
    std::deque<RValue> values;
    std::unordered_map<const void*, uint64_t> identities;
};

SentValues& Sent() {
    static SentValues sent;
    return sent;
}

/// The window header over `count` elements, then the values `element(i)` of the window.
template <typename Element>
void WriteSequence(DebugWriter& writer, int32_t count, int32_t start, Element element) {
    // The header call moves a negative start to 0 through its reference, so the loop must use
    // start after this call.
    const int32_t sent = Debug_WriteWindowHeader(writer, count, start);
    for (int32_t i = start; i < start + sent; ++i)
        Debug_WriteValue(writer, element(i));
}

/// A priority that is no number has none to show.
double PriorityNumber(const RValue* priority) {
    switch (RValue_Kind(priority)) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return priority->real;
    case KIND_INT32:
        return priority->v32;
    case KIND_INT64:
        return static_cast<double>(priority->v64);
    default:
        return 0.0;
    }
}

void WritePriority(DebugWriter& writer, const CDS_Priority& priority, int32_t start) {
    const int32_t sent = Debug_WriteWindowHeader(writer, priority.Size(), start);
    for (int32_t i = start; i < start + sent; ++i) {
        Debug_WriteValue(writer, priority.ValueAt(i));
        writer.F64(PriorityNumber(priority.PriorityAt(i)));
    }
}

void WriteMap(DebugWriter& writer, const CDS_Map& map, int32_t start) {
    const int32_t size = map.Size();
    const int32_t sent = Debug_WriteWindowHeader(writer, size, start);
    int32_t position = 0, written = 0;
    map.ForEach([&](const DsMapEntry& entry) {
        // Entries are reached only by walking the map, so those before the window are counted past
        // and those after it ignored. With 60 entries and start 50, the first 50 are skipped and
        // 10 written.
        if (position++ < start || written >= sent) return;
        Debug_WriteValue(writer, &entry.key);
        Debug_WriteValue(writer, &entry.value);
        ++written;
    });
    // Reached when the walk gave fewer entries than the header announced; each missing one is
    // logged.
    for (; written < sent; ++written)
        DebugConsole().Output("GetDSMap ERROR: mapSize=%d startIndex=%d count=%d\n", size, start, sent);
}

void WriteGrid(DebugWriter& writer, const CDS_Grid& grid, int32_t start) {
    const int32_t width = grid.Width(), height = grid.Height();
    int32_t columns = 0;
    // Grids are windowed by column. A negative start asks for the whole grid, sent up to 400
    // cells: 20 by 20 goes out complete, 21 by 20 sends its size and no columns. A start of 0 or
    // more sends that single column at full height.
    if (start < 0) {
        start = 0;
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

void WriteContainer(DebugWriter& writer, uint32_t kind, int32_t index, int32_t start) {
    // Held over both the lookup and the write, so the container cannot be freed or changed in
    // between by code that takes the same lock.
    std::lock_guard lock(DsMutex());
    switch (kind) {
    case kList:
        if (const CDS_List* list = DS_ListTable().Get(index))
            return WriteSequence(writer, list->Size(), start, [list](int32_t i) { return list->GetItem(i); });
        break;
    case kMap:
        if (const CDS_Map* map = DS_MapTable().Get(index)) return WriteMap(writer, *map, start);
        break;
    case kStack:
        if (const CDS_Stack* stack = DS_StackTable().Get(index))
            return WriteSequence(writer, stack->Size(), start,
                                 [stack](int32_t i) { return stack->FromTop(i); });
        break;
    case kQueue:
        if (const CDS_Queue* queue = DS_QueueTable().Get(index))
            return WriteSequence(writer, queue->Size(), start,
                                 [queue](int32_t i) { return queue->FromHead(i); });
        break;
    case kPriority:
        if (const CDS_Priority* priority = DS_PriorityTable().Get(index))
            return WritePriority(writer, *priority, start);
        break;
    case kGrid:
        if (const CDS_Grid* grid = DS_GridTable().Get(index)) return WriteGrid(writer, *grid, start);
        break;
    default:
        break;
    }
    // Every branch that finds its container has returned by now.
    writer.U32(kNoContainer);
}

/// The a-th entry's value of the map in iteration order; false past the end.
bool SetMapValue(CDS_Map& map, uint32_t a, const RValue* value) {
    uint32_t position = 0;
    RValue key = RValue_MakeEmpty(KIND_UNDEFINED);
    bool found = false;
    map.ForEach([&](const DsMapEntry& entry) {
        if (position++ != a) return;
        // Differs from the script: the key is copied before the write, not read from the entry.
        RValue_Copy(&key, &entry.key); // the entry's own key is replaced by the write
        found = true;
    });
    // The write waits until the walk is over, so the map is not changed while it is being
    // iterated.
    if (found) map.Replace(&key, value);
    RValue_Free(&key);
    return found;
}

/// The slot of element `a` (cell (a, b) of a grid) of a list, stack (from the top), queue (from
/// the head), priority queue (the value) or grid; null when there is none.
RValue* ElementSlot(uint32_t kind, int32_t index, uint32_t a, uint32_t b) {
    // Positions above INT32_MAX become -1 here, so that a cast cannot turn them into some other
    // negative index.
    const int32_t element = a <= INT32_MAX ? static_cast<int32_t>(a) : -1;
    switch (kind) {
    case kList:
        if (const CDS_List* list = DS_ListTable().Get(index)) return list->GetItem(element);
        break;
    case kStack:
        if (const CDS_Stack* stack = DS_StackTable().Get(index)) return stack->FromTop(element);
        break;
    case kQueue:
        if (const CDS_Queue* queue = DS_QueueTable().Get(index)) return queue->FromHead(element);
        break;
    case kPriority:
        if (const CDS_Priority* priority = DS_PriorityTable().Get(index)) return priority->ValueAt(element);
        break;
    case kGrid:
        // Both coordinates are compared as unsigned with the grid's size before the cast, so large
        // values are refused too. The other kinds ignore b.
        if (const CDS_Grid* grid = DS_GridTable().Get(index); grid != nullptr &&
                                                              a < static_cast<uint32_t>(grid->Width()) &&
                                                              b < static_cast<uint32_t>(grid->Height()))
            return grid->Cell(static_cast<int32_t>(a), static_cast<int32_t>(b));
        break;
    default:
        break;
    }
    return nullptr;
}

/// Stores a copy of `value` (the old one released) into the element the request names.
bool WriteIntoContainer(uint32_t kind, int32_t index, uint32_t a, uint32_t b, const RValue* value) {
    std::lock_guard lock(DsMutex());
    // Maps are handled apart because their entries are replaced by key, not stored into through a
    // slot.
    if (kind == kMap) {
        CDS_Map* map = DS_MapTable().Get(index);
        return map != nullptr && SetMapValue(*map, a, value);
    }
    RValue* slot = ElementSlot(kind, index, a, b);
    if (slot == nullptr) return false;
    DsSlot_Store(slot, value);
    return true;
}

} // namespace

void Debug_WriteValue(DebugWriter& writer, const RValue* value) {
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
        // A null pointer is sent as 0, which is never handed out since identities begin at 1.
        writer.U64(value->ptr != nullptr ? Debug_IdentityOf(value) : 0);
        break;
    case KIND_INT32:
        writer.S32(value->v32);
        break;
    case KIND_INT64:
        writer.U64(static_cast<uint64_t>(value->v64));
        break;
    // Other kinds, such as undefined, are complete with the kind word alone.
    default:
        break;
    }
}

uint64_t Debug_IdentityOf(const RValue* value) {
    SentValues& sent = Sent();
    // The position is offered before the value is stored, so the first value gets 1. A pointer
    // seen before keeps its number, and nothing is added for it.
    const auto [at, added] = sent.identities.try_emplace(value->ptr, sent.values.size() + 1);
    if (added) RValue_Copy(&sent.values.emplace_back(), value);
    return at->second;
}

const RValue* Debug_ValueOfIdentity(uint64_t identity, RValueKind kind) {
    const SentValues& sent = Sent();
    if (identity == 0 || identity > sent.values.size()) return nullptr;
    const RValue& value = sent.values[identity - 1];
    // The stored kind must match the one asked for, so an array's identity cannot be read as an
    // object.
    return RValue_Kind(&value) == kind ? &value : nullptr;
}

void Debug_ForgetIdentities() {
    SentValues& sent = Sent();
    for (RValue& value : sent.values)
        RValue_Free(&value);
    // Numbering starts again at 1 after this, so an identity from before may name a different
    // value or none.
    sent.values.clear();
    sent.identities.clear();
}

int32_t Debug_WriteWindowHeader(DebugWriter& writer, int32_t count, int32_t& start) {
    const int32_t sent = WindowSize(count, start, kWindowLimit);
    writer.U32(static_cast<uint32_t>(count));
    writer.U32(static_cast<uint32_t>(sent));
    return sent;
}

bool Debug_ReplyDataStructures(DebugWriter& reply, DebugReader& request) {
    const uint32_t count = request.U32();
    if (!request.Ok() || count > kDebugItemLimit) return false;
    reply.U32(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t kind = request.U32();
        const int32_t index = request.S32();
        const int32_t start = request.S32();
        if (!request.Ok()) return false;
        reply.U32(kind);
        reply.U32(static_cast<uint32_t>(index));
        // Sent as the window will use it: a negative start is reported as 0, while WriteContainer
        // still gets the original, whose sign selects the all-or-nothing form.
        reply.U32(static_cast<uint32_t>(std::max(start, 0)));
        WriteContainer(reply, kind, index, start);
    }
    return true;
}

bool Debug_ReplyArrays(DebugWriter& reply, DebugReader& request) {
    const uint32_t count = request.U32();
    if (!request.Ok() || count > kDebugItemLimit) return false;
    reply.U32(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t identity = request.U64();
        int32_t start = request.S32();
        if (!request.Ok()) return false;
        const RValue* value = Debug_ValueOfIdentity(identity, KIND_ARRAY);
        const SharedArray* array = value != nullptr ? value->arr : nullptr;
        const int32_t rows = array != nullptr ? array->rowCount : 0;
        // An unknown identity counts as zero rows, which makes the window empty, so the null array
        // is never read below.
        const int32_t sent = WindowSize(rows, start, kArrayRowLimit);
        reply.U64(identity);
        reply.U32(static_cast<uint32_t>(rows));
        reply.U32(static_cast<uint32_t>(start));
        reply.U32(static_cast<uint32_t>(sent));
        for (int32_t row = start; row < start + sent; ++row) {
            const ArrayRow& items = array->rows[row];
            // The limit applies to rows; a row in the window is sent at its full length.
            reply.U32(static_cast<uint32_t>(items.length));
            for (int32_t column = 0; column < items.length; ++column)
                Debug_WriteValue(reply, &items.items[column]);
        }
    }
    return true;
}

bool Debug_ReplyWriteValue(DebugWriter& reply, DebugReader& request) {
    const uint32_t kind = request.U32();
    const int32_t index = request.S32();
    const uint32_t a = request.U32(), b = request.U32();
    const bool isText = request.U32() == 1;
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    if (isText) {
        // Copied into a string to get the terminator that c_str() provides.
        const std::string text(request.Text());
        RValue_SetString(&value, text.c_str());
    } else {
        value = RValue_MakeReal(request.F64());
    }
    // Checked after the last field is read and before anything is stored, so a cut-off request
    // changes no container. A missing element is no malformed request: it is answered with 0 and
    // the call still succeeds.
    const bool ok = request.Ok();
    if (ok) reply.U32(WriteIntoContainer(kind, index, a, b, &value) ? 1 : 0);
    // The container keeps its own copy, so the local value is released on either outcome.
    RValue_Free(&value);
    return ok;
}

} // namespace vornak
