#include "engine/vm/vm_property_reads.h"

#include "engine/core/code_variables.h"
#include "engine/core/global_variables.h"
#include "engine/core/object_base.h"
#include "engine/core/variable_map.h"
#include "engine/vm/vm_fast_forms.h"
#include "engine/vm/vm_handlers.h"
#include "engine/vm/vm_instruction.h"
#include "engine/vm/vm_object_access.h"
#include "engine/vm/vm_stack.h"
#include "engine/vm/vm_steps.h"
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

constexpr int32_t kSlotBase = kScriptVariableIdBase;

/// VM_PlainElement, inline in the run of a key read, which is little else.
[[gnu::always_inline]] inline const RValue* PlainElement(const RValue& container, const RValue& key) {
    WZObjectBase* const object = ObjectOf(container);
    const GetOwnPropertyHook plain = VM_ObjectAccess().plainOwnProperty;
    // The global object may name its members from the global list instead.
    if (object == nullptr || plain == nullptr || object->getOwnProperty != plain || IsArrayClass(object) ||
        object == Variable_GlobalObject() || RValue_Kind(&key) != KIND_STRING || key.str == nullptr)
        return nullptr;
    const int32_t slot = CodeVariable_LookupShared(key.str);
    if (slot < 0) return nullptr;
    // The own slot as the plain hook finds it: the slot array first, then the variable map.
    if (object->slots != nullptr && slot < object->slotCount) return PlainValue(&object->slots[slot]);
    return object->variables != nullptr ? PlainValue(object->variables->Find(slot)) : nullptr;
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

/// push.v local.keys[]; push.i -10; push.v stack.x.
VORNAK_VM_STEP(ElementKeyReadRun) {
    VMLocalElement key;
    if (!VM_FindLocalElement(sp, step->at + 4, frame, &key)) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    uint8_t* const container = sp + 4;
    const RValue* const found = PlainElement(VMStack_Load<RValue>(container), *key.element);
    if (found == nullptr) [[unlikely]]
        return VM_GeneralStep(sp, step, frame);
    key.MarkRead();
    return {PushFound(found, container), step + 24 / 4};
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
    return ElementKeyReadRun;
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
                                 static_cast<int32_t>(bits & vm_var::kIdMask) - kSlotBase);
    }
    if (found == nullptr) return nullptr;
    uint8_t* const pushed = PushFound(found, after - sizeof(RValue));
    if (code == vm_code::kContainer) VMStack_FreeValue(below); // the key
    return pushed;
}

} // namespace vornak
