#include "engine/core/objects/global_variables.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/builtins/function_find_version.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/gc/collector_link.h"
#include "engine/core/hash/variable_map.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/objects/script_ref.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/shared_array.h"

namespace vornak {

WZObjectBase* detail::g_globalObject = nullptr;

namespace {

using detail::g_globalObject;

constexpr std::int32_t kGlobalFlagCount = 10000;

std::vector<std::uint8_t> g_globalFlags;

/// The slot of a global id, or null.
RValue* GlobalSlot(std::int32_t id) {
    const std::int32_t slot = id - kScriptVariableIdBase;
    if (g_globalObject == nullptr || slot < 0) return nullptr;
    return WZObjectBase_SlotPtr(g_globalObject, slot);
}

/// What Function_Find answered for the name a global slot had, while that name and the answers
/// stand: every read of a global never set asks, and a frame makes dozens of such reads.
struct FoundFunction {
    std::string name;
    std::int32_t function = -1;
    /// Function_FindVersion() when asked; 0: never asked.
    std::uint32_t version = 0;
};
std::vector<FoundFunction> g_functionOfSlot;

/// The id Function_Find gives the name of global slot `slot`, -1 for none.
std::int32_t FunctionOfGlobal(std::int32_t slot, const char* name) {
    if (static_cast<std::size_t>(slot) >= g_functionOfSlot.size())
        g_functionOfSlot.resize(static_cast<std::size_t>(slot) + 1);
    FoundFunction& found = g_functionOfSlot[static_cast<std::size_t>(slot)];
    const std::uint32_t version = Function_FindVersion();
    if (found.version != version || found.name != name) {
        found.name = name;
        Function_Find(name, &found.function);
        found.version = version;
    }
    return found.function;
}

/// A global never set whose name is a built-in function's reads as a method object of that
/// function (no function for an id outside the built-in table).
bool BuiltinMethodOfGlobal(std::int32_t slot, RValue* value) {
    const char* name = GlobalNames_At(slot);
    if (name == nullptr) return false;
    const std::int32_t function = FunctionOfGlobal(slot, name);
    if (function < 0) return false;
    // A method object is a script object like any other: it carries the instance variables.
    auto* method = new CScriptRef(CodeVariable_InstanceNameCount());
    WZObjectBase_Register(method);
    Function_GetByIndex(function, nullptr, &method->nativeFunction, nullptr);
    *value = RValue_MakeEmpty(KIND_OBJECT);
    value->obj = method;
    return true;
}

/// The values of a save form, held until the whole form has been read.
} // namespace

void Variable_CreateGlobalObject(std::int32_t slotCount) {
    if (g_globalObject != nullptr) return;
    g_globalObject = WZObjectBase_AllocFromPool(slotCount, KIND_UNSET, true);
    g_globalObject->generation = 3;
}

void Variable_FreeGlobalObject() {
    if (g_globalObject == nullptr) return;
    WZObjectBase_Dispose(g_globalObject, false);
    g_globalObject = nullptr;
    g_functionOfSlot.clear();
}

void Variable_GlobalEnsureSlots(std::int32_t slotCount) {
    WZObjectBase* object = g_globalObject;
    if (object == nullptr || slotCount <= object->slotCount) return;
    const std::int32_t oldCount = object->slotCount;
    if (slotCount > object->slotCapacity) {
        // Room for a few more names, so a load adding globals one by one does not reallocate each time.
        const std::int32_t capacity = std::max(slotCount, object->slotCapacity + object->slotCapacity / 2);
        const std::size_t bytes = static_cast<std::size_t>(capacity) * sizeof(RValue);
        auto* grown = static_cast<RValue*>(MemoryManager_Realloc(object->slots, bytes, __FILE__, __LINE__));
        if (grown == nullptr) OutOfMemoryHandler(bytes);
        object->slots = grown;
        object->slotCapacity = capacity;
    }
    for (std::int32_t slot = oldCount; slot < slotCount; ++slot) {
        RValue* kept = object->variables != nullptr ? object->variables->Find(slot) : nullptr;
        if (kept != nullptr) {
            object->slots[slot] = *kept;
            *kept = RValue_MakeEmpty(KIND_UNSET);
        } else {
            object->slots[slot] = RValue_MakeEmpty(KIND_UNSET);
        }
    }
    object->slotCount = slotCount;
}

bool Variable_GlobalGetById(std::int32_t id, std::int32_t arrayIndex, RValue* value) {
    RValue* slot = GlobalSlot(id);
    if (slot == nullptr) return false;
    const bool read = RValue_GetIndexed(value, slot, arrayIndex);
    if (RValue_Kind(value) == KIND_UNSET && BuiltinMethodOfGlobal(id - kScriptVariableIdBase, value))
        return true;
    return read;
}

bool Variable_GlobalSetById(std::int32_t id, std::int32_t arrayIndex, RValue* value) {
    RValue* slot = GlobalSlot(id);
    if (slot == nullptr) return false;
    CollectorContainerScope container(g_globalObject);
    const bool wasUnset = RValue_Kind(slot) == KIND_UNSET;
    const std::uint32_t oldFlags = slot->flags;
    RValue_SetIndexed(slot, value, arrayIndex);
    slot->flags = wasUnset ? kFlagsAssignedProperty : oldFlags;
    return true;
}

std::uint8_t GlobalFlags_Get(std::int32_t id) {
    const std::int64_t index = static_cast<std::int64_t>(id) - kScriptVariableIdBase;
    if (index < 0 || index >= static_cast<std::int64_t>(g_globalFlags.size())) return 0;
    return g_globalFlags[static_cast<std::size_t>(index)];
}

void GlobalFlags_Declare(std::int32_t id) {
    const std::int32_t index = id - kScriptVariableIdBase;
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= g_globalFlags.size())
        g_globalFlags.resize(static_cast<std::size_t>(index) + 1, 0);
    g_globalFlags[static_cast<std::size_t>(index)] = 1;
}

