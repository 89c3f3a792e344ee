/*
 * Checks bytecode before it runs by following each reachable path and tracking the layout of the
 * stack. Run takes offsets from a worklist, Check applies one instruction to its entry shape
 * through VMStepCheck, and Reach passes the resulting shape to the successors. The first fault
 * stops the run and comes back as text; an empty string means the code passed. Along the way it
 * records which instructions pop a target code and how large the stack gets.
 */
#include "engine/vm/vm_verify.h"

#include <algorithm>
#include <cstdio>

#include "engine/vm/vm_instruction.h"
#include "engine/vm/vm_verify_shape.h"
#include "engine/vm/vm_verify_step.h"

namespace vornak {
namespace {

// Must differ from every shape number, kVMEmptyShape included, because Reach takes it to mean that
// no path has arrived yet.
constexpr int32_t kUnreached = -2;

/// A worklist over instructions: each is checked once, with the shape the first path to reach
/// it brings; every later path must bring a shape of the same layouts.
class StackVerifier {
  public:
    // Tables have one entry per 4-byte word, so offset 12 uses entry 3. The buffer and
    // `targetCodes` are held by reference and must outlive the verifier.
    StackVerifier(const VMBuffer& buffer, std::vector<bool>& targetCodes)
        : m_buffer(buffer), m_entry(static_cast<size_t>(buffer.size / 4) + 1, kUnreached),
          m_joins(m_entry.size(), false), m_targetCodes(targetCodes) {}

    /// Has the check keep the shapes of the instruction at `offset` in `found`.
    void Watch(int32_t offset, VMStackShapeAt* found) {
        m_watch = offset;
        m_found = found;
    }
    bool Watched() const { return m_watched; }
    int32_t StackBytes() const { return m_stackBytes; }

    std::string Run() {
        if (m_buffer.size == 0) return {};
        // Joins have to be known before the first step: Reach decides on a target's first arrival
        // whether to forget constants, and the target is not checked again.
        MarkJoins();
        m_entry[0] = kVMEmptyShape;
        m_work.push_back(0);
        while (m_fault.empty() && !m_work.empty()) {
            const int32_t offset = m_work.back();
            m_work.pop_back();
            Check(offset);
        }
        return m_fault;
    }

  private:
    /// Branch targets: constants known on one path may differ on another.
    void MarkJoins() {
        for (int32_t offset = 0; offset < m_buffer.size;) {
            const uint32_t word = VM_ReadWord(m_buffer.code + offset);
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
        const VMFlow flow = step.Apply(word, m_buffer.code + offset + 4);
        if (!step.Fault().empty()) {
            m_fault = VM_CodeFault(offset, step.Fault().c_str(), word);
            return;
        }
        // Set only once the step has passed, so a faulting instruction leaves its flag false.
        m_targetCodes[static_cast<size_t>(offset / 4)] = step.PopsTargetCode();
        // The maximum covers the shapes before and after each checked instruction, on both the
        // straight and the jump path.
        m_stackBytes = std::max({m_stackBytes, m_shapes.Bytes(m_entry[static_cast<size_t>(offset / 4)]),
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
    }

    void Reach(int32_t from, int32_t target, int32_t shape, uint32_t word) {
        // The code's end takes any stack: the run ends there.
        if (!m_fault.empty() || target >= m_buffer.size) return;
        int32_t& entry = m_entry[static_cast<size_t>(target / 4)];
        if (entry == kUnreached) {
            // Forgetting constants at a join keeps the check valid for later paths, which must
            // match in layout but may bring other values.
            entry = m_joins[static_cast<size_t>(target / 4)] ? m_shapes.Forget(shape) : shape;
            m_work.push_back(target);
        } else if (!m_shapes.SameLayout(entry, shape)) {
            const std::string what = "join mismatch: the stack differs from the one at offset " +
                                     std::to_string(target) + " where paths join";
            m_fault = VM_CodeFault(from, what.c_str(), word);
        }
    }

    void Slots(int32_t shape, std::vector<VMSlot>* slots) const {
        slots->clear();
        // Lists the slots from the top of the stack downwards.
        for (; !m_shapes.IsEmpty(shape); shape = m_shapes.Below(shape))
            slots->push_back(m_shapes.Top(shape));
    }

    const VMBuffer& m_buffer;
    int32_t m_watch = -1;
    VMStackShapeAt* m_found = nullptr;
    bool m_watched = false;
    int32_t m_stackBytes = 0;
    VMShapes m_shapes;
    // Must stay declared before m_joins, whose initialiser takes its size.
    std::vector<int32_t> m_entry;
    std::vector<bool> m_joins;
    std::vector<bool>& m_targetCodes;
    std::vector<int32_t> m_work;
    std::string m_fault;
};

} // namespace

// The text is cut to 255 characters. Offset 12 with value 0x1f ends up as "offset 12: ...
// (0x0000001f)".
std::string VM_CodeFault(int32_t offset, const char* what, uint32_t value) {
    char text[256];
    std::snprintf(text, sizeof text, "offset %d: %s (0x%08x)", offset, what, value);
    return text;
}

// On a fault, `targetCodes` and `stackBytes` cover only the instructions checked up to then.
std::string VM_VerifyStack(const VMBuffer& buffer, std::vector<bool>* targetCodes, int32_t* stackBytes) {
    targetCodes->assign(static_cast<size_t>(buffer.size / 4) + 1, false);
    StackVerifier verifier(buffer, *targetCodes);
    std::string fault = verifier.Run();
    *stackBytes = verifier.StackBytes();
    return fault;
}

// False when the code has a fault or no path reaches `offset`. `shape` may already be filled when
// a later fault makes the answer false.
bool VM_StackShapeAt(const VMBuffer& buffer, int32_t offset, VMStackShapeAt* shape) {
    std::vector<bool> targetCodes(static_cast<size_t>(buffer.size / 4) + 1, false);
    StackVerifier verifier(buffer, targetCodes);
    verifier.Watch(offset, shape);
    return verifier.Run().empty() && verifier.Watched();
}

} // namespace vornak
