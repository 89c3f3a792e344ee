#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/values/rvalue.h"
#include "engine/physics/skeleton/skeleton_data.h"

/// What the skeleton built-ins share: filling data-structure lists and maps with names and
/// values, and the fatal end of the game. Main thread only.
namespace vornak {

class CInstance;
class InstanceSkeleton;

/// Empties a list; false (after the data-structure error) when it does not exist.
bool SkeletonList_Clear(int32_t list);
/// Appends a text to a list; a list that does not exist is the data-structure error.
void SkeletonList_AddText(int32_t list, std::string_view text);
/// A new map per slot of `data`, each with "name", "bone" and "attachment" (`attachmentOf(slot)`,
/// or "(none)"), added to the list.
template <class AttachmentOf>
void SkeletonList_AddSlotMaps(int32_t list, const SkeletonData& data, AttachmentOf attachmentOf);
void SkeletonList_AddSlotMap(int32_t list, std::string_view name, std::string_view bone,
                             std::string_view attachment);

/// Ends the game with `message`.
[[noreturn]] void Skeleton_Fatal(const std::string& message);

template <class AttachmentOf>
void SkeletonList_AddSlotMaps(int32_t list, const SkeletonData& data, AttachmentOf attachmentOf) {
    for (size_t slot = 0; slot < data.slots.size(); ++slot) {
        const std::string attachment = attachmentOf(slot);
        SkeletonList_AddSlotMap(list, data.slots[slot].name,
                                data.bones[static_cast<size_t>(data.slots[slot].bone)].name,
                                attachment.empty() ? "(none)" : attachment);
    }
}

} // namespace vornak
