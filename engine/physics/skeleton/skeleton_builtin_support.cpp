/*
 * Fills data-structure lists for the skeleton built-ins and ends the game on a fatal skeleton
 * error. The list functions take the data-structure lock for the whole of their work and look the
 * list up by its index under it, so the list cannot change between the lookup and the write.
 */
#include "engine/physics/skeleton/skeleton_builtin_support.h"

#include <mutex>

#include "engine/core/report/error_report.h"
#include "engine/core/report/process_exit.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_list_builtins.h"
#include "engine/ds/ds_map_builtins.h"

namespace vornak {

bool SkeletonList_Clear(int32_t list) {
    std::lock_guard lock(DsMutex());
    CDS_List* target = DS_GetList(list);
    if (target != nullptr) target->Destroy();
    return target != nullptr;
}

void SkeletonList_AddText(int32_t list, std::string_view text) {
    std::lock_guard lock(DsMutex());
    CDS_List* target = DS_GetList(list);
    if (target == nullptr) return;
    // The value must be a valid empty one before a string is set in it, and it is freed once the
    // list has taken the item.
    RValue item = RValue_MakeEmpty(KIND_UNDEFINED);
    // A string_view need not end in a zero, so the text is copied into a string to get a C string.
    RValue_SetString(&item, std::string(text).c_str());
    target->Add(&item);
    RValue_Free(&item);
}

void SkeletonList_AddSlotMap(int32_t list, std::string_view name, std::string_view bone,
                             std::string_view attachment) {
    std::lock_guard lock(DsMutex());
    // Checked before the map is made; otherwise a missing list would leave behind a map that
    // nothing refers to.
    if (DS_GetList(list) == nullptr) return;
    const int32_t map = DS_MapFreeSlot();
    DsMap_AddString(map, "name", std::string(name).c_str());
    DsMap_AddString(map, "bone", std::string(bone).c_str());
    DsMap_AddString(map, "attachment", std::string(attachment).c_str());
    DS_ListAddMap(list, map);
}

void Skeleton_Fatal(const std::string& message) {
    Error_ShowFatal(message.c_str(), true);
    // Keeps the [[noreturn]] promise of the declaration, whatever the error display does.
    Process_Exit(1);
}

} // namespace vornak
