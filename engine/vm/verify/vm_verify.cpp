/*
 * Walks the code's paths and proves which slots each instruction finds on the stack. The walk
 * starts at offset 0 with the empty shape: Check applies one instruction to the shape stored for
 * it, and Reach hands the result to the successors, storing it on the first arrival and comparing
 * layouts on later ones. The first fault text ends the walk and is the result, so an empty string
 * means proven. The try hook is shared state and must be set before code that enters try blocks is
 * verified.
 */
#include "engine/vm/verify/vm_verify.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/builtins/function_table.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/verify/vm_verify_shape.h"
#include "engine/vm/verify/vm_verify_step.h"

namespace vornak {
namespace {

// Has to differ from kVMEmptyShape (-1), which is a valid entry shape, and from node indices,
// which start at 0.
constexpr int32_t kUnreached = -2;

BuiltinFn g_tryHook = nullptr;

/// A worklist over instructions: each is checked once, with the shape the first path to reach
/// it brings; every later path must bring a shape of the same layouts. A try block's handlers
/// are paths of their own, from the block's start with the thrown value pushed.
class StackVerifier {
  public:
    // One entry per code word and one for the code's end: 12 bytes of code give 4.
    StackVerifier(const VMBuffer& buffer, VMVerified& verified)
        : m_buffer(buffer), m_entry(static_cast<size_t>(buffer.size / 4) + 1, kUnreached),
          m_joins(m_entry.size(), false), m_starts(m_entry.size(), false), m_verified(verified) {}

    /// Has the check keep the shapes of the instruction at `offset` in `found`.
    void Watch(int32_t offset, VMStackShapeAt* found) {
        m_watch = offset;
        m_found = found;
    }
    bool Watched() const { return m_watched; }

    std::string Run() {
        if (m_buffer.size == 0) return {};
        MarkJoins();
        // Each repeat follows a new mark in m_joins, and marks outlive a pass, so the walks come
        // to an end.
        while (Pass()) {
        }
        return m_fault;
    }

  private:
    /// One walk over the code; true when a handler turned out to join paths that the walk had
    /// taken with known constants, so that it must be walked again.
    bool Pass() {
        m_verified = VMVerified{};
        m_verified.targetCodes.assign(m_entry.size(), false);
        // A new VMShapes makes the old shape indices meaningless, so m_entry has to be cleared
        // along with it.
        m_shapes = VMShapes();
        std::fill(m_entry.begin(), m_entry.end(), kUnreached);
        m_work.assign(1, 0);
        m_watched = false;
        m_again = false;
        m_entry[0] = kVMEmptyShape;
        while (m_fault.empty() && !m_work.empty() && !m_again) {
            const int32_t offset = m_work.back();
            m_work.pop_back();
            Check(offset);
        }
        return m_again && m_fault.empty();
    }

    /// Branch targets: constants known on one path may differ on another.
    void MarkJoins() {
        // Steps by instruction length, so an operand word stays unmarked in m_starts. A branch at
        // offset 8 with distance 12 marks word 5 (offset 20) as a join.
        for (int32_t offset = 0; offset < m_buffer.size;) {
            const uint32_t word = VM_ReadWord(m_buffer.code + offset);
            m_starts[static_cast<size_t>(offset / 4)] = true;
            if (VM_Layout(VMWord_Opcode(word)) == VMWordLayout::Branch) {
                const int32_t target = offset + VMWord_BranchDistance(word);
                if (target >= 0 && target < m_buffer.size) m_joins[static_cast<size_t>(target / 4)] = true;
            }
            offset += static_cast<int32_t>(VM_InstructionLength(word));
        }
    }

    void Check(int32_t offset) {
        const uint32_t word = VM_ReadWord(m_buffer.code + offset);
        VMStepCheck step(m_shapes, m_entry[static_cast<size_t>(offset / 4)]);
        // Without an operand this pointer names the following instruction, so the step reads
        // through it only after asking VMWord_HasOperand.
        const VMFlow flow = step.Apply(word, m_buffer.code + offset + 4);
        if (!step.Fault().empty()) {
            m_fault = VM_CodeFault(offset, step.Fault().c_str(), word);
            return;
        }
        m_verified.targetCodes[static_cast<size_t>(offset / 4)] = step.PopsTargetCode();
        m_verified.stackBytes =
            std::max({m_verified.stackBytes, m_shapes.Bytes(m_entry[static_cast<size_t>(offset / 4)]),
                      m_shapes.Bytes(step.Shape()), m_shapes.Bytes(step.JumpShape())});
        if (offset == m_watch) {
            Slots(m_entry[static_cast<size_t>(offset / 4)], &m_found->before);
            Slots(step.Shape(), &m_found->after);
            m_watched = true;
        }
        if (flow == VMFlow::Next || flow == VMFlow::Both)
            Reach(offset, offset + static_cast<int32_t>(VM_InstructionLength(word)), step.Shape(), word);
        if (flow == VMFlow::Jump || flow == VMFlow::Both)
            Reach(offset, offset + VMWord_BranchDistance(word), step.JumpShape(), word);
        VMTryBlock block;
        if (step.EntersTry(&block)) {
            block.hookOffset = offset;
            m_verified.tryBlocks.push_back(block);
            // A handler starts from the stack the hook call leaves once its arguments are popped,
            // with the thrown value where the call's result would lie.
            const int32_t resume = m_shapes.Push(step.ResumeShape(), VMSlot::Value);
            for (const int32_t handler : {block.catchOffset, block.finallyOffset})
                if (handler != -1) ReachHandler(offset, handler, resume, word);
        }
    }

