/*
 * Moves values between the VM stack and the variables that instructions name, and deletes or
 * declares such variables. DecodeVariable turns an operand into a VariableRef, popping the index,
 * instance code, key and target it calls for; ReadVariable, WriteVariable and DeleteVariable then
 * choose the storage by instance code. Reads end in a push of a whole value, and stores pass
 * through StoreVariable, which releases the stored value. Lookups share the global flag
 * g_variableLookup.instanceNotFound, which is cleared beforehand and picks the error text of a
 * failed read. The specialised handlers at the end try a short path first or skip the decoding.
 */
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/code/script_table.h"
#include "engine/core/gc/gc_collector.h"
#include "engine/core/objects/global_scope.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/values/shared_array.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/bytecode/vm_strings.h"
#include "engine/vm/handlers/vm_fast_forms.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/handlers/vm_object_access.h"
#include "engine/vm/handlers/vm_property_reads.h"
#include "engine/vm/stack/vm_locals.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/vm_execute.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/variables/variable_access.h"

namespace vornak {
namespace {

/// A value's flag that lets delete remove the variable holding it.
constexpr uint32_t kDeletableFlag = 1u << 1;

/// The variable operand decoded, with the stack values it names popped.
struct VariableRef {
    // Stays -1 when the instruction has no operand word.
    int32_t id = -1;
    int32_t code = 0;
    // Keeps kNoArrayIndex unless the operand says that an index lies on the stack.
    int32_t index = kNoArrayIndex;
    // The raw operand word, kept because StoreVariable later tests its undeletable bit.
    uint32_t bits = 0;
    /// Codes -9 and -10: the target (or container) value and the key, popped (owned here).
    RValue target = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue key = RValue_MakeEmpty(KIND_UNDEFINED);
    // Both values start out undefined, so the release also fits a reference that popped neither.
    // Pass a VariableRef by reference: a copy would release the same values twice.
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
    // An instruction without an operand is treated as having its code in the word and no index, so
    // neither of these is popped for it.
    ref->bits = VMWord_HasOperand(word) ? VM_ReadWord(operand) : (vm_var::kCodeInWord | vm_var::kNoIndex);
    ref->id = VMWord_HasOperand(word) ? static_cast<int32_t>(ref->bits & vm_var::kIdMask) : -1;
    if ((ref->bits & vm_var::kNoIndex) == 0) {
        // The stack order from the top is index, instance code, key, target. Each part is present
        // only when the operand or the code asks for it, so the pops must keep this order.
        ref->index = VMStack_Load<int32_t>(sp);
        sp += 4;
    }
    if ((ref->bits & vm_var::kCodeInWord) != 0) {
        // With the instance-id bit the immediate is an offset: an immediate of 5 means code
        // kScriptVariableIdBase + 5.
        ref->code =
            VMWord_Immediate(word) + ((ref->bits & vm_var::kInstanceId) != 0 ? kScriptVariableIdBase : 0);
    } else {
        ref->code = VMStack_Load<int32_t>(sp);
        sp += 4;
        // This must come before the loads below, which would take the next stack bytes for whole
        // values and later release them.
        if (!targetCode && (ref->code == vm_code::kStackTarget || ref->code == vm_code::kContainer)) {
            VM_Error(frame, "Variable instance code %d must be in the instruction, not on the stack",
                     ref->code);
            // The stack pointer was advanced only in this function's own copy, so the caller still
            // sees the index and code in place.
            return nullptr;
        }
    }
    if (ref->code == vm_code::kContainer) {
        // The bits are moved without a copy, so the reference now holds what the stack slot held.
        // Code -10 has its key above the container; code -9 has only the target.
        ref->key = VMStack_Load<RValue>(sp);
        sp += sizeof(RValue);
    }
    if (ref->code == vm_code::kStackTarget || ref->code == vm_code::kContainer) {
        ref->target = VMStack_Load<RValue>(sp);
        sp += sizeof(RValue);
    }
    return sp;
}

bool DeclaredGlobal(int32_t id) {
    return GlobalFlags_Get(id) != 0;
}

// The name is used for more than error texts: ScriptFunctionByName looks a script up by it and
// DeleteVariable deletes a property by it.
const char* NameOf(VMFrame* frame, int32_t code, int32_t id) {
    return Variable_GetName(frame->name, code, id);
}

bool LocalSlotGet(VMFrame* frame, int32_t id, int32_t index, RValue* value) {
    // A false answer makes the caller report the failed read, so this needs no message of its own.
    if (frame->locals == nullptr || id < kScriptVariableIdBase) return false;
    return RValue_GetIndexed(value, WZObjectBase_SlotPtr(frame->locals, id - kScriptVariableIdBase), index);
}

/// Instance code -13 with a scope count in bits 8-15 of the id: argument (id & 0xFF) of the call
/// that many scopes out from the frame's locals object, read or written through that call's
/// Arguments object (slot 0 of its locals). A shorter chain is reported and reads undefined.
bool CapturedArgument(VMFrame* frame, int32_t id, RValue* value, bool write) {
    // An id of 0x0203 means argument 3 of the call two scopes out.
    const int32_t depth = (id >> 8) & 0xFF;
    WZObjectBase* scope = frame->locals;
    for (int32_t i = 0; i < depth && scope != nullptr; ++i)
        scope = scope->outerScope;
    if (scope == nullptr) {
        VM_Error(frame, "Unable to find any instance for argument scope '%d / %d'", depth, id & 0xFF);
        if (!write) *value = RValue_MakeEmpty(KIND_UNDEFINED);
        // True although the scope was missing: the failure is already reported, and false would
        // make the caller report it again.
        return true;
    }
    // A borrowed view of slot 0, made without RValue_Copy, so it must not be released here.
    const RValue arguments = *WZObjectBase_SlotPtr(scope, 0);
    const RValue key = RValue_MakeReal(id & 0xFF);
    return write ? VM_ObjectAccess().writeElement(&arguments, &key, value)
                 : VM_ObjectAccess().readElement(&arguments, &key, value);
}

/// A name the global scope chain leaves unset that names a script reads as a function value
/// for it (built-in names resolve along the chain itself).
bool ScriptFunctionByName(VMFrame* frame, const VariableRef& ref, RValue* value) {
    const int32_t script = Script_FindByName(NameOf(frame, ref.code, ref.id));
    if (script >= 0) {
        // The failed lookup may have left something in the value, so it is released before the
        // function value replaces it.
        RValue_Free(value);
        *value = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
        (void)VM_ObjectAccess().scriptFunction(script, value);
    }
    // True even when no script has the name. The value is then still unset, and PushVariable
    // reports it as not set instead of as a failed read.
    return true;
}

// False means the lookup failed. True can still leave the value unset, so the caller has to check
// both.
bool ReadVariable(VMFrame* frame, const VariableRef& ref, RValue* value) {
    switch (ref.code) {
    case vm_code::kSelf:
        return Variable_GetOnInstance(frame->self, ref.id, ref.index, value);
    case vm_code::kOther:
        return Variable_GetOnInstance(frame->other, ref.id, ref.index, value);
    case vm_code::kAll:
        return Variable_GetFromTargetById(vm_code::kAll, ref.id, ref.index, value);
    case vm_code::kNoOne:
        // Set by hand, as no lookup runs for this code, so that the caller words the error as a
        // missing instance.
        g_variableLookup.instanceNotFound = true;
        return false;
    case vm_code::kGlobal:
        return Variable_GlobalGetById(ref.id, ref.index, value);
    case vm_code::kBuiltin:
        // A declared global takes precedence over a variable of the same id on self.
        return DeclaredGlobal(ref.id) ? Variable_GlobalGetById(ref.id, ref.index, value)
                                      : Variable_GetOnInstance(frame->self, ref.id, ref.index, value);
    case vm_code::kLocal:
        return LocalSlotGet(frame, ref.id, ref.index, value);
    case vm_code::kLocalOrSelf:
        // The local wins as soon as its slot exists, even if that slot is unset; otherwise the
        // read goes to self.
        if (ref.id >= kScriptVariableIdBase && frame->locals != nullptr &&
            WZObjectBase_FindSlotById(frame->locals, ref.id - kScriptVariableIdBase) != nullptr)
            return LocalSlotGet(frame, ref.id, ref.index, value);
        return Variable_GetOnInstance(frame->self, ref.id, ref.index, value);
    case vm_code::kArgument:
        // A non-zero second byte is a scope count and leads to an outer call's arguments. Zero
        // means this frame's own arguments.
        if ((ref.id & 0xFF00) != 0) return CapturedArgument(frame, ref.id, value, false);
        // With two arguments passed, ids 0 and 1 are read and id 2 fails.
        if ((ref.id & 0xFF) >= frame->argumentCount) return false;
        RValue_Copy(value, &frame->arguments[ref.id & 0xFF]);
        return true;
    case vm_code::kUnset:
        // The value is left unset on purpose; PushVariable exempts this code from its "not set"
        // error.
        return true;
    case vm_code::kGlobalScope:
        // A name found but unset counts as a miss here, so that a script of that name can still
        // answer.
        if (Variable_GetInScope(ref.id, ref.index, value) && RValue_Kind(value) != KIND_UNSET) return true;
        return ScriptFunctionByName(frame, ref, value);
    case vm_code::kScopeChain:
        return Variable_GetInLocalsChain(frame->locals, ref.id, ref.index, value);
    case vm_code::kStackTarget:
        // The object hooks count slots from 0, so the base of script variable ids is taken off
        // first.
        return VM_ObjectAccess().readProperty(&ref.target, ref.id - kScriptVariableIdBase, value);
    case vm_code::kContainer:
        return VM_ObjectAccess().readElement(&ref.target, &ref.key, value);
    default:
        // Codes from 0 up name a target by number; negative codes without a case of their own
        // fail.
        if (ref.code >= 0) return Variable_GetFromTargetById(ref.code, ref.id, ref.index, value);
        return false;
    }
}

// The caller keeps ownership of the value: StoreVariable releases it after this returns, so a new
// branch must not hand the same bits to a variable without a copy.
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
        if (frame->locals == nullptr || ref.id < kScriptVariableIdBase) return false;
        RValue_SetIndexed(WZObjectBase_SlotPtr(frame->locals, ref.id - kScriptVariableIdBase), value,
                          ref.index);
        return true;
    case vm_code::kArgument:
        if ((ref.id & 0xFF00) != 0) return CapturedArgument(frame, ref.id, value, true);
        // The same bound as in the read: a store cannot add an argument that the call did not
        // pass.
        if ((ref.id & 0xFF) >= frame->argumentCount) return false;
        RValue_Assign(&frame->arguments[ref.id & 0xFF], value);
        return true;
    case vm_code::kGlobalScope:
        return Variable_SetInScope(ref.id, ref.index, value);
    case vm_code::kScopeChain:
        return Variable_SetInLocalsChain(frame->locals, ref.id, ref.index, value);
    case vm_code::kStackTarget:
        return VM_ObjectAccess().writeProperty(&ref.target, ref.id - kScriptVariableIdBase, value);
    case vm_code::kContainer:
        return VM_ObjectAccess().writeElement(&ref.target, &ref.key, value);
    default:
        // The code for all instances is negative, so it has to be named beside the test for
        // targets from 0 up.
        if (ref.code >= 0 || ref.code == vm_code::kAll)
            return Variable_SetOnTargetsChecked(ref.code, ref.id, ref.index, value);
        VM_Error(frame, "Pop :: Execution Error - Variable references invalid object (%d).%s", ref.code,
                 NameOf(frame, ref.code, ref.id));
        // True because the error is already reported; false would add StoreVariable's "read only
        // variable" message.
        return true;
    }
}

