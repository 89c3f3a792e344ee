/*
 * Keeps an object's variables in two stores, a flat slot array and a hash map of slot id to value
 * node, and recycles plain objects through a free list. Name-based operations first turn the name
 * into a slot number through the runtime link, then read or write that slot.
 * WZObjectBase_AllocFromPool hands out a registered object; WZObjectBase_Dispose takes it out of
 * the object table, may run its script dispose method, empties it and pushes it on the list. The
 * list and its count are file-wide state, and the collector is told of registrations, releases and
 * stored object references.
 */
#include "engine/core/objects/object_base.h"

#include <cstring>
#include <new>

#include "engine/core/gc/collector_link.h"
#include "engine/core/hash/variable_map.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/objects/object_runtime_link.h"
#include "engine/core/objects/object_table.h"
#include "engine/core/values/value_node_pool.h"

namespace vornak {
namespace {

// Passed to the memory manager where other allocations give __FILE__ and __LINE__; allocating and
// growing a slot array use the same pair.
constexpr const char* kSlotArrayTag = "Platform/MemoryManager";
constexpr int kSlotArrayLine = 74;

// Linked through poolNext, last in first out. g_poolSize has to change with every push, pop and
// splice, because nothing recounts the list.
WZObjectBase* g_poolHead = nullptr;
std::int32_t g_poolSize = 0;

/// The slot a named-property operation writes, its old value freed; null when the object is
/// not extensible or the name has no slot.
RValue* TakeNamedSlot(WZObjectBase* object, const char* name) {
    // Tested before the name lookup, so a refused write does not add a slot for the name. Existing
    // properties of a non-extensible object are refused too.
    if ((object->flags & kObjectExtensible) == 0) return nullptr;
    const std::int32_t slot = g_objectRuntimeLink.findOrAddSlot(object, name);
    if (slot < 0) return nullptr;
    RValue* value = WZObjectBase_SlotPtr(object, slot);
    RValue_Clear(value);
    return value;
}

/// Stores `value` (ownership included) with `attributes` into the named slot; false, leaving
/// `value` with the caller, when there is no slot to write.
bool StoreNamed(WZObjectBase* object, const char* name, const RValue& value, std::uint32_t attributes) {
    RValue* slot = TakeNamedSlot(object, name);
    if (slot == nullptr) return false;
    *slot = value;
    // Set after the assignment, which would otherwise leave the flags that came with the value.
    slot->flags = attributes;
    return true;
}

/// StoreNamed for a value that owns something: released when it cannot be stored.
void StoreNamedOrFree(WZObjectBase* object, const char* name, RValue value, std::uint32_t attributes) {
    if (!StoreNamed(object, name, value, attributes)) RValue_Free(&value);
}

/// The "dispose" member when it is a callable object, else unset.
RValue CallableDisposeMember(WZObjectBase* object) {
    // The answer is a plain copy of the member that takes no ownership, so callers use it without
    // freeing it, and only while the object still holds the member.
    const RValue* member = WZObjectBase_FindProperty(object, "dispose");
    if (member != nullptr && RValue_Kind(member) == KIND_OBJECT && g_objectRuntimeLink.isCallable(member)) {
        return *member;
    }
    return RValue_MakeEmpty(KIND_UNSET);
}

/// Copies a map variable for WZObjectBase_CopyVariables into the free node `node`.
void CopyMapVariable(RValue* node, const RValue* source) {
    *node = RValue_MakeEmpty(static_cast<RValueKind>(source->kind));
    node->flags = source->flags;
    // Scalars are copied as bits, strings and arrays go through RValue_Copy, and any kind not
    // listed keeps just its kind and flags.
    switch (RValue_Kind(source)) {
    case KIND_NUMBER:
    case KIND_BOOL:
    case KIND_INT64:
    case KIND_INT32:
    case KIND_ITERATOR:
        node->v64 = source->v64;
        break;
    case KIND_STRING:
    case KIND_ARRAY:
        RValue_Copy(node, source);
        break;
    case KIND_PTR:
        // The source keeps ownership; a second owner would delete the pointee twice.
        node->ptr = source->ptr;
        node->flags &= ~kFlagOwnedPointer;
        break;
    case KIND_OBJECT:
        node->obj = source->obj;
        // The barrier names the collector's current container, since this function is given only
        // the node and not the object that will hold it.
        g_collectorLink.writeBarrier(g_collectorLink.currentContainer(), source->obj);
        break;
    default:
        break;
    }
}

// Frees every value and node of a map that must exist. Nodes go to `chain` when there is one,
// which leaves their release to the caller, else straight back to the node pool. Each value is
// cleared first, as a node given back no longer leads to what it owned.
void FreeVariableMap(WZObjectBase* object, bool keepSmallMap, ValueNodeChain* chain) {
    CVariableMap* map = object->variables;
    auto release = [chain](const CVariableMapEntry& entry) {
        RValue_Clear(entry.value);
        if (chain != nullptr) {
            chain->Push(entry.value);
        } else {
            ValueNode_Release(entry.value);
        }
    };
    if (keepSmallMap) {
        map->Drain(release);
        // A small map stays open and attached but empty, so object->variables remains non-null and
        // the next user of the object saves opening one. A map that has grown past the initial
        // capacity is closed even when keeping was asked for.
        if (map->capacity <= CVariableMap::kInitialCapacity) return;
    } else {
        map->ForEach(release);
    }
    map->Close();
    object->variables = nullptr;
}

void SetSlotKinds(WZObjectBase* object, std::int32_t count, std::uint32_t kind) {
    for (std::int32_t i = 0; i < count; ++i)
        object->slots[i].kind = kind;
}

} // namespace

// Allocates no slot array, although slotCapacity already holds the count;
// WZObjectBase_AllocFromPool adds the array on request. creationEpoch is initialised from
// visitedEpoch, so visitedEpoch must stay declared before it in the class.
WZObjectBase::WZObjectBase(std::int32_t slotCount, std::uint32_t initialKind)
    : slotCount(slotCount), slotCapacity(slotCount), visitedEpoch(g_collectorLink.epoch()),
      creationEpoch(visitedEpoch), initialKind(initialKind) {}

// Frees the variables but not the object table entry: WZObjectBase_ReleaseTableSlot has to run
// before a registered object is deleted.
WZObjectBase::~WZObjectBase() {
    WZObjectBase_ClearVariables(this, false, nullptr);
}

RValue* WZObjectBase::GetSlotById(std::int32_t slot) {
    return WZObjectBase_GetSlot(this, slot);
}

void* WZObjectBase::operator new(std::size_t size) {
    void* memory = MemoryManager_Alloc(size, __FILE__, __LINE__, false);
    // This operator is not noexcept, so it must throw: after a null return the constructor would
    // run on a null address.
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

void WZObjectBase::operator delete(void* memory) {
    MemoryManager_Free(memory);
}

// Never answers null for a missing variable but enters it. The quick probe settles the common
// case; a miss there does not prove absence, so the full search decides.
RValue* WZObjectBase_GetSlot(WZObjectBase* object, std::int32_t slot) {
    if (object->variables == nullptr) WZObjectBase_CreateVariableMap(object);
    RValue* found = nullptr;
    if (object->variables->FindAtHome(slot, &found) && found != nullptr) return found;
    std::int32_t entry = 0;
    return WZObjectBase_GetSlotRemembering(object, slot, &entry);
}

// `hint` receives the entry's index in the map's entry array. A newly entered key has no node yet,
// so one is taken here and set to the object's initialKind, which is what a first read of the
// variable sees.
RValue* WZObjectBase_GetSlotRemembering(WZObjectBase* object, std::int32_t slot, std::int32_t* hint) {
    if (object->variables == nullptr) WZObjectBase_CreateVariableMap(object);
    bool entered = false;
    *hint = object->variables->FindOrEnter(slot, &entered);
    RValue*& value = object->variables->entries[*hint].value;
    if (!entered) return value;
    value = ValueNode_Take();
    *value = RValue_MakeEmpty(static_cast<RValueKind>(object->initialKind));
    return value;
}

// Unlike WZObjectBase_GetSlot this enters no key, so null means the variable is absent. An object
// without a map still gets an empty one.
RValue* WZObjectBase_FindSlotById(WZObjectBase* object, std::int32_t slot) {
    if (object->variables == nullptr) WZObjectBase_CreateVariableMap(object);
    return object->variables->Find(slot);
}

// Adds the name when the object does not know it, where WZObjectBase_FindProperty only looks. Both
// answer null for a negative slot number.
RValue* WZObjectBase_SlotByName(WZObjectBase* object, const char* name) {
    const std::int32_t slot = g_objectRuntimeLink.findOrAddSlot(object, name);
    return slot < 0 ? nullptr : WZObjectBase_SlotPtr(object, slot);
}

RValue* WZObjectBase_FindProperty(WZObjectBase* object, const char* name) {
    const std::int32_t slot = g_objectRuntimeLink.findSlot(object, name);
    return slot < 0 ? nullptr : WZObjectBase_SlotPtr(object, slot);
}

// Looks in the map alone: an object with just a slot array answers false. An entry that exists but
// is unset also counts as missing, so reading a variable through WZObjectBase_GetSlot need not
// make it present.
bool WZObjectBase_HasVariable(WZObjectBase* object, const char* name) {
    if (object->variables == nullptr) return false;
    const std::int32_t slot = g_objectRuntimeLink.findSlot(object, name);
    if (slot < 0) return false;
    const RValue* value = object->variables->Find(slot);
    return value != nullptr && RValue_Kind(value) != KIND_UNSET;
}

void WZObjectBase_AddStringProperty(WZObjectBase* object, const char* name, const char* text,
                                    std::uint32_t attributes) {
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_InitString(&value, text);
    StoreNamedOrFree(object, name, value, attributes);
}

void WZObjectBase_AddValueProperty(WZObjectBase* object, const char* name, const RValue* value,
                                   std::uint32_t attributes) {
    // Differs from the script: copied before the slot is freed, so a value that is the slot's
    // own stays alive.
    RValue copy;
    {
        // Makes `object` the collector's current container during the copy, so that references met
        // while copying are recorded against the object that will hold them.
        CollectorContainerScope container(object);
        RValue_Copy(&copy, value);
    }
    StoreNamedOrFree(object, name, copy, attributes);
}

void WZObjectBase_AddIntProperty(WZObjectBase* object, const char* name, std::int32_t number,
                                 std::uint32_t attributes) {
    // Stored as a real, the same form WZObjectBase_AddRealProperty uses; a double holds every
    // 32-bit integer exactly. A number owns nothing, so a refused store needs no release.
    StoreNamed(object, name, RValue_MakeReal(number), attributes);
}

void WZObjectBase_AddRealProperty(WZObjectBase* object, const char* name, double number,
                                  std::uint32_t attributes) {
    StoreNamed(object, name, RValue_MakeReal(number), attributes);
}

void WZObjectBase_AddObjectProperty(WZObjectBase* object, const char* name, WZObjectBase* stored,
                                    std::uint32_t attributes) {
    RValue value = RValue_MakeEmpty(KIND_OBJECT);
    value.obj = stored;
    // The barrier runs only after a successful store, since a refused one creates no reference
    // from `object` to `stored`.
    if (StoreNamed(object, name, value, attributes)) g_collectorLink.writeBarrier(object, stored);
}

void WZObjectBase_AddPtrProperty(WZObjectBase* object, const char* name, void* pointer,
                                 std::uint32_t attributes) {
    // The slot's flags become exactly `attributes`, so the slot owns the pointee only if
    // kFlagOwnedPointer is among them.
    RValue value = RValue_MakeEmpty(KIND_PTR);
    value.ptr = pointer;
    StoreNamed(object, name, value, attributes);
}

void WZObjectBase_AddBoolProperty(WZObjectBase* object, const char* name, bool truth,
                                  std::uint32_t attributes) {
    StoreNamed(object, name, RValue_MakeBool(truth), attributes);
}

// Differs from the script: the old map is freed first and a copied owned pointer is not owned.
void WZObjectBase_CopyVariables(WZObjectBase* destination, const WZObjectBase* source) {
    // A source without a map leaves the destination's variables as they are. Otherwise the
    // destination's whole map is replaced, not merged; slot arrays are not copied in either case.
    if (source->variables == nullptr) return;
    if (destination->variables != nullptr) FreeVariableMap(destination, false, nullptr);
    WZObjectBase_CreateVariableMap(destination);
    source->variables->ForEach([destination](const CVariableMapEntry& entry) {
        RValue* node = ValueNode_Take();
        CopyMapVariable(node, entry.value);
        destination->variables->Insert(entry.key, node);
    });
}

// The map is a member of the object, and `variables` points to it only while it is open. Call this
// only when `variables` is null, as the callers here ensure.
void WZObjectBase_CreateVariableMap(WZObjectBase* object) {
    object->ownVariables.Open();
    object->variables = &object->ownVariables;
}

void WZObjectBase_Register(WZObjectBase* object) {
    object->tableSlot = ObjectTable_Add(object);
    object->generation = 0;
    // A pooled object still carries the epoch of its earlier life, so it is refreshed at each
    // registration. The table slot must be known before generation 0 is widened to include it.
    object->creationEpoch = g_collectorLink.epoch();
    if (g_collectorLink.enabled()) g_collectorLink.widenGeneration0(object->tableSlot);
}

void WZObjectBase_ReleaseTableSlot(WZObjectBase* object) {
    // A negative tableSlot means not registered, which makes a second release do nothing.
    if (object->tableSlot < 0) return;
    // Differs from the script: a released object leaves the remembered sets (else they would keep
    // it as a dangling forced root).
    if (g_collectorLink.enabled()) g_collectorLink.forgetObject(object);
    ObjectTable_Release(object->tableSlot);
    object->tableSlot = -1;
    object->generation = 0;
}

WZObjectBase* WZObjectBase_AllocFromPool(std::int32_t slotCount, std::uint32_t initialKind,
                                         bool withSlotArray) {
    WZObjectBase* object = g_poolHead;
    if (object != nullptr) {
        g_poolHead = object->poolNext;
        object->poolNext = nullptr;
        --g_poolSize;
        if (object->slotCapacity < slotCount) {
            if (withSlotArray) {
                // slotCapacity can be non-zero without an array, so a null array counts as zero
                // old bytes. Only the added tail is zeroed: growing from 4 to 10 slots clears
                // slots 4 to 9 and leaves 0 to 3 to the kind reset below.
                const size_t oldBytes = object->slots == nullptr ? 0 : object->slotCapacity * sizeof(RValue);
                const size_t bytes = static_cast<size_t>(slotCount) * sizeof(RValue);
                auto* grown = static_cast<unsigned char*>(
                    MemoryManager_Realloc(object->slots, bytes, kSlotArrayTag, kSlotArrayLine));
                if (grown == nullptr) OutOfMemoryHandler(bytes);
                std::memset(grown + oldBytes, 0, bytes - oldBytes);
                object->slots = reinterpret_cast<RValue*>(grown);
            }
            object->slotCapacity = slotCount;
        }
        object->slotCount = slotCount;
        object->initialKind = initialKind;
        object->objectKind = OBJECT_KIND_PLAIN;
        // Differs from the script: a reused object starts as a fresh one would (extensible, no
        // runtime hooks); there it kept its old flags.
        object->flags = kObjectExtensible;
        object->getOwnProperty = nullptr;
        object->deleteProperty = nullptr;
        object->defineOwnProperty = nullptr;
        if (object->slots != nullptr) SetSlotKinds(object, slotCount, initialKind);
    } else {
        object = new WZObjectBase(slotCount, initialKind);
    }
    // Reached by new objects and by reused ones that still have no array. The capacity is set
    // again to match what was really allocated.
    if (withSlotArray && object->slots == nullptr) {
        const size_t bytes = static_cast<size_t>(slotCount) * sizeof(RValue);
        object->slots = static_cast<RValue*>(MemoryManager_Alloc(bytes, kSlotArrayTag, kSlotArrayLine, true));
        object->slotCapacity = slotCount;
        if (object->slots != nullptr) SetSlotKinds(object, slotCount, initialKind);
    }
    // Last, so the object table and the collector first see the object with its slots and kinds in
    // place.
    WZObjectBase_Register(object);
    return object;
}

void WZObjectBase_Dispose(WZObjectBase* object, bool keepSmallMap) {
    // Script refs are deleted instead of pooled, because the pool hands its objects out again as
    // plain ones.
    if (object->objectKind == OBJECT_KIND_SCRIPT_REF) {
        WZObjectBase_ReleaseTableSlot(object);
        delete object;
        return;
    }
    WZObjectBase_ReleaseTableSlot(object);
    // Only plain objects without a slot array can have a script dispose method. It is found and
    // run before the prototype and variables are dropped, as both the lookup and the method may
    // need them.
    if (object->objectKind == OBJECT_KIND_PLAIN && object->slots == nullptr &&
        g_collectorLink.disposeMethodsEnabled()) {
        const RValue method = CallableDisposeMember(object);
        if (RValue_Kind(&method) == KIND_OBJECT) WZObjectBase_CallDisposeMethod(object, &method);
    }
    object->className = nullptr;
    object->outerScope = nullptr;
    object->prototype = nullptr;
    WZObjectBase_ClearVariables(object, keepSmallMap, nullptr);
    object->poolNext = g_poolHead;
    object->poolPrevious = nullptr;
    g_poolHead = object;
    ++g_poolSize;
}

// Also serves the destructor and the pool. Count and capacity go to zero together with the array,
// so a reused object is seen to need a new one. `keepSmallMap` and `chain` affect only the map.
void WZObjectBase_ClearVariables(WZObjectBase* object, bool keepSmallMap, ValueNodeChain* chain) {
    if (object->slots != nullptr) {
        for (std::int32_t i = 0; i < object->slotCount; ++i)
            RValue_Clear(&object->slots[i]);
        MemoryManager_Free(object->slots);
        object->slots = nullptr;
    }
    object->slotCapacity = 0;
    object->slotCount = 0;
    if (object->variables != nullptr) FreeVariableMap(object, keepSmallMap, chain);
    if (object->regex != nullptr || object->regexStudy != nullptr) {
        g_objectRuntimeLink.freeRegex(object->regex, object->regexStudy);
        object->regex = nullptr;
        object->regexStudy = nullptr;
    }
    object->outerScope = nullptr;
    object->prototype = nullptr;
}

void WZObjectBase_ClearVariablesRecyclingMap(WZObjectBase* object) {
    WZObjectBase_ClearVariables(object, true, nullptr);
    // Null here means there was no map or it had outgrown the initial capacity and was closed, so
    // only a small, emptied map is recycled.
    if (object->variables == nullptr) return;
    object->variables->Recycle();
    object->variables = nullptr;
}

// Finds the method without calling it; WZObjectBase_CallDisposeMethod does the call. Unset means
// nothing to call, including when kObjectDisposeCalled is already set.
RValue WZObjectBase_GetDisposeMethod(WZObjectBase* object) {
    if (object->objectKind != OBJECT_KIND_PLAIN || object->slots != nullptr ||
        (object->flags & kObjectDisposeCalled) != 0) {
        return RValue_MakeEmpty(KIND_UNSET);
    }
    return CallableDisposeMember(object);
}

void WZObjectBase_CallDisposeMethod(WZObjectBase* object, const RValue* method) {
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    g_objectRuntimeLink.callIfCallable(object, &result, method, 0, nullptr);
    // The method's result is not used, but it may own a string or array and so has to be freed.
    RValue_Free(&result);
}

// Puts a ready-made chain in front of the pool in one step. `tail` must be reachable from `head`
// through poolNext, and `count` must equal the chain's length, or WZObjectBase_PoolSize drifts.
void WZObjectBase_SplicePool(WZObjectBase* head, WZObjectBase* tail, std::int32_t count) {
    if (head == nullptr) return;
    tail->poolNext = g_poolHead;
    g_poolHead = head;
    g_poolSize += count;
}

void WZObjectBase_FreePool() {
    while (g_poolHead != nullptr) {
        WZObjectBase* object = g_poolHead;
        // The next link is read before the delete, which ends the object's life. Its destructor
        // also closes a small map that was kept for reuse.
        g_poolHead = object->poolNext;
        delete object;
    }
    g_poolSize = 0;
}

std::int32_t WZObjectBase_PoolSize() {
    return g_poolSize;
}

} // namespace vornak