    void ReachHandler(int32_t from, int32_t target, int32_t shape, uint32_t word) {
        // These offsets come from constants on the stack, not from branch words, so range,
        // alignment and instruction start are tested here; offset 6 is refused.
        if (target < 0 || target >= m_buffer.size || target % 4 != 0 ||
            !m_starts[static_cast<size_t>(target / 4)]) {
            const std::string what =
                "try handler offset " + std::to_string(target) + " is no instruction start";
            m_fault = VM_CodeFault(from, what.c_str(), word);
            return;
        }
        if (!m_joins[static_cast<size_t>(target / 4)]) {
            m_joins[static_cast<size_t>(target / 4)] = true;
            m_again = m_entry[static_cast<size_t>(target / 4)] != kUnreached;
            if (m_again) return;
        }
        Reach(from, target, shape, word);
    }

    void Reach(int32_t from, int32_t target, int32_t shape, uint32_t word) {
        // The code's end takes any stack: the run ends there.
        if (!m_fault.empty() || target >= m_buffer.size) return;
        int32_t& entry = m_entry[static_cast<size_t>(target / 4)];
        if (entry == kUnreached) {
            // Where paths may join, the first path's constants are dropped, so that nothing is
            // proven from a number another path may not bring.
            entry = m_joins[static_cast<size_t>(target / 4)] ? m_shapes.Forget(shape) : shape;
            // Only the first arrival queues the target. A later one is just compared: int32 first
            // and bool second pass as one layout, and the entry keeps the first path's kinds.
            m_work.push_back(target);
        } else if (!m_shapes.SameLayout(entry, shape)) {
            const std::string what = "join mismatch: the stack differs from the one at offset " +
                                     std::to_string(target) + " where paths join";
            m_fault = VM_CodeFault(from, what.c_str(), word);
        }
    }

    void Slots(int32_t shape, std::vector<VMSlot>* slots) const {
        slots->clear();
        for (; !m_shapes.IsEmpty(shape); shape = m_shapes.Below(shape))
            slots->push_back(m_shapes.Top(shape));
    }

    const VMBuffer& m_buffer;
    int32_t m_watch = -1;
    VMStackShapeAt* m_found = nullptr;
    bool m_watched = false;
    bool m_again = false;
    VMShapes m_shapes;
    std::vector<int32_t> m_entry;
    std::vector<bool> m_joins;
    std::vector<bool> m_starts;
    VMVerified& m_verified;
    std::vector<int32_t> m_work;
    std::string m_fault;
};

} // namespace

std::string VM_CodeFault(int32_t offset, const char* what, uint32_t value) {
    char text[256];
    std::snprintf(text, sizeof text, "offset %d: %s (0x%08x)", offset, what, value);
    return text;
}

std::string VM_VerifyStack(const VMBuffer& buffer, VMVerified* verified) {
    *verified = VMVerified{};
    // Run returns at once for empty code, so the one entry for the code's end has to be made here.
    verified->targetCodes.assign(static_cast<size_t>(buffer.size / 4) + 1, false);
    return StackVerifier(buffer, *verified).Run();
}

void VM_SetTryHookFunction(BuiltinFn function) {
    g_tryHook = function;
}

// Compares functions, not indices. While no hook is set the answer is false, even for a record
// whose function is null.
bool VM_IsTryHook(uint32_t index) {
    const BuiltinFunction* record = Function_Record(static_cast<int32_t>(index));
    return g_tryHook != nullptr && record != nullptr && record->function == g_tryHook;
}

// Also false when the check finds a fault; `shape` is to be read only after true.
bool VM_StackShapeAt(const VMBuffer& buffer, int32_t offset, VMStackShapeAt* shape) {
    VMVerified verified;
    StackVerifier verifier(buffer, verified);
    verifier.Watch(offset, shape);
    return verifier.Run().empty() && verifier.Watched();
}

} // namespace vornak
