#include "engine/vm/handlers/vm_property_reads.h"

#include "engine/core/code/code_variables.h"
#include "engine/core/hash/variable_map.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/objects/object_base.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_fast_forms.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/handlers/vm_object_access.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/steps/vm_steps.h"
#include "engine/world/variables/variable_access.h"

namespace vornak {
namespace {

/// A value the runtime would copy out as it is: set, and no accessor pair whose getter it runs.
const RValue* PlainValue(const RValue* found) {
    if (found == nullptr || RValue_Kind(found) == KIND_UNSET) return nullptr;
    if (RValue_Kind(found) == KIND_OBJECT && found->obj != nullptr &&
        found->obj->objectKind == OBJECT_KIND_ACCESSOR)
        return nullptr;
    return found;
}

WZObjectBase* ObjectOf(const RValue& value) {
    return RValue_Kind(&value) == KIND_OBJECT ? value.obj : nullptr;
}

/// Arrays keep their elements apart from their slots. Inline in the run of a key read, which
/// then makes no call.
[[gnu::always_inline]] inline bool IsArrayClass(const WZObjectBase* object) {
    const char* name = object->className;
    return name != nullptr && name[0] == 'A' && name[1] == 'r' && name[2] == 'r' && name[3] == 'a' &&
           name[4] == 'y' && name[5] == '\0';
}

/// The object whose own slot `container[key]` may read without asking the runtime: a plain
/// script object (the global object may name its members from the global list instead) with
/// a string key; null otherwise.
[[gnu::always_inline]] inline WZObjectBase* PlainKeyedObject(const RValue& container, const RValue& key) {
    WZObjectBase* const object = ObjectOf(container);
    const GetOwnPropertyHook plain = VM_ObjectAccess().plainOwnProperty;
    if (object == nullptr || plain == nullptr || object->getOwnProperty != plain || IsArrayClass(object) ||
        object == Variable_GlobalObject() || RValue_Kind(&key) != KIND_STRING || key.str == nullptr)
        return nullptr;
    return object;
}

/// The record of `object`'s own `slot` as the plain hook finds it (the slot array first, then
/// the variable map; null when neither has it), when that takes no call: false when the map's
/// probe goes on beyond the slot's home entry.
[[gnu::always_inline]] inline bool OwnSlotAtSight(const WZObjectBase* object, int32_t slot, RValue** found) {
    if (object->slots != nullptr && slot < object->slotCount) {
        *found = &object->slots[slot];
        return true;
    }
    *found = nullptr;
    return object->variables == nullptr || object->variables->FindAtHome(slot, found);
}

/// The plain value in `object`'s own `slot`, or null.
[[gnu::always_inline]] inline const RValue* OwnPlainValue(const WZObjectBase* object, int32_t slot) {
    RValue* found;
    if (!OwnSlotAtSight(object, slot, &found)) found = object->variables->Find(slot);
    return PlainValue(found);
}

/// VM_PlainElement, inline in the runs of a key read.
[[gnu::always_inline]] inline const RValue* PlainElement(const RValue& container, const RValue& key) {
    WZObjectBase* const object = PlainKeyedObject(container, key);
    if (object == nullptr) return nullptr;
    const int32_t slot = CodeVariable_LookupShared(key.str);
    return slot >= 0 ? OwnPlainValue(object, slot) : nullptr;
}

} // namespace

const RValue* VM_PlainElement(const RValue& container, const RValue& key) {
    return PlainElement(container, key);
}

const RValue* VM_PlainProperty(const RValue& target, std::int32_t slot) {
    WZObjectBase* const object = ObjectOf(target);
    // Reads by slot look in the variable maps along the prototype chain; the object's own
    // comes first.
    if (object == nullptr || slot < 0 || VM_ObjectAccess().plainOwnProperty == nullptr ||
        object->variables == nullptr)
        return nullptr;
    return PlainValue(object->variables->Find(slot));
}

namespace {

/// A variable operand whose instance code comes off the stack, without an index.
bool CodeOnStack(const uint8_t* operand) {
    constexpr uint32_t kForm = vm_var::kCodeInWord | vm_var::kNoIndex;
    return (VM_ReadWord(operand) & kForm) == vm_var::kNoIndex;
}

/// Pushes a copy of `found` in place of the container or target value at `below` (and the key
/// above it, for a read by key), which are released as the general read releases them.
uint8_t* PushFound(const RValue* found, uint8_t* below) {
    // A number's copy is its bits.
    RValue value = *found;
    if (value.kind != KIND_NUMBER) RValue_Copy(&value, found);
    VMStack_FreeValue(below);
    g_variableLookup.instanceNotFound = false;
    return VMStack_PushValue(below + sizeof(RValue), value);
}

constexpr int32_t kKeyReadSteps = 24 / 4;

/// ElementKeyReadRun's way where its leaf path stops: the key's slot not kept yet, a probe of
/// the map beyond the slot's home, or the general step.
[[gnu::noinline]] VORNAK_VM_STEP(ElementKeyReadLookingUp) {
    VMLocalElement key;
    if (!VM_FindLocalElement(sp, step->at + 4, frame, &key)) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    uint8_t* const container = sp + 4;
    const RValue* const found = PlainElement(VMStack_Load<RValue>(container), *key.element);
    if (found == nullptr) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    key.MarkRead();
    return {PushFound(found, container), step + kKeyReadSteps};
}

/// ElementKeyReadRun's end for a value that is no number, whose copy may call out.
[[gnu::noinline]] VMNext PushFoundThenGoOn(const RValue* found, uint8_t* container, const VMRunStep* step) {
    return {PushFound(found, container), step + kKeyReadSteps};
}

/// push.v local.keys[]; push.i -10; push.v stack.x. The read of a number in its slot's home
/// entry by a key whose slot is kept makes no call, so the step saves no registers; the rest
/// goes on out of line. `RunOn`: the step after the run is VM_IsNumbersThenPopStep's (the sum
/// of `s = s + obj[key]`), which that read runs at once, sparing a turn of the run loop.
template <bool RunOn> VORNAK_VM_STEP(ElementKeyReadRun) {
    VMLocalElement key;
    if (!VM_FindLocalElement(sp, step->at + 4, frame, &key)) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    uint8_t* const container = sp + 4;
    const RValue& keyValue = *key.element;
    const WZObjectBase* const object = PlainKeyedObject(VMStack_Load<RValue>(container), keyValue);
    int32_t slot;
    RValue* own;
    if (object == nullptr || !CodeVariable_KeptSlot(keyValue.str, &slot) ||
        !OwnSlotAtSight(object, slot, &own)) [[unlikely]]
        return ElementKeyReadLookingUp(sp, step, frame);
    const RValue* const found = PlainValue(own);
    if (found == nullptr) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    key.MarkRead();
    if (found->kind != KIND_NUMBER) [[unlikely]]
        return PushFoundThenGoOn(found, container, step);
    // The container is an object, which holds nothing to release.
    g_variableLookup.instanceNotFound = false;
    VMStack_Store(container, *found);
    return VM_GoOn<RunOn>(container, step + kKeyReadSteps, frame);
}

} // namespace

VMStepHandler VM_ChoosePropertyRun(const VMBuffer& buffer, int32_t offset) {
    const auto at = [&](int32_t instruction) { return buffer.code + offset + 8 * instruction; };
    const auto handler = [&](int32_t instruction) {
        return buffer.handlers[buffer.index[(offset + 8 * instruction) / 4]];
    };
    for (int32_t i = 0; i < 3; ++i)
        if (offset + 8 * i + 8 > buffer.size || VM_ContinuesAtEnd(buffer, offset + 8 * i) ||
            VM_InstructionLength(VM_ReadWord(at(i))) != 8)
            return nullptr;
    const uint32_t code = VM_ReadWord(at(1));
    const bool pushesContainerCode = handler(1) == Push && VMWord_Type1(code) == VM_TYPE_INT32 &&
                                     VMStack_Load<int32_t>(at(1) + 4) == vm_code::kContainer;
    if (handler(0) != VM_PushLocalElement || !pushesContainerCode || handler(2) != VM_PushTargetCode ||
        !CodeOnStack(at(2) + 4))
        return nullptr;
    return VM_NumbersThenPopAt(buffer, offset + 24) ? ElementKeyReadRun<true> : ElementKeyReadRun<false>;
}

uint8_t* VM_FastPushProperty(uint32_t, uint8_t* sp, const uint8_t* operand, VMFrame*) {
    if (!CodeOnStack(operand)) [[unlikely]]
        return nullptr;
    const uint32_t bits = VM_ReadWord(operand);
    const int32_t code = VMStack_Load<int32_t>(sp);
    uint8_t* const below = sp + 4;
    const RValue* found = nullptr;
    uint8_t* after = below + sizeof(RValue);
    if (code == vm_code::kContainer) {
        found = VM_PlainElement(VMStack_Load<RValue>(below + sizeof(RValue)), VMStack_Load<RValue>(below));
        after += sizeof(RValue);
    } else {
        found = VM_PlainProperty(VMStack_Load<RValue>(below),
                                 static_cast<int32_t>(bits & vm_var::kIdMask) - kScriptVariableIdBase);
    }
    if (found == nullptr) return nullptr;
    uint8_t* const pushed = PushFound(found, after - sizeof(RValue));
    if (code == vm_code::kContainer) VMStack_FreeValue(below); // the key
    return pushed;
}

} // namespace vornak
