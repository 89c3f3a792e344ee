#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/objects/object_base.h"
#include "engine/core/values/value_binary.h"

/// The global variable object (one slot per global slot number), the declared-global flags and
/// the save form of both. Main thread only.
namespace vornak {

namespace detail {
extern WZObjectBase* g_globalObject;
}
/// The global variable object, or null before the game data made it. Inline: every read of a
/// script object by key asks whether it is this one.
inline WZObjectBase* Variable_GlobalObject() {
    return detail::g_globalObject;
}
/// Makes the global variable object with a slot array of `slotCount` unset slots; nothing when
/// it exists.
void Variable_CreateGlobalObject(std::int32_t slotCount);
/// Disposes of the global variable object.
void Variable_FreeGlobalObject();
/// Grows the slot array to hold at least `slotCount` slots (a global given a slot number past
/// the initial count at load). Values already kept for those slots move into the array.
void Variable_GlobalEnsureSlots(std::int32_t slotCount);

/// Reads global id (slot id - 100000); false when there is no global object or the id is not a
/// script variable id.
bool Variable_GlobalGetById(std::int32_t id, std::int32_t arrayIndex, RValue* value);
/// Writes global id; the slot keeps its property flags (7 for a slot that was unset).
bool Variable_GlobalSetById(std::int32_t id, std::int32_t arrayIndex, RValue* value);

/// The declared-global byte of id (0 outside the array).
std::uint8_t GlobalFlags_Get(std::int32_t id);
/// Marks id as a declared global, growing the array as needed.
void GlobalFlags_Declare(std::int32_t id);
/// 10000 zero bytes.
void GlobalFlags_Reset();

/// The save form: s32 count, each slot in the binary value form, s32 flag count, each flag as
/// s32. False when the writer fails or a slot cannot be written.
bool Variable_GlobalsWrite(ValueBinaryWriter* writer);
/// Reads the save form.
/// Differs from the script: the whole form is read before anything is stored; a short or corrupt
/// form, or one with another count of globals ("Save game format has changed", in `error`),
/// changes nothing and answers false.
bool Variable_GlobalsRead(ValueBinaryReader* reader, std::string* error = nullptr);

/// The save form as read, held until it is applied.
struct SavedGlobals {
    SavedGlobals() = default;
    SavedGlobals(const SavedGlobals&) = delete;
    SavedGlobals& operator=(const SavedGlobals&) = delete;
    ~SavedGlobals();
    std::vector<RValue> values;
    std::vector<std::uint8_t> flags;
};
/// The two halves of Variable_GlobalsRead: reading changes no global (false on a short or
/// corrupt form); applying stores what was read.
bool Variable_GlobalsParse(ValueBinaryReader* reader, SavedGlobals* saved, std::string* error = nullptr);
void Variable_GlobalsApply(SavedGlobals& saved);

/// At shutdown: frees the built-in variable names and the global flag bytes.
void CodeMain_FreeTables();

} // namespace vornak
