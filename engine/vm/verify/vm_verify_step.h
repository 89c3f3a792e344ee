#pragma once

#include <cstdint>
#include <string>

#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/verify/vm_verify_shape.h"

/// One instruction of the stack check: its pops and pushes as its handler makes them, and where
/// control goes next.
namespace vornak {

/// Where control goes after an instruction.
enum class VMFlow : uint8_t {
    Next,  ///< the next instruction only
    Jump,  ///< the branch target only
    Both,  ///< the next instruction or the branch target
    Stops, ///< nowhere in this code: a return, an exit or a run-time error that stops the frame
};

/// The slot a typed arithmetic instruction (mode 0, neither operand a value) leaves; false when
/// its operand types always stop the frame with a run-time error.
bool VM_ArithmeticResultSlot(uint8_t opcode, uint32_t topType, uint32_t lowType, VMSlot* slot);

class VMStepCheck {
  public:
    VMStepCheck(VMShapes& shapes, int32_t shape) : m_shapes(shapes), m_shape(shape), m_jumpShape(shape) {}

    /// Applies the instruction `word` (its extra operand at `operand`) to the shape.
    VMFlow Apply(uint32_t word, const uint8_t* operand);

    /// The shape the next instruction starts with.
    int32_t Shape() const { return m_shape; }
    /// The shape the branch target starts with.
    int32_t JumpShape() const { return m_jumpShape; }
    /// Whether the instruction pops an instance code that the code proves names a target value
    /// (-9 or -10), and so the values below it; its handler must be the one that reads them.
    bool PopsTargetCode() const { return m_targetCode; }
    /// Whether the instruction enters a try block, whose handlers (`block`, offsets -1 when
    /// absent) resume with `ResumeShape` plus the thrown value.
    bool EntersTry(VMTryBlock* block) const {
        *block = m_tryBlock;
        return m_entersTry;
    }
    int32_t ResumeShape() const { return m_resumeShape; }
    /// Why the instruction cannot run on the shape; empty when it can.
    const std::string& Fault() const { return m_fault; }

  private:
    bool Pop(VMSlot want);
    bool PopType(uint32_t type);
    /// Pop that also answers the slot's own kind.
    bool Take(VMSlot want, VMSlot* taken);
    bool Push(VMSlot slot);
    bool PushType(uint32_t type);
    bool PushConstantInt(int32_t value);
    bool Refuse(const std::string& why);

    VMFlow PushConstant(uint32_t word, const uint8_t* operand);
    VMFlow PopVariable(uint32_t word, const uint8_t* operand);
    /// pop of type 8 (delete) and 9, which take no value off the stack.
    VMFlow PopNoValue(uint32_t word, const uint8_t* operand);
    bool PopVariableParts(uint32_t word, const uint8_t* operand, int32_t* knownCode = nullptr);
    VMFlow Shuffle(uint32_t word);
    VMFlow Dup(uint32_t word);
    VMFlow Swap(uint32_t word);
    VMFlow Conv(uint32_t word);
    VMFlow Binary(uint32_t word);
    VMFlow Unary(uint32_t word);
    VMFlow Call(uint32_t word, const uint8_t* operand);
    /// A call of the try hook: its two arguments must be constants.
    void TryHook();
    VMFlow PushEnv(uint32_t word);
    VMFlow PopEnv(uint32_t word);
    /// Moves the top `moved` bytes of slots below the `over` bytes of slots under them.
    bool Rotate(uint32_t moved, uint32_t over);
    /// Pops whole slots making exactly `bytes` into `taken` (top first).
    bool PopBytes(uint32_t bytes, VMSlot* taken, uint32_t capacity, uint32_t* count);

    VMShapes& m_shapes;
    int32_t m_shape;
    int32_t m_jumpShape;
    std::string m_fault;
    bool m_targetCode = false;
    bool m_entersTry = false;
    VMTryBlock m_tryBlock{};
    int32_t m_resumeShape = kVMEmptyShape;
};

} // namespace vornak
