#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// Stack shapes for the stack check: the sequence of slot kinds on the interpreter stack above a
/// frame's entry, kept as shared cons lists so that each instruction's shape costs one node per
/// slot it pushes.
namespace vornak {

enum class VMSlot : uint8_t { Int32, Bool, Float, Double, Int64, String, Value, With };

/// What a handler may read a slot as: kinds of one layout are read as each other, never a
/// number as a reference or a value record as anything smaller.
enum class VMSlotLayout : uint8_t { Word, Long, StringRef, Value, With };

VMSlotLayout VMSlot_Layout(VMSlot slot);
/// Bytes the slot takes on the stack.
uint32_t VMSlot_Size(VMSlot slot);
/// "int32", "string", "with record"...
const char* VMSlot_Name(VMSlot slot);
/// The slot an operand type leaves on the stack; false for types that take no stack space.
bool VMSlot_OfType(uint32_t type, VMSlot* slot);

/// A shape is the index of its top node, or kVMEmptyShape.
inline constexpr int32_t kVMEmptyShape = -1;

class VMShapes {
  public:
    int32_t Push(int32_t shape, VMSlot slot);
    /// Pushes an int32 whose value the code gives (an instance code, say), or a value holding
    /// that number (`slot` Value).
    int32_t PushConstant(int32_t shape, int32_t value, VMSlot slot = VMSlot::Int32);
    /// Whether the top slot's value is known, and the value.
    bool Constant(int32_t shape, int32_t* value) const;
    /// The shape with every known value forgotten: where paths join, values may differ.
    int32_t Forget(int32_t shape);
    bool IsEmpty(int32_t shape) const { return shape == kVMEmptyShape; }
    VMSlot Top(int32_t shape) const { return m_nodes[static_cast<size_t>(shape)].slot; }
    int32_t Below(int32_t shape) const { return m_nodes[static_cast<size_t>(shape)].below; }
    /// Bytes of all slots of the shape.
    int32_t Bytes(int32_t shape) const {
        return shape == kVMEmptyShape ? 0 : m_nodes[static_cast<size_t>(shape)].bytes;
    }
    /// Whether both shapes hold slots of the same layouts in the same order.
    bool SameLayout(int32_t a, int32_t b) const;

  private:
    struct Node {
        VMSlot slot;
        bool known;
        int32_t constant;
        int32_t below;
        int32_t bytes;
    };
    std::vector<Node> m_nodes;
};

} // namespace vornak
