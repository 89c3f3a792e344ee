/*
 * Implements the VM handlers that move values between the evaluation stack and variables.
 * DecodeVariable pops the index, instance code, key and target that an operand leaves on the stack
 * into a VariableRef, and ReadVariable or WriteVariable then picks the store by instance code. The
 * stack grows towards lower addresses, so a pop adds to sp, and a handler returns the new sp. An
 * RValue popped here is owned here until it is freed or moved into a slot. Separate handlers for
 * locals, globals and builtins skip the general decoding.
 */
#include <cstring>
#include <string_view>

#include "engine/core/builtin_variables.h"
#include "engine/core/code_variables.h"
#include "engine/core/global_scope.h"
#include "engine/core/global_variables.h"
#include "engine/core/object_base.h"
#include "engine/core/shared_array.h"
#include "engine/vm/vm_execute.h"
#include "engine/vm/vm_handlers.h"
#include "engine/vm/vm_instruction.h"
#include "engine/vm/vm_object_access.h"
#include "engine/vm/vm_stack.h"
#include "engine/vm/vm_strings.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/variables/variable_access.h"

namespace vornak {
namespace {

// Slot ids start here: id 100003 is slot 3 of its object. DecodeVariable adds the same base to an
// instance number held in the word, so 5 becomes 100005.
constexpr int32_t kSlotBase = 100000;

/// The variable operand decoded, with the stack values it names popped.
struct VariableRef {
    // Stays -1 when the instruction has no operand word.
    int32_t id = -1;
    int32_t code = 0;
    int32_t index = kNoArrayIndex;
    // Kept after decoding because PopVariable still tests kUndeletable.
    uint32_t bits = 0;
    /// Codes -9 and -10: the target (or container) value and the key, popped (owned here).
    RValue target = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue key = RValue_MakeEmpty(KIND_UNDEFINED);
    // Frees the popped values on every way out, error returns included. Pass a VariableRef by
    // reference only: a copy would free both values a second time.
    ~VariableRef() {
        RValue_Free(&target);
        RValue_Free(&key);
    }
};

/// Pops the array index and then the instance code as the operand says. Null when the code came
/// off the stack and names a target value that preparation did not prove (`targetCode`): the
/// values such codes pop are then not read (reported).
uint8_t* DecodeVariable(uint32_t word, const uint8_t* operand, uint8_t* sp, VariableRef* ref, VMFrame* frame,
                        bool targetCode) {
    // Without an operand word the flags are set so that neither an index nor a code is popped; the
    // code is then the word's immediate.
    ref->bits = VMWord_HasOperand(word) ? VM_ReadWord(operand) : (vm_var::kCodeInWord | vm_var::kNoIndex);
    ref->id = VMWord_HasOperand(word) ? static_cast<int32_t>(ref->bits & vm_var::kIdMask) : -1;
    // The order of the pops is fixed: index on top, then code, then key, then target. Changing it
    // would read the bytes of one as another.
    if ((ref->bits & vm_var::kNoIndex) == 0) {
        ref->index = VMStack_Load<int32_t>(sp);
        sp += 4;
    }
    if ((ref->bits & vm_var::kCodeInWord) != 0) {
        ref->code = VMWord_Immediate(word) + ((ref->bits & vm_var::kInstanceId) != 0 ? kSlotBase : 0);
    } else {
        ref->code = VMStack_Load<int32_t>(sp);
        sp += 4;
        // sp is this function's own copy, so returning null leaves the caller's stack pointer
        // where it was, index and code included.
        if (!targetCode && (ref->code == vm_code::kStackTarget || ref->code == vm_code::kContainer)) {
            VM_Error(frame, "Variable instance code %d must be in the instruction, not on the stack",
                     ref->code);
            return nullptr;
        }
    }
    if (ref->code == vm_code::kContainer) {
        ref->key = VMStack_Load<RValue>(sp);
        sp += sizeof(RValue);
    }
    if (ref->code == vm_code::kStackTarget || ref->code == vm_code::kContainer) {
        ref->target = VMStack_Load<RValue>(sp);
        sp += sizeof(RValue);
    }
    return sp;
}

// Non-zero flags mark the id as a global; reads and writes use this to choose between the global
// store and self.
bool DeclaredGlobal(int32_t id) {
    return GlobalFlags_Get(id) != 0;
}

const char* NameOf(VMFrame* frame, int32_t code, int32_t id) {
    return Variable_GetName(frame->name, code, id);
}

bool LocalSlotGet(VMFrame* frame, int32_t id, int32_t index, RValue* value) {
    // An id below the base is not a slot. The false result ends in PushVariable's failed-get
    // error.
    if (frame->locals == nullptr || id < kSlotBase) return false;
    return RValue_GetIndexed(value, WZObjectBase_SlotPtr(frame->locals, id - kSlotBase), index);
}

/// Instance code -13 with a scope count in bits 8-15 of the id: argument (id & 0xFF) of the call
/// that many scopes out from the frame's locals object, read or written through that call's
/// Arguments object (slot 0 of its locals). A shorter chain is reported and reads undefined.
bool CapturedArgument(VMFrame* frame, int32_t id, RValue* value, bool write) {
    // Example: id 0x0203 gives depth 2 and argument 3, so the loop steps out two scopes from the
    // frame's locals.
    const int32_t depth = (id >> 8) & 0xFF;
    WZObjectBase* scope = frame->locals;
    for (int32_t i = 0; i < depth && scope != nullptr; ++i)
        scope = scope->outerScope;
    if (scope == nullptr) {
        VM_Error(frame, "Unable to find any instance for argument scope '%d / %d'", depth, id & 0xFF);
        if (!write) *value = RValue_MakeEmpty(KIND_UNDEFINED);
        // True although nothing was found, because the error is already reported and false would
        // make the caller report another. On a write the value still belongs to PopVariable, which
        // frees it.
        return true;
    }
    // This copy is not freed here: the slot goes on owning the Arguments object.
    const RValue arguments = *WZObjectBase_SlotPtr(scope, 0);
    const RValue key = RValue_MakeReal(id & 0xFF);
    return write ? VM_ObjectAccess().writeElement(&arguments, &key, value)
                 : VM_ObjectAccess().readElement(&arguments, &key, value);
}

bool ReadVariable(VMFrame* frame, const VariableRef& ref, RValue* value) {
    switch (ref.code) {
    case vm_code::kSelf:
        return Variable_GetOnInstance(frame->self, ref.id, ref.index, value);
    case vm_code::kOther:
        return Variable_GetOnInstance(frame->other, ref.id, ref.index, value);
    case vm_code::kAll:
        return Variable_GetFromTargetById(vm_code::kAll, ref.id, ref.index, value);
    case vm_code::kNoOne:
        g_variableLookup.instanceNotFound = true;
        return false;
    case vm_code::kGlobal:
        return Variable_GlobalGetById(ref.id, ref.index, value);
    case vm_code::kBuiltin:
        // A declared global takes precedence over a variable with the same id on self.
        return DeclaredGlobal(ref.id) ? Variable_GlobalGetById(ref.id, ref.index, value)
                                      : Variable_GetOnInstance(frame->self, ref.id, ref.index, value);
    case vm_code::kLocal:
        return LocalSlotGet(frame, ref.id, ref.index, value);
    case vm_code::kLocalOrSelf:
        // The locals are used only when the slot already exists there; otherwise the read goes to
        // self, so a name missing from the locals can still be found on the instance.
        if (ref.id >= kSlotBase && frame->locals != nullptr &&
            WZObjectBase_FindSlotById(frame->locals, ref.id - kSlotBase) != nullptr)
            return LocalSlotGet(frame, ref.id, ref.index, value);
        return Variable_GetOnInstance(frame->self, ref.id, ref.index, value);
    case vm_code::kArgument:
        // Bits 8-15 count the scopes to step out. When they are zero the argument is this call's
        // own, and an index at or past argumentCount fails instead of reading beyond the
        // arguments.
        if ((ref.id & 0xFF00) != 0) return CapturedArgument(frame, ref.id, value, false);
        if ((ref.id & 0xFF) >= frame->argumentCount) return false;
        RValue_Copy(value, &frame->arguments[ref.id & 0xFF]);
        return true;
    case vm_code::kUnset:
        // The value keeps KIND_UNSET. PushVariable exempts this code from its not-set error, so
        // the unset value reaches the stack without a report.
        return true;
    case vm_code::kGlobalScope:
        return Variable_GetInScope(ref.id, ref.index, value);
    case vm_code::kScopeChain:
        return Variable_GetInLocalsChain(frame->locals, ref.id, ref.index, value);
    case vm_code::kStackTarget:
        // Properties are addressed by slot id, so the base comes off first: 100007 becomes 7.
        return VM_ObjectAccess().readProperty(&ref.target, ref.id - kSlotBase, value);
    case vm_code::kContainer:
        return VM_ObjectAccess().readElement(&ref.target, &ref.key, value);
    default:
        if (ref.code >= 0) return Variable_GetFromTargetById(ref.code, ref.id, ref.index, value);
        return false;
    }
}

// The caller keeps ownership of `value` and frees it after the call, so a new case here must copy
// it or add a reference, not move it into the store.
bool WriteVariable(VMFrame* frame, const VariableRef& ref, RValue* value) {
    switch (ref.code) {
    case vm_code::kSelf:
        return Variable_SetOnInstance(frame->self, ref.id, ref.index, value);
    case vm_code::kOther:
        return Variable_SetOnInstance(frame->other, ref.id, ref.index, value);
    case vm_code::kGlobal:
        return Variable_GlobalSetById(ref.id, ref.index, value);
    case vm_code::kBuiltin:
    case vm_code::kLocalOrSelf:
        return DeclaredGlobal(ref.id) ? Variable_GlobalSetById(ref.id, ref.index, value)
                                      : Variable_SetOnInstance(frame->self, ref.id, ref.index, value);
    case vm_code::kLocal:
        // Both tests must pass before WZObjectBase_SlotPtr is called, since the object would be
        // null or the slot number negative otherwise.
        if (frame->locals == nullptr || ref.id < kSlotBase) return false;
        RValue_SetIndexed(WZObjectBase_SlotPtr(frame->locals, ref.id - kSlotBase), value, ref.index);
        return true;
    case vm_code::kArgument:
        if ((ref.id & 0xFF00) != 0) return CapturedArgument(frame, ref.id, value, true);
        if ((ref.id & 0xFF) >= frame->argumentCount) return false;
        RValue_Assign(&frame->arguments[ref.id & 0xFF], value);
        return true;
    case vm_code::kGlobalScope:
        return Variable_SetInScope(ref.id, ref.index, value);
    case vm_code::kScopeChain:
        return Variable_SetInLocalsChain(frame->locals, ref.id, ref.index, value);
    case vm_code::kStackTarget:
        return VM_ObjectAccess().writeProperty(&ref.target, ref.id - kSlotBase, value);
    case vm_code::kContainer:
        return VM_ObjectAccess().writeElement(&ref.target, &ref.key, value);
    default:
        if (ref.code >= 0 || ref.code == vm_code::kAll)
            return Variable_SetOnTargetsChecked(ref.code, ref.id, ref.index, value);
        VM_Error(frame, "Pop :: Execution Error - Variable references invalid object (%d).%s", ref.code,
                 NameOf(frame, ref.code, ref.id));
        // Reported already; returning false would add PopVariable's read-only message on top.
        return true;
    }
}

// Makes a new string on each call, while VM_ConstantString shares its records. The reference
// travels with the pushed pointer, and TakeStoredValue hands it to the value when the string is
// popped. An index past the table gives null.
SharedString* ConstantString(std::span<const std::string_view> table, uint32_t index) {
    if (index >= table.size()) return nullptr;
    return SharedString_CreateFromBytes(table[index].data(), static_cast<int32_t>(table[index].size()));
}

uint8_t* PushVariable(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame, bool targetCode) {
    VariableRef ref;
    uint8_t* const decoded = DecodeVariable(word, operand, sp, &ref, frame, targetCode);
    // The old sp goes back, so nothing counts as popped and no value is pushed.
    if (decoded == nullptr) return sp;
    sp = decoded;
    // Starts as unset, not undefined, so that a read which succeeds without finding a set value
    // can be told from one that yields undefined.
    RValue value = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    // The lookups share this global flag; one left over from an earlier read would select the
    // wrong message below.
    g_variableLookup.instanceNotFound = false;
    const bool read = ReadVariable(frame, ref, &value);
    if (!read) {
        if (g_variableLookup.instanceNotFound || ref.code == vm_code::kNoOne)
            VM_Error(frame, "Unable to find any instance for object index '%d' name '%s'", ref.code,
                     Object_NameOfTarget(ref.code));
        else
            VM_Error(frame, "Push :: Execution Error - Variable Get %d.%s(%d, %d)", ref.code,
                     NameOf(frame, ref.code, ref.id), ref.id, ref.index);
    } else if (RValue_Kind(&value) == KIND_UNSET && ref.code != vm_code::kUnset) {
        VM_Error(frame, "Variable %s.%s(%d, %d) not set before reading it.", Object_NameOfTarget(ref.code),
                 NameOf(frame, ref.code, ref.id), ref.id, ref.index);
    }
    // Pushed after a failed read too, so that when VM_Error returns, one RValue lies where the
    // following instructions expect it.
    return VMStack_PushValue(sp, value);
}

/// Reads the stored value of a pop by its type into `value`; false for a type pop cannot store.
bool TakeStoredValue(uint8_t*& at, uint32_t type, bool keepInt64, RValue* value) {
    // `at` moves only on success, so after false the value is still on the caller's stack.
    switch (type) {
    case VM_TYPE_DOUBLE:
        *value = RValue_MakeReal(VMStack_Load<double>(at));
        break;
    case VM_TYPE_INT32:
        *value = RValue_MakeReal(VMStack_Load<int32_t>(at));
        break;
    case VM_TYPE_INT64: {
        // keepInt64 is set for the form whose value lies beneath the target operands. The other
        // form converts to double, which is exact for every integer only up to 2^53:
        // 9007199254740993 is stored as 9007199254740992.
        const int64_t number = VMStack_Load<int64_t>(at);
        *value = keepInt64 ? RValue_MakeInt64(number) : RValue_MakeReal(static_cast<double>(number));
        break;
    }
    case VM_TYPE_BOOL:
        *value = RValue_MakeBool(VMStack_Load<int32_t>(at) != 0);
        break;
    case VM_TYPE_VARIABLE:
        *value = VMStack_Load<RValue>(at);
        break;
    case VM_TYPE_STRING:
        *value = RValue_MakeEmpty(KIND_STRING);
        // The stack's reference moves into `value`, so a later RValue_Free releases the string.
        value->str = VMStack_Load<SharedString*>(at);
        break;
    default:
        return false;
    }
    at += VM_StackSize(type);
    return true;
}

/// pop of type 9, which stores no value: with instance code -12 it declares a local, resetting the
/// frame's own slot to undefined when the locals object has it (slot 0, the Arguments object,
/// excepted). No other code can store it.
uint8_t* DeclareScopeLocal(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame,
                           bool targetCode) {
    VariableRef ref;
    uint8_t* const decoded = DecodeVariable(word, operand, sp, &ref, frame, targetCode);
    if (decoded == nullptr) return sp;
    if (ref.code != vm_code::kScopeChain) {
        VM_Error(frame, "Pop :: Execution Engine");
        // Returns `decoded`, not sp: the index and code of the operand are consumed even though
        // nothing is declared.
        return decoded;
    }
    WZObjectBase* locals = frame->locals;
    const int32_t index = ref.id - kSlotBase;
    // This also catches an instruction without an operand word, where the id is -1 and the index
    // comes to -100001.
    if (locals == nullptr || index <= 0) return decoded;
    // A number within the slot array is used as a position; others are looked up by id. Finding no
    // slot is not an error, there is just nothing to reset.
    RValue* slot = locals->slots != nullptr && index < locals->slotCount
                       ? &locals->slots[index]
                       : WZObjectBase_FindSlotById(locals, index);
    if (slot != nullptr) {
        // The old value must be released before it is overwritten, or its reference would be lost.
        RValue_Free(slot);
        *slot = RValue_MakeEmpty(KIND_UNDEFINED);
    }
    return decoded;
}

uint8_t* PopVariable(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame, bool targetCode) {
    // The two storing forms differ in where the value lies. VM_TYPE_INT32 has it on top of the
    // target operands and VM_TYPE_VARIABLE beneath them, which is why TakeStoredValue is called
    // once before and once after DecodeVariable.
    const uint32_t form = VMWord_Type1(word);
    const uint32_t type = VMWord_Type2(word);
    if (form == VM_TYPE_IMMEDIATE) {
        // The stack shuffle: the top value moves below the L bytes above it.
        const uint32_t size = VM_StackSize(type);
        // Both bytes are signed counts of 4-byte units. With a 4-byte value and a low byte of 3
        // the span is 12: bytes 4 to 15 slide to 0 to 11, and the value lands at 12.
        const int32_t span = static_cast<int8_t>(word & 0xFF) * 4;
        const int32_t advance = static_cast<int8_t>((word >> 8) & 0xFF) * 4;
        // The value and the span together must end at or before callRecord; otherwise nothing is
        // moved.
        if (span < 0 || sp + size + span > frame->callRecord || size == 0) {
            VM_Error(frame, "Pop :: Execution Error - Instruction malformed");
            return sp;
        }
        uint8_t value[16];
        std::memcpy(value, sp, size);
        // The value was saved first because this move overwrites it. Source and destination
        // overlap when the span is larger than the value, so memcpy would not do here.
        std::memmove(sp, sp + size, static_cast<size_t>(span));
        std::memcpy(sp + span, value, size);
        return sp + advance;
    }
    if (form != VM_TYPE_INT32 && form != VM_TYPE_VARIABLE) {
        VM_Error(frame, "Pop :: Execution Error - Instruction malformed");
        return sp;
    }
    // This type has no value on the stack, so it must branch off before TakeStoredValue, which
    // would reject it.
    if (type == VM_TYPE_UNDEFINED) return DeclareScopeLocal(word, sp, operand, frame, targetCode);
    RValue value = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    VariableRef ref;
    if (form == VM_TYPE_INT32 && !TakeStoredValue(sp, type, false, &value)) {
        VM_Error(frame, "Pop :: Execution Engine");
        return sp;
    }
    uint8_t* const decoded = DecodeVariable(word, operand, sp, &ref, frame, targetCode);
    if (decoded == nullptr) {
        // In the VM_TYPE_INT32 form the value is already off the stack and owned here, so this
        // early return has to free it. In the other form it is still unset.
        RValue_Free(&value);
        return sp;
    }
    sp = decoded;
    if (form == VM_TYPE_VARIABLE && !TakeStoredValue(sp, type, true, &value)) {
        VM_Error(frame, "Pop :: Execution Engine");
        return sp;
    }
    // Done before WriteVariable, so that the store sees the value with its changed flags.
    if ((ref.bits & vm_var::kUndeletable) != 0) value.flags &= ~2u;
    g_variableLookup.instanceNotFound = false;
    if (!WriteVariable(frame, ref, &value))
        VM_Error(frame, "Pop :: Execution Error - Variable set failed %s - read only variable?",
                 NameOf(frame, ref.code, ref.id));
    RValue_Free(&value);
    return sp;
}

} // namespace

// The type picks the source: operand words, the immediate inside the word, a string table or a
// variable. An unlisted type pushes nothing.
VORNAK_VM_HANDLER(Push) {
    switch (VMWord_Type1(word)) {
    case VM_TYPE_DOUBLE:
    case VM_TYPE_INT64:
        // Only the eight bytes matter here: a double is carried as its bit pattern, not converted
        // to an integer.
        return VMStack_Push(sp, VMStack_Load<int64_t>(operand));
    case VM_TYPE_FLOAT:
    case VM_TYPE_INT32:
    case VM_TYPE_BOOL:
        // The same holds for four bytes, so a float keeps its bits.
        return VMStack_Push(sp, VMStack_Load<int32_t>(operand));
    case VM_TYPE_IMMEDIATE:
        return VMStack_Push(sp, static_cast<int32_t>(VMWord_Immediate(word)));
    case VM_TYPE_STRING:
        return VMStack_Push(sp, ConstantString(VM_StringTable(), VM_ReadWord(operand)));
    case VM_TYPE_TABLE_STRING:
        return VMStack_Push(sp, ConstantString(VM_SecondStringTable(), VM_ReadWord(operand)));
    case VM_TYPE_VARIABLE:
        return PushVariable(word, sp, operand, frame, false);
    default:
        return sp;
    }
}

VORNAK_VM_HANDLER(VM_PushImmediate) {
    (void)operand;
    (void)frame;
    return VMStack_Push(sp, static_cast<int32_t>(VMWord_Immediate(word)));
}

// Reads a whole local without DecodeVariable: no index or code is popped, whatever the operand's
// flags say.
VORNAK_VM_HANDLER(VM_PushLocal) {
    (void)word;
    const int32_t id = static_cast<int32_t>(VM_ReadWord(operand) & vm_var::kIdMask);
    RValue value = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    WZObjectBase* locals = frame->locals;
    const int32_t index = id - kSlotBase;
    const RValue* slot = nullptr;
    // Missing locals or an id below the base leave the slot null, which ends in the same error as
    // an unset slot. The unset value is then pushed.
    if (locals != nullptr && index >= 0) {
        slot = locals->slots != nullptr && index < locals->slotCount
                   ? &locals->slots[index]
                   : WZObjectBase_FindSlotById(locals, index);
    }
    if (slot == nullptr || RValue_Kind(slot) == KIND_UNSET)
        VM_Error(frame, "local variable %s(%d, %d) not set before reading it.",
                 NameOf(frame, vm_code::kLocal, id), id, static_cast<int32_t>(0x80000000u));
    else
        RValue_Copy(&value, slot);
    return VMStack_PushValue(sp, value);
}

// Reads the whole variable: kNoArrayIndex is passed regardless of the operand's flags, and nothing
// is popped.
VORNAK_VM_HANDLER(VM_PushGlobal) {
    (void)word;
    const int32_t id = static_cast<int32_t>(VM_ReadWord(operand) & vm_var::kIdMask);
    RValue value = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    if (!Variable_GlobalGetById(id, kNoArrayIndex, &value) || RValue_Kind(&value) == KIND_UNSET)
        VM_Error(frame, "global variable name '%s' index (%d) not set before reading it.",
                 NameOf(frame, vm_code::kGlobal, id), id);
    return VMStack_PushValue(sp, value);
}

VORNAK_VM_HANDLER(DoPushBuiltin) {
    (void)word;
    const int32_t id = static_cast<int32_t>(VM_ReadWord(operand) & vm_var::kIdMask);
    // Starts as undefined because the result of the get is ignored below: if the call fails
    // without writing, undefined is pushed and no error is reported.
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    // Valid ids end at the count minus one. Past that, undefined is still pushed, so the stack
    // gains its value.
    if (id >= Variable_BuiltIn_Count()) {
        VM_Error(frame, "DoPushBuiltin :: variable index is out of range %d max is %d", id,
                 Variable_BuiltIn_Count());
        return VMStack_PushValue(sp, value);
    }
    (void)Variable_GetOnInstance(nullptr, id, kNoArrayIndex, &value);
    return VMStack_PushValue(sp, value);
}

VORNAK_VM_HANDLER(Pop) {
    return PopVariable(word, sp, operand, frame, false);
}

// Push for a code that may name a stack target or container although it came off the stack:
// DecodeVariable then pops the values it needs instead of reporting it.
VORNAK_VM_HANDLER(VM_PushTargetCode) {
    return PushVariable(word, sp, operand, frame, true);
}

VORNAK_VM_HANDLER(VM_PopTargetCode) {
    return PopVariable(word, sp, operand, frame, true);
}

// Stores an RValue that lies beneath the optional index and code. sp stays on the value until the
// end, so both returns add sizeof(RValue).
VORNAK_VM_HANDLER(VM_PopLocalFast) {
    (void)word;
    const uint32_t bits = VM_ReadWord(operand);
    int32_t index = kNoArrayIndex;
    if ((bits & vm_var::kNoIndex) == 0) {
        index = VMStack_Load<int32_t>(sp);
        sp += 4;
    }
    // A code on the stack is skipped unread, since this handler writes to the frame's locals
    // whatever it says.
    if ((bits & vm_var::kCodeInWord) == 0) sp += 4;
    RValue value = VMStack_Load<RValue>(sp);
    const int32_t slot = static_cast<int32_t>(bits & vm_var::kIdMask) - kSlotBase;
    if (frame->locals == nullptr || slot < 0) {
        VM_Error(frame, "Pop :: Execution Error - Variable set failed %s - read only variable?",
                 NameOf(frame, vm_code::kLocal, slot + kSlotBase));
    } else if (index == kNoArrayIndex && frame->locals->slots != nullptr && slot < frame->locals->slotCount &&
               RValue_Kind(&frame->locals->slots[slot]) != KIND_ARRAY) {
        // The common case moves the value without a copy.
        RValue* into = &frame->locals->slots[slot];
        // The old value goes first. The slot then owns the popped reference, so this path must
        // return without the RValue_Free below.
        RValue_Free(into);
        *into = value;
        return sp + sizeof(RValue);
    } else {
        // Reached for an array element, a slot outside the array or a slot that already holds an
        // array. Here the value stays owned by this handler and is freed below.
        RValue_SetIndexed(WZObjectBase_SlotPtr(frame->locals, slot), &value, index);
    }
    RValue_Free(&value);
    return sp + sizeof(RValue);
}

} // namespace vornak
