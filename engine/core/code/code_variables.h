#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/strings/shared_string.h"

/// The tables that give script variable names their numbers, rebuilt for each load of the game
/// data: the global name list (position = global slot), the instance name list and map
/// (position = instance slot), the code variable list (names met in bytecode) and the local
/// names of each script. Names are looked up by text only at load time and by the reflective
/// built-ins. Main thread only.
namespace vornak {

class WZObjectBase;

/// Name kinds of CodeVariable_Resolve and Variable_GetName.
constexpr std::int32_t kVariableKindInstance = -1;
constexpr std::int32_t kVariableKindGlobal = -5;
constexpr std::int32_t kVariableKindLookup = -6;

/// Frees the name lists and makes new ones with room for `globalCapacity` and
/// `instanceCapacity` names, a new instance name map, an empty code variable list and no local
/// names. Installs the look-ups that script objects use to find a named slot.
void CodeVariable_Reset(std::int32_t globalCapacity, std::int32_t instanceCapacity);
/// Kind -5: `name` becomes global slot `index`; kind -1: instance slot `index`; both answer
/// index + 100000 (the global variable object grows to hold a new global slot). Kind -6 looks
/// up only: the global slot, else the instance slot (+ 100000), else the built-in index (-1).
std::int32_t CodeVariable_Resolve(const char* name, std::int32_t kind, std::int32_t index);
/// The built-in index of `name`, else 100000 + its position in the code variable list (added
/// when new).
std::int32_t CodeVariable_FindOrAddName(const char* name);
/// The slot number of `name` for `object`: the global list for the global variable object
/// while the collector is off, else the instance map; a new name is added.
std::int32_t CodeVariable_FindOrAdd(WZObjectBase* object, const char* name);
/// The name slot `slot` of `object` has (the reverse of CodeVariable_FindOrAdd); null when none.
const char* CodeVariable_NameOfSlot(WZObjectBase* object, std::int32_t slot);
/// As CodeVariable_FindOrAdd without adding; -1 when absent.
std::int32_t CodeVariable_Find(WZObjectBase* object, const char* name);
/// The instance slot of `name`, -1 when absent.
std::int32_t CodeVariable_Lookup(const char* name);
namespace detail {
/// Bumped whenever a name may get another slot; shared texts keep slots of one generation.
extern std::uint32_t g_nameSlotGeneration;
/// CodeVariable_Lookup of the record's text, the slot found kept in the record.
std::int32_t CodeVariable_LookUpAndKeep(SharedString* record);
} // namespace detail
/// The slot CodeVariable_LookupShared kept in `record` for the names' current generation;
/// false when the record keeps none for it, and a look-up is due.
inline bool CodeVariable_KeptSlot(const SharedString* record, std::int32_t* slot) {
    const std::uint64_t known = record->nameSlot.load(std::memory_order_relaxed);
    *slot = static_cast<std::int32_t>(static_cast<std::uint32_t>(known));
    return static_cast<std::uint32_t>(known >> 32) == detail::g_nameSlotGeneration;
}
/// CodeVariable_Lookup of a shared text. A found slot is kept in the record until the name
/// tables next change a name's slot, so a key read many times is looked up once. Inline: a
/// read of a script object by key is this and little else.
inline std::int32_t CodeVariable_LookupShared(SharedString* record) {
    std::int32_t slot;
    if (CodeVariable_KeptSlot(record, &slot)) return slot;
    return detail::CodeVariable_LookUpAndKeep(record);
}
/// The global slot of `name`, -1 when absent.
std::int32_t GlobalNames_Find(const char* name);
/// The name of global slot `slot`, or null.
const char* GlobalNames_At(std::int32_t slot);
/// A built-in name gives its index; kinds 1 and 3 try the instance names, kinds 0 and 3 the
/// global names, kinds 2 and 3 the locals of `currentScript` (each + 100000); else -1.
std::int32_t CodeVariable_ResolveForDebugger(const char* name, std::int32_t kind,
                                             const char* currentScript = nullptr);
/// Records the local variable names of a script (the game data's local name table).
void CodeVariable_AddLocalNames(const char* script, std::vector<std::string> names);

/// Whether the game data's code entries carry their own counts (the extended format).
void CodeVariable_SetExtendedCodeEntries(bool on);

/// The name of a variable id for messages and the debugger (see the kinds above; -7 and -12 a
/// local of the script `text`).
const char* Variable_GetName(const char* text, std::int32_t kind, std::int32_t id);

std::int32_t CodeVariable_GlobalNameCount();
std::int32_t CodeVariable_InstanceNameCount();

} // namespace vornak