SharedString* ConstantString(std::span<const std::string_view> table, uint32_t index) {
    // An index past the table gives a null string, which is pushed like any other string pointer.
    if (index >= table.size()) return nullptr;
    return SharedString_CreateFromBytes(table[index].data(), static_cast<int32_t>(table[index].size()));
}

uint8_t* PushVariable(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame, bool targetCode) {
    VariableRef ref;
    uint8_t* const decoded = DecodeVariable(word, operand, sp, &ref, frame, targetCode);
    // The decoding was refused and reported. The stack is returned as it was and nothing is
    // pushed.
    if (decoded == nullptr) return sp;
    sp = decoded;
    // Starting from unset lets the check below notice a read that succeeded without delivering a
    // value.
    RValue value = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    // The flag is global, so one left over from an earlier lookup would select the wrong message
    // below.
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
    // Also reached after the errors above if VM_Error returns, so that the instruction still
    // leaves one whole value on the stack.
    return VMStack_PushValue(sp, value);
}

/// Reads the stored value of a pop by its type into `value`; false for a type pop cannot store.
bool TakeStoredValue(uint8_t*& at, uint32_t type, bool keepInt64, RValue* value) {
    // The pointer moves on only for a type that can be stored; on false it still points at the
    // value.
    switch (type) {
    case VM_TYPE_DOUBLE:
        *value = RValue_MakeReal(VMStack_Load<double>(at));
        break;
    case VM_TYPE_INT32:
        *value = RValue_MakeReal(VMStack_Load<int32_t>(at));
        break;
    case VM_TYPE_INT64: {
        // A real cannot hold every 64-bit integer: 9007199254740993 would become 9007199254740992.
        // PopVariable keeps the integer in its variable form and converts it in its int32 form.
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
        // The stack's hold on the string passes to the value without a count change, so the
        // value's release covers it.
        value->str = VMStack_Load<SharedString*>(at);
        break;
    default:
        return false;
    }
    at += VM_StackSize(type);
    return true;
}

/// The locals object's own slot `index` when it has one, without creating it; null otherwise.
RValue* OwnSlot(WZObjectBase* object, int32_t index) {
    // The array test has no lower bound, so callers must rule out a negative index first, as both
    // of them do.
    return object->slots != nullptr && index < object->slotCount ? &object->slots[index]
                                                                 : WZObjectBase_FindSlotById(object, index);
}

/// pop of type 9 with instance code -12 declares a local: the frame's own slot, when the
/// locals object has it (slot 0, the Arguments object, excepted), becomes undefined.
void DeclareScopeLocal(VMFrame* frame, const VariableRef& ref) {
    WZObjectBase* locals = frame->locals;
    const int32_t index = ref.id - kScriptVariableIdBase;
    // One test covers both exclusions: slot 0, which CapturedArgument reads as the Arguments
    // object, and ids below the script variable base.
    if (locals == nullptr || index <= 0) return;
    // A local without a slot is left alone; the declaration does not create one.
    if (RValue* slot = OwnSlot(locals, index); slot != nullptr) {
        RValue_Free(slot);
        *slot = RValue_MakeEmpty(KIND_UNDEFINED);
    }
}

/// Stores `value` (taken over) by the instance code: an undeletable store clears the value's
/// deletable flag; with the collector on an unset value is refused with a ReferenceError.
void StoreVariable(VMFrame* frame, const VariableRef& ref, RValue* value) {
    // Flags of 3 become 1. If the write carries the flags into a slot, a later delete along the
    // locals chain answers false for it.
    if ((ref.bits & vm_var::kUndeletable) != 0) value->flags &= ~kDeletableFlag;
    if (GC_IsEnabled() && RValue_Kind(value) == KIND_UNSET) {
        char message[256];
        // A long name is cut to fit the buffer, and the text stays terminated.
        std::snprintf(message, sizeof message, "Attempting to set variable %s to an invalid value",
                      NameOf(frame, ref.code, ref.id));
        // The plain VM error is the fallback for when the reference error could not be thrown.
        if (!VM_ObjectAccess().throwReferenceError(message)) VM_Error(frame, "%s", message);
        return;
    }
    g_variableLookup.instanceNotFound = false;
    if (!WriteVariable(frame, ref, value))
        VM_Error(frame, "Pop :: Execution Error - Variable set failed %s - read only variable?",
                 NameOf(frame, ref.code, ref.id));
    // Runs whether or not the write succeeded, because WriteVariable leaves the value with its
    // caller.
    RValue_Free(value);
}

/// Instance code -12's delete: the first slot set along the locals chain becomes unset; the
/// answer tells whether its value was deletable.
bool DeleteInLocalsChain(VMFrame* frame, const VariableRef& ref) {
    const int32_t index = ref.id - kScriptVariableIdBase;
    // A negative index skips the walk and goes straight to the error below.
    for (WZObjectBase* scope = frame->locals; scope != nullptr && index >= 0; scope = scope->outerScope) {
        RValue* slot = OwnSlot(scope, index);
        // An unset slot does not hide an outer one: the search goes on to the next scope.
        if (slot == nullptr || RValue_Kind(slot) == KIND_UNSET) continue;
        // Read before the slot is overwritten, since the new unset value brings its own flags.
        const bool deletable = (slot->flags & kDeletableFlag) != 0;
        RValue_Free(slot);
        *slot = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
        return deletable;
    }
    VM_Error(frame, "Pop :: Execution Error - Variable set failed %s - read only variable?",
             NameOf(frame, ref.code, ref.id));
    return false;
}

/// The answer of a delete through a code that gives one (vm_code::DeleteAnswers).
RValue DeleteVariable(VMFrame* frame, const VariableRef& ref) {
    switch (ref.code) {
    case vm_code::kStackTarget: {
        RValue answer = RValue_MakeEmpty(KIND_UNDEFINED);
        // This delete goes by the property's name, while reads and writes through the same code go
        // by slot number.
        if (!VM_ObjectAccess().deleteProperty(&ref.target, NameOf(frame, ref.code, ref.id), &answer) &&
            !VM_BadReferencesIgnored())
            VM_Error(frame, "Variable %s.%s(%d, %d) cannot be resolved.", Object_NameOfTarget(ref.code),
                     NameOf(frame, ref.code, ref.id), ref.id, ref.index);
        return answer;
    }
    case vm_code::kGlobalScope:
        return RValue_MakeBool(Variable_DeleteInScope(ref.id, ref.index));
    case vm_code::kScopeChain:
        return RValue_MakeBool(DeleteInLocalsChain(frame, ref));
    default: {
        // An argument or captured variable is left unset, and the delete always succeeds.
        RValue unset = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
        (void)WriteVariable(frame, ref, &unset);
        return RValue_MakeBool(true);
    }
    }
}

/// pop of type 8 (delete) and 9 (no value): neither takes a value off the stack. A delete
/// through -9, -11, -12 or -13 pushes its answer; type 9 with -12 declares a local; the rest
/// store an unset value.
uint8_t* PopNoValue(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame, bool targetCode) {
    VariableRef ref;
    uint8_t* const decoded = DecodeVariable(word, operand, sp, &ref, frame, targetCode);
    if (decoded == nullptr) return sp;
    const bool isDelete = VMWord_Type2(word) == VM_TYPE_DELETE;
    // The answer goes where the popped parts lay. That is sound because the reference has its own
    // bits of the target and key and releases them only on return.
    if (isDelete && vm_code::DeleteAnswers(ref.code))
        return VMStack_PushValue(decoded, DeleteVariable(frame, ref));
    // Only the form without a value declares a local; a delete through the same code was answered
    // above.
    if (!isDelete && ref.code == vm_code::kScopeChain) {
        DeclareScopeLocal(frame, ref);
        return decoded;
    }
    RValue unset = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    // What remains is an ordinary store of an unset value, so StoreVariable's refusal of unset
    // values applies here too.
    StoreVariable(frame, ref, &unset);
    return decoded;
}

// The two storing forms differ in stack order. In the int32 form the value lies above the index,
// code, key and target, so it is taken before decoding; in the variable form it lies below them
// and is taken afterwards.
uint8_t* PopVariable(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame, bool targetCode) {
    const uint32_t form = VMWord_Type1(word);
    const uint32_t type = VMWord_Type2(word);
    if (form == VM_TYPE_IMMEDIATE) {
        // The stack shuffle: the top value moves below the L bytes above it.
        const uint32_t size = VM_StackSize(type);
        // Both bytes are signed counts of 4-byte words. With a 4-byte value A on top and a low
        // byte of 2, the 8 bytes B C move up and A goes below them, giving B C A.
        const int32_t span = static_cast<int8_t>(word & 0xFF) * 4;
        const int32_t advance = static_cast<int8_t>((word >> 8) & 0xFF) * 4;
        // A negative span would turn into a huge size in the move, and the shuffled bytes must end
        // no later than the frame's call record. A size of 0 marks a type that has no value to
        // shuffle.
        if (span < 0 || sp + size + span > frame->callRecord || size == 0) {
            VM_Error(frame, "Pop :: Execution Error - Instruction malformed");
            return sp;
        }
        // Must be at least as large as the biggest size VM_StackSize gives.
        uint8_t value[16];
        std::memcpy(value, sp, size);
        // The two ranges overlap when the span is longer than the value, hence memmove.
        std::memmove(sp, sp + size, static_cast<size_t>(span));
        std::memcpy(sp + span, value, size);
        return sp + advance;
    }
    if (form != VM_TYPE_INT32 && form != VM_TYPE_VARIABLE) {
        VM_Error(frame, "Pop :: Execution Error - Instruction malformed");
        return sp;
    }
    // Has to come before a value is taken: these two types have none on the stack, and reading one
    // would consume unrelated bytes.
    if (type == VM_TYPE_DELETE || type == VM_TYPE_UNDEFINED)
        return PopNoValue(word, sp, operand, frame, targetCode);
    RValue value = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    VariableRef ref;
    if (form == VM_TYPE_INT32 && !TakeStoredValue(sp, type, false, &value)) {
        VM_Error(frame, "Pop :: Execution Engine");
        return sp;
    }
    uint8_t* const decoded = DecodeVariable(word, operand, sp, &ref, frame, targetCode);
    if (decoded == nullptr) {
        // In the int32 form the value has already left the stack and would leak without this; in
        // the variable form it is still unset.
        RValue_Free(&value);
        return sp;
    }
    sp = decoded;
    if (form == VM_TYPE_VARIABLE && !TakeStoredValue(sp, type, true, &value)) {
        VM_Error(frame, "Pop :: Execution Engine");
        return sp;
    }
    // Takes the value over, so it is not released again here.
    StoreVariable(frame, ref, &value);
    return sp;
}

} // namespace

