#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/hash/variable_map.h"
#include "engine/core/values/rvalue.h"

namespace vornak {

struct ValueNodeChain;

/// The root of every script object: a value slot found by slot number.
class CInstanceBase {
  public:
    virtual ~CInstanceBase() = default;
    /// The variable of the given slot number, created when missing.
    virtual RValue* GetSlotById(std::int32_t slot) = 0;
};

/// Object kinds (the kind field of WZObjectBase).
enum ObjectKind : std::int32_t {
    OBJECT_KIND_PLAIN = 0,
    OBJECT_KIND_INSTANCE = 1,
    OBJECT_KIND_ACCESSOR = 2,
    OBJECT_KIND_SCRIPT_REF = 3,
};

/// Object flag bits.
constexpr std::uint32_t kObjectExtensible = 1u << 0;
constexpr std::uint32_t kObjectDisposeCalled = 1u << 1;
/// A function object captured it as its scope: the collector, not the code that made it,
/// releases it.
constexpr std::uint32_t kObjectCaptured = 1u << 2;

class WZObjectBase;

/// The property hooks of the script object runtime; it defines what they do.
using GetOwnPropertyHook = void (*)(WZObjectBase* object, RValue* result, const char* name);
using DeletePropertyHook = bool (*)(WZObjectBase* object, const char* name, bool throwOnFailure);
/// Answers 1 (defined), 0 (rejected) or 2 (rejected, and the caller is to throw).
using DefineOwnPropertyHook = int (*)(WZObjectBase* object, const char* name, const RValue* descriptor,
                                      bool throwOnFailure);

/// Every object a value of kind object can hold. Its variables live either in a slot array
/// indexed by slot number or in a variable map of individually pooled value nodes. Objects are
/// traced by the collector, never counted; they are created and released on the main thread.
/// Objects come from and return to the memory manager.
class WZObjectBase : public CInstanceBase {
  public:
    /// `slotCount` slots (no slot array yet), `initialKind` for slots the map creates.
    WZObjectBase(std::int32_t slotCount, std::uint32_t initialKind);
    ~WZObjectBase() override;
    WZObjectBase(const WZObjectBase&) = delete;
    WZObjectBase& operator=(const WZObjectBase&) = delete;

