/*
 * Each read here settles every reason to decline before it writes `result`, so after a false
 * return the caller can still make the general call with the same arguments. Size and value reads
 * share one handle lookup, while the existence test asks DS_Exists.
 */
#include "game/facade/list_reads.h"

#include "engine/core/builtins/builtin.h"
#include "engine/ds/ds_builtin_support.h"
#include "engine/ds/ds_list.h"
#include "engine/ds/ds_tables.h"
#include "game/facade/direct_reads.h"

namespace vornak::game {
namespace {

/// A number argument as the built-in reads it.
int32_t Int32Of(const RValue* number) {
    // The view spans just this one argument, hence index 0 even when the caller passes args[1].
    return BuiltinArgs(1, number).Int32(0);
}

/// The list of handle args[0] when the read may go direct, else null.
const CDS_List* DirectList(const NameIdRecord& reference, RValue* const* args) {
    if (!DirectReads_IsNumber(args[0]) || !DirectReads_Allowed(reference)) return nullptr;
    return DS_ListTable().Get(Int32Of(args[0]));
}

} // namespace

bool ListReads_Exists(const NameIdRecord& reference, RValue* const* args, RValue* result) {
    if (!DirectReads_IsNumber(args[0]) || !DirectReads_IsNumber(args[1]) || !DirectReads_Allowed(reference))
        return false;
    // A handle that names nothing is an answer here, 0 with true returned; the other two reads
    // return false for it.
    Ds_SetReal(*result, DS_Exists(Int32Of(args[0]), Int32Of(args[1])) ? 1.0 : 0.0);
    return true;
}

bool ListReads_Size(const NameIdRecord& reference, RValue* const* args, RValue* result) {
    const CDS_List* list = DirectList(reference, args);
    if (list == nullptr) return false;
    Ds_SetReal(*result, list->Size());
    return true;
}

bool ListReads_FindValue(const NameIdRecord& reference, RValue* const* args, RValue* result) {
    // DirectList tests only the handle, so the index needs its own kind test before Int32Of reads
    // it.
    if (!DirectReads_IsNumber(args[1])) return false;
    const CDS_List* list = DirectList(reference, args);
    if (list == nullptr) return false;
    Ds_SetCopyUnmarked(*result, list->GetItem(Int32Of(args[1])));
    return true;
}

} // namespace vornak::game