VORNAK_VM_HANDLER(Push) {
    switch (VMWord_Type1(word)) {
    case VM_TYPE_DOUBLE:
    case VM_TYPE_INT64:
        // A double travels as its 64 bits, with no conversion; the next case does the same for a
        // float in 32 bits.
        return VMStack_Push(sp, VMStack_Load<int64_t>(operand));
    case VM_TYPE_FLOAT:
    case VM_TYPE_INT32:
    case VM_TYPE_BOOL:
        return VMStack_Push(sp, VMStack_Load<int32_t>(operand));
    case VM_TYPE_IMMEDIATE:
        return VMStack_Push(sp, static_cast<int32_t>(VMWord_Immediate(word)));
    case VM_TYPE_STRING:
        return VMStack_Push(sp, VM_ConstantString(VM_ReadWord(operand)));
    case VM_TYPE_TABLE_STRING:
        return VMStack_Push(sp, ConstantString(VM_SecondStringTable(), VM_ReadWord(operand)));
    case VM_TYPE_VARIABLE:
        // False refuses codes -9 and -10 taken off the stack. Instructions proven to use them run
        // through VM_PushTargetCode instead.
        return PushVariable(word, sp, operand, frame, false);
    default:
        return sp;
    }
}

VORNAK_VM_HANDLER(VM_PushImmediate) {
    return VM_FastPushImmediate(word, sp, operand, frame);
}