    RValue* GetSlotById(std::int32_t slot) override;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    RValue* slots = nullptr;
    WZObjectBase* poolNext = nullptr;
    WZObjectBase* poolPrevious = nullptr;
    /// The next object of a variable scope chain (locals objects and the global scope object).
    WZObjectBase* outerScope = nullptr;
    WZObjectBase* prototype = nullptr;
    void* regex = nullptr;
    void* regexStudy = nullptr;
    const char* className = nullptr;
    GetOwnPropertyHook getOwnProperty = nullptr;
    DeletePropertyHook deleteProperty = nullptr;
    DefineOwnPropertyHook defineOwnProperty = nullptr;
    /// The variable map: &ownVariables while the object has one, else null.
    CVariableMap* variables = nullptr;
    CVariableMap ownVariables;
    std::int32_t slotCount;
    std::uint32_t flags = kObjectExtensible;
    std::int32_t slotCapacity;
    // The collector's fields.
    std::uint32_t visitedEpoch;
    std::int32_t generation = 0;
    std::uint32_t creationEpoch;
    std::int32_t tableSlot = -1;
    std::int32_t objectKind = OBJECT_KIND_PLAIN;
    std::uint32_t initialKind;
};

// Variable access.

/// The mapped value, created (kind = the object's initial kind, payload 0) when absent.
RValue* WZObjectBase_GetSlot(WZObjectBase* object, std::int32_t slot);
/// The same in one probe of the map, storing the entry that holds the slot in `*hint`
/// (CVariableMap::FindAtHint): for a caller whose hinted find has just missed, most often
/// because the slot is new to the object.
RValue* WZObjectBase_GetSlotRemembering(WZObjectBase* object, std::int32_t slot, std::int32_t* hint);
/// The slot array element when there is a slot array, else WZObjectBase_GetSlot. Inline: game
/// code reads the global object's slots (the frame's delta) in every effect's step.
inline RValue* WZObjectBase_SlotPtr(WZObjectBase* object, std::int32_t slot) {
    // Differs from the script: a slot number beyond the slot array (a name entered after the
    // array was sized) lives in the map rather than past the array's end.
    if (object->slots != nullptr && slot >= 0 && slot < object->slotCount) return &object->slots[slot];
    return WZObjectBase_GetSlot(object, slot);
}
/// The mapped value or null; never adds a key (the map itself is created when missing).
RValue* WZObjectBase_FindSlotById(WZObjectBase* object, std::int32_t slot);
/// The slot of `name`, entering the name into the name table when new; null while the name
/// table gives the name no slot.
RValue* WZObjectBase_SlotByName(WZObjectBase* object, const char* name);
/// Null when `name` has no slot number; otherwise its slot, created unset when missing.
RValue* WZObjectBase_FindProperty(WZObjectBase* object, const char* name);
/// True only for a set variable of the variable map (the slot array is not consulted).
bool WZObjectBase_HasVariable(WZObjectBase* object, const char* name);

// Named properties: each does nothing unless the object is extensible, frees the slot's old
// value and stores the new one with `attributes` in its flags word.

void WZObjectBase_AddStringProperty(WZObjectBase* object, const char* name, const char* text,
                                    std::uint32_t attributes);
void WZObjectBase_AddValueProperty(WZObjectBase* object, const char* name, const RValue* value,
                                   std::uint32_t attributes);
void WZObjectBase_AddIntProperty(WZObjectBase* object, const char* name, std::int32_t number,
                                 std::uint32_t attributes);
void WZObjectBase_AddRealProperty(WZObjectBase* object, const char* name, double number,
                                  std::uint32_t attributes);
void WZObjectBase_AddObjectProperty(WZObjectBase* object, const char* name, WZObjectBase* stored,
                                    std::uint32_t attributes);
void WZObjectBase_AddPtrProperty(WZObjectBase* object, const char* name, void* pointer,
                                 std::uint32_t attributes);
void WZObjectBase_AddBoolProperty(WZObjectBase* object, const char* name, bool truth,
                                  std::uint32_t attributes);

/// Replaces the destination's variable map (its old variables are freed) with copies of the
/// source's map variables, entry by entry in table order. Nothing when the source has no map.
void WZObjectBase_CopyVariables(WZObjectBase* destination, const WZObjectBase* source);

// Lifecycle.

/// Makes the object's variable map (capacity 8).
void WZObjectBase_CreateVariableMap(WZObjectBase* object);
/// Enters a new object into the object table with the collector's creation bookkeeping.
void WZObjectBase_Register(WZObjectBase* object);
/// Takes the object out of the object table (and the collector's remembered sets) when it is
/// in it.
void WZObjectBase_ReleaseTableSlot(WZObjectBase* object);
/// A plain object from the free pool (or a new one), registered in the object table.
WZObjectBase* WZObjectBase_AllocFromPool(std::int32_t slotCount, std::uint32_t initialKind,
                                         bool withSlotArray);
/// Releases the object: script references are deleted; other objects call their "dispose"
/// method (plain objects, while dispose methods are enabled), are cleared and pooled.
void WZObjectBase_Dispose(WZObjectBase* object, bool keepSmallMap);
/// Frees every variable. Released value nodes go onto `chain` when one is given (the
/// collector's thread), else onto the free list.
void WZObjectBase_ClearVariables(WZObjectBase* object, bool keepSmallMap, ValueNodeChain* chain);
/// ClearVariables for an object going away on the main thread: a map of capacity 8 gives its
/// entries to the next map opened (CVariableMap::Recycle).
void WZObjectBase_ClearVariablesRecyclingMap(WZObjectBase* object);
/// The callable "dispose" member of a plain object without slot array whose dispose method
/// has not run yet; unset otherwise. The result is borrowed.
RValue WZObjectBase_GetDisposeMethod(WZObjectBase* object);
/// Calls `method` (a callable "dispose" member) with `object` as self and no arguments.
void WZObjectBase_CallDisposeMethod(WZObjectBase* object, const RValue* method);
/// Puts a chain of cleared objects, linked from `head` to `tail` through their pool links, in
/// front of the free pool (the collector's thread builds such chains).
void WZObjectBase_SplicePool(WZObjectBase* head, WZObjectBase* tail, std::int32_t count);
/// Deletes every pooled object (game end).
void WZObjectBase_FreePool();
/// Number of pooled objects.
std::int32_t WZObjectBase_PoolSize();

} // namespace vornak