void GlobalFlags_Reset() {
    g_globalFlags.assign(kGlobalFlagCount, 0);
}

bool Variable_GlobalsWrite(ValueBinaryWriter* writer) {
    const std::int32_t count = g_globalObject != nullptr ? g_globalObject->slotCount : 0;
    if (!writer->WriteS32(count)) return false;
    for (std::int32_t slot = 0; slot < count; ++slot) {
        if (!RValue_WriteBinary(WZObjectBase_SlotPtr(g_globalObject, slot), writer)) return false;
    }
    if (!writer->WriteS32(static_cast<std::int32_t>(g_globalFlags.size()))) return false;
    for (const std::uint8_t flag : g_globalFlags) {
        if (!writer->WriteS32(flag)) return false;
    }
    return true;
}

SavedGlobals::~SavedGlobals() {
    for (RValue& value : values)
        RValue_Free(&value);
}

constexpr const char* kDamagedGlobals = "the global variables are short or damaged";

bool Variable_GlobalsParse(ValueBinaryReader* reader, SavedGlobals* saved, std::string* error) {
    const std::int32_t current = g_globalObject != nullptr ? g_globalObject->slotCount : 0;
    std::int32_t count = 0;
    // Every value takes at least its 4-byte kind.
    if (!reader->ReadS32(&count) || count < 0 || reader->Remaining() / 4 < static_cast<std::size_t>(count)) {
        if (error != nullptr) *error = kDamagedGlobals;
        return false;
    }
    // A save made by another build of the game: its slots mean other variables, so nothing of it
    // is taken and the running game goes on as it was.
    if (count != current) {
        if (error != nullptr) *error = "Save game format has changed";
        return false;
    }
    saved->values.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        RValue& value = saved->values.emplace_back(RValue_MakeEmpty(KIND_UNDEFINED));
        if (!RValue_ReadBinary(&value, reader)) {
            if (error != nullptr) *error = kDamagedGlobals;
            return false;
        }
    }
    std::int32_t flagCount = 0;
    if (!reader->ReadS32(&flagCount) || flagCount < 0 ||
        reader->Remaining() / 4 < static_cast<std::size_t>(flagCount)) {
        if (error != nullptr) *error = kDamagedGlobals;
        return false;
    }
    saved->flags.resize(static_cast<std::size_t>(flagCount));
    for (std::uint8_t& flag : saved->flags) {
        std::int32_t word = 0;
        reader->ReadS32(&word);
        flag = word > 0.5 ? 1 : 0;
    }
    return true;
}

void Variable_GlobalsApply(SavedGlobals& saved) {
    const std::int32_t current = g_globalObject != nullptr ? g_globalObject->slotCount : 0;
    const std::int32_t count = static_cast<std::int32_t>(saved.values.size());
    for (std::int32_t slot = 0; slot < count && slot < current; ++slot) {
        RValue* target = WZObjectBase_SlotPtr(g_globalObject, slot);
        RValue_Free(target);
        *target = saved.values[static_cast<std::size_t>(slot)];
        saved.values[static_cast<std::size_t>(slot)] = RValue_MakeEmpty(KIND_UNDEFINED);
    }
    g_globalFlags = std::move(saved.flags);
}

bool Variable_GlobalsRead(ValueBinaryReader* reader, std::string* error) {
    SavedGlobals saved;
    if (!Variable_GlobalsParse(reader, &saved, error)) return false;
    Variable_GlobalsApply(saved);
    return true;
}

void CodeMain_FreeTables() {
    Variable_BuiltIn_Free();
    g_globalFlags.clear();
    g_globalFlags.shrink_to_fit();
}

} // namespace vornak