namespace {

/// VM_PushLocal for a local that is no number in the slot array.
[[gnu::noinline]] uint8_t* PushLocalValue(int32_t id, uint8_t* sp, VMFrame* frame) {
    RValue value = RValue_MakeEmpty(static_cast<RValueKind>(KIND_UNSET));
    WZObjectBase* locals = frame->locals;
    // The frame's quick slot lookup comes first; the search by id covers locals it does not find.
    const RValue* slot = VM_FrameLocalSlot(frame, id);
    if (slot == nullptr && locals != nullptr && id >= kScriptVariableIdBase)
        slot = WZObjectBase_FindSlotById(locals, id - kScriptVariableIdBase);
    // A missing slot and an unset one give the same error, and an unset value is then pushed if
    // VM_Error returns.
    if (slot == nullptr || RValue_Kind(slot) == KIND_UNSET)
        VM_Error(frame, "local variable %s(%d, %d) not set before reading it.",
                 NameOf(frame, vm_code::kLocal, id), id, static_cast<int32_t>(0x80000000u));
    else
        RValue_Copy(&value, slot);
    return VMStack_PushValue(sp, value);
}

} // namespace

VORNAK_VM_HANDLER(VM_PushLocal) {
    // Null means the short path did not apply. The slow path starts from the same stack pointer,
    // so a fast form must leave the stack unchanged when it gives up.
    if (uint8_t* const pushed = VM_FastPushLocal(word, sp, operand, frame)) [[likely]]
        return pushed;
    return PushLocalValue(static_cast<int32_t>(VM_ReadWord(operand) & vm_var::kIdMask), sp, frame);
}

