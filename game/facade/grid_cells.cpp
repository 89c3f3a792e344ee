#include "game/facade/grid_cells.h"

#include "engine/core/builtins/call_path.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/core/values/value_convert.h"
#include "engine/ds/ds_grid_builtins.h"
#include "game/facade/direct_reads.h"

namespace vornak::game {
namespace {

/// A number argument as the built-in reads a 32-bit integer: cut toward zero.
int32_t Coordinate(const RValue* value) {
    return static_cast<int32_t>(TruncateToInt64(value->real));
}

/// The record to run as, when the direct entry may stand in for the general call.
const BuiltinFunction* DirectRecord(const NameIdRecord& reference, RValue* const* args) {
    if (Profiler_ActiveThisFrame() || Function_IsReplaced(reference.id) || !DirectReads_IsNumber(args[0]) ||
        !DirectReads_IsNumber(args[1]) || !DirectReads_IsNumber(args[2])) {
        return nullptr;
    }
    return Function_Record(reference.id);
}

} // namespace

bool GridCells_Get(const NameIdRecord& reference, RValue* const* args, RValue* result) {
    const BuiltinFunction* record = DirectRecord(reference, args);
    if (record == nullptr) return false;
    const CurrentBuiltinScope running(record);
    DS_GridGet(result, Coordinate(args[0]), Coordinate(args[1]), Coordinate(args[2]));
    return true;
}

bool GridCells_Set(const NameIdRecord& reference, RValue* const* args) {
    if (RValue_Kind(args[3]) == KIND_ARRAY) return false;
    const BuiltinFunction* record = DirectRecord(reference, args);
    if (record == nullptr) return false;
    const CurrentBuiltinScope running(record);
    DS_GridSet(Coordinate(args[0]), Coordinate(args[1]), Coordinate(args[2]), args[3]);
    return true;
}

} // namespace vornak::game
