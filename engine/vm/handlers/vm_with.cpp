#include <algorithm>
#include <vector>

#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/stack/vm_release.h"
#include "engine/vm/stack/vm_stack.h"
#include "engine/vm/vm_execute.h"
#include "engine/world/instances/target_walk.h"

namespace vornak {
namespace {

/// What pushenv leaves on the stack for popenv: the instances still to visit (taken from the
/// end of the list, which starts with a null entry) and the self and other to restore.
struct VMWithRecord {
    CInstance** list;
    CInstance** position;
    CInstance* savedSelf;
    CInstance* savedOther;
};

/// An object's instances gathered for a with statement: its instance list, then the instances
/// of exactly that object waiting in the room's two pending lists that were not gathered yet
/// (an instance can wait in both lists, or be listed and waiting).
void GatherObject(int32_t objectIndex, std::vector<CInstance*>& gathered) {
    Target_WalkObject(
        objectIndex, true,
        [&](CInstance* instance) {
            return instance->GetObjectIndex() == objectIndex &&
                   std::find(gathered.begin(), gathered.end(), instance) == gathered.end();
        },
        [&](CInstance* instance) {
            if (Instance_IsActive(instance)) gathered.push_back(instance);
            return true;
        });
}

/// The instances a with statement visits, in visiting order: two in gathering order, three or
/// more last-gathered first.
std::vector<CInstance*> Gather(VMFrame* frame, int32_t target) {
    std::vector<CInstance*> gathered;
    if (target >= 0 && target < kFirstInstanceId) {
        GatherObject(target, gathered);
    } else {
        Target_ForEachActive(frame->self, frame->other, target == vm_code::kBuiltin ? vm_code::kSelf : target,
                             [&](CInstance* instance) { gathered.push_back(instance); });
    }
    if (gathered.size() >= 3) std::reverse(gathered.begin(), gathered.end());
    return gathered;
}

} // namespace

VORNAK_VM_HANDLER(VM_PushEnv) {
    (void)operand;
    if ((word & 0x00800000) != 0) {
        VMStack_FreeValue(sp);
        VM_Error(frame, "FOo");
        return sp + sizeof(RValue);
    }
    const int32_t target = VMStack_Load<int32_t>(sp);
    sp += 4;
    if (target == vm_code::kLocal || target == vm_code::kGlobal) {
        VM_Error(frame, target == vm_code::kLocal ? "Cannot use local in with statement"
                                                  : "Cannot use global in with statement");
        return sp;
    }
    const std::vector<CInstance*> visit = Gather(frame, target);
    // Differs from the script: only branches count there, so code going round through a with
    // statement's own jumps alone (a skip that leads back onto an earlier popenv) would never
    // let the window handle its messages; both jumps count as a branch does. The skip is taken
    // before the record is made: a fatal error while pumping finds the stack as the instruction
    // did, and a frame the pump stopped releases the record with the rest.
    if (visit.empty()) VM_JumpTo(frame, frame->currentOffset + VMWord_BranchDistance(word));
    VMWithRecord record{new CInstance*[visit.size() + 1], nullptr, frame->self, frame->other};
    record.list[0] = nullptr;
    for (size_t i = 1; i < visit.size(); ++i)
        record.list[visit.size() - i] = visit[i];
    record.position = record.list + (visit.empty() ? 1 : visit.size());
    if (!visit.empty()) {
        frame->other = frame->self;
        frame->self = visit.front();
    }
    return VMStack_Push(sp, record);
}

VORNAK_VM_HANDLER(VM_PopEnv) {
    (void)operand;
    if (sp + sizeof(VMWithRecord) > frame->callRecord) {
        VM_Error(frame, "popenv without a with statement");
        return sp;
    }
    VMWithRecord record = VMStack_Load<VMWithRecord>(sp);
    const bool leaving = ((word >> 16) & 0xFF) == 0xF0;
    if (!leaving && record.position > record.list + 1) {
        frame->self = *--record.position;
        VMStack_Store(sp, record);
        VM_JumpTo(frame, frame->currentOffset + VMWord_BranchDistance(word));
        return sp;
    }
    delete[] record.list;
    frame->self = record.savedSelf;
    frame->other = record.savedOther;
    return sp + sizeof(VMWithRecord);
}

void VM_ReleaseWithRecord(uint8_t* at) {
    delete[] VMStack_Load<VMWithRecord>(at).list;
}

} // namespace vornak