VORNAK_VM_HANDLER(VM_PushArgumentFast) {
    if (uint8_t* const pushed = VM_FastPushArgument(word, sp, operand, frame)) [[likely]]
        return pushed;
    return Push(word, sp, operand, frame);
}

VORNAK_VM_HANDLER(VM_PushLocalElement) {
    if (uint8_t* const pushed = VM_FastPushLocalElement(word, sp, operand, frame)) [[likely]]
        return pushed;
    return Push(word, sp, operand, frame);
}

VORNAK_VM_HANDLER(VM_PushGlobal) {
    (void)word;
    // Only the id bits are used: this handler pops neither an index nor an instance code.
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
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    if (id >= Variable_BuiltIn_Count()) {
        VM_Error(frame, "DoPushBuiltin :: variable index is out of range %d max is %d", id,
                 Variable_BuiltIn_Count());
        // An undefined value is pushed for a bad id as well, so the stack depth does not depend on
        // the error.
        return VMStack_PushValue(sp, value);
    }
    (void)Variable_GetOnInstance(nullptr, id, kNoArrayIndex, &value);
    return VMStack_PushValue(sp, value);
}

VORNAK_VM_HANDLER(Pop) {
    return PopVariable(word, sp, operand, frame, false);
}

VORNAK_VM_HANDLER(VM_PushTargetCode) {
    // The quick property read changes nothing when it answers null, so the general read can still
    // decode the code, key and target.
    if (uint8_t* const pushed = VM_FastPushProperty(word, sp, operand, frame)) return pushed;
    return PushVariable(word, sp, operand, frame, true);
}

VORNAK_VM_HANDLER(VM_PopTargetCode) {
    // True tells the decoder that target codes on the stack are proven, so the values below them
    // may be popped.
    return PopVariable(word, sp, operand, frame, true);
}

VORNAK_VM_HANDLER(VM_PopLocalFast) {
    (void)word;
    const uint32_t bits = VM_ReadWord(operand);
    int32_t index = kNoArrayIndex;
    if ((bits & vm_var::kNoIndex) == 0) {
        index = VMStack_Load<int32_t>(sp);
        sp += 4;
    }
    // A code on the stack is stepped over unread, since this handler stores to a local whatever
    // the code says.
    if ((bits & vm_var::kCodeInWord) == 0) sp += 4;
    RValue value = VMStack_Load<RValue>(sp);
    const int32_t slot = static_cast<int32_t>(bits & vm_var::kIdMask) - kScriptVariableIdBase;
    if (frame->locals == nullptr || slot < 0) {
        VM_Error(frame, "Pop :: Execution Error - Variable set failed %s - read only variable?",
                 NameOf(frame, vm_code::kLocal, slot + kScriptVariableIdBase));
    } else if (RValue* into = VM_FrameLocalSlot(frame, slot + kScriptVariableIdBase);
               index == kNoArrayIndex && into != nullptr && RValue_Kind(into) != KIND_ARRAY) {
        // The common case moves the value without a copy.
        RValue_Free(into);
        *into = value;
        // Returns past the release below: the slot now holds these bits, and releasing them would
        // free what the local refers to.
        return sp + sizeof(RValue);
    } else {
        // An indexed store, an array in the slot or a slot the quick lookup missed goes through
        // the general assignment, after which the popped value is released.
        RValue_SetIndexed(WZObjectBase_SlotPtr(frame->locals, slot), &value, index);
    }
    RValue_Free(&value);
    return sp + sizeof(RValue);
}

} // namespace vornak
