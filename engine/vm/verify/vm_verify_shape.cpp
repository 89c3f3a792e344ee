/*
 * Stores stack shapes as nodes in one growing vector, each naming the node below it, so shapes
 * with a common lower part share it. Nodes are only appended and keep their content once handed
 * out, so a shape index stays good while others are built on it. Slot kinds map to layouts, and
 * sizes and comparisons go by layout.
 */
#include "engine/vm/verify/vm_verify_shape.h"

#include "engine/vm/bytecode/vm_instruction.h"

namespace vornak {

VMSlotLayout VMSlot_Layout(VMSlot slot) {
    switch (slot) {
    case VMSlot::Int32:
    case VMSlot::Bool:
    case VMSlot::Float:
        return VMSlotLayout::Word;
    case VMSlot::Double:
    case VMSlot::Int64:
        return VMSlotLayout::Long;
    case VMSlot::String:
        return VMSlotLayout::StringRef;
    case VMSlot::Value:
        return VMSlotLayout::Value;
    case VMSlot::With:
        break;
    }
    return VMSlotLayout::With;
}

// String and with slots follow the pointer size: 8 and 32 bytes where pointers take 8.
uint32_t VMSlot_Size(VMSlot slot) {
    switch (VMSlot_Layout(slot)) {
    case VMSlotLayout::Word:
        return 4;
    case VMSlotLayout::Long:
        return 8;
    case VMSlotLayout::StringRef:
        return sizeof(void*);
    case VMSlotLayout::Value:
        return 16;
    case VMSlotLayout::With:
        break;
    }
    return 4 * sizeof(void*); // the list, the position, the saved self and other
}

const char* VMSlot_Name(VMSlot slot) {
    // Indexed by the enumerator, so the order has to be that of VMSlot.
    static constexpr const char* kNames[] = {"int32", "bool",   "float", "double",
                                             "int64", "string", "value", "with record"};
    return kNames[static_cast<size_t>(slot)];
}

bool VMSlot_OfType(uint32_t type, VMSlot* slot) {
    switch (type) {
    case VM_TYPE_DOUBLE:
        *slot = VMSlot::Double;
        return true;
    case VM_TYPE_FLOAT:
        *slot = VMSlot::Float;
        return true;
    case VM_TYPE_INT32:
    case VM_TYPE_IMMEDIATE:
        *slot = VMSlot::Int32;
        return true;
    case VM_TYPE_INT64:
        *slot = VMSlot::Int64;
        return true;
    case VM_TYPE_BOOL:
        *slot = VMSlot::Bool;
        return true;
    case VM_TYPE_VARIABLE:
        *slot = VMSlot::Value;
        return true;
    case VM_TYPE_STRING:
    case VM_TYPE_TABLE_STRING:
        *slot = VMSlot::String;
        return true;
    default:
        return false;
    }
}

// The node keeps the running total: a double on a shape of 4 bytes stores 12, which spares Bytes a
// walk.
int32_t VMShapes::Push(int32_t shape, VMSlot slot) {
    m_nodes.push_back({slot, false, 0, shape, Bytes(shape) + static_cast<int32_t>(VMSlot_Size(slot))});
    return static_cast<int32_t>(m_nodes.size() - 1);
}

int32_t VMShapes::PushConstant(int32_t shape, int32_t value, VMSlot slot) {
    const int32_t top = Push(shape, slot);
    m_nodes.back().known = true;
    m_nodes.back().constant = value;
    return top;
}

bool VMShapes::Constant(int32_t shape, int32_t* value) const {
    if (IsEmpty(shape) || !m_nodes[static_cast<size_t>(shape)].known) return false;
    *value = m_nodes[static_cast<size_t>(shape)].constant;
    return true;
}

// Recurses to the bottom and copies only from the lowest known slot upwards. With a value at the
// bottom, a known int32 on it and a double on top, the value's node is shared and the other two
// are new.
int32_t VMShapes::Forget(int32_t shape) {
    if (IsEmpty(shape)) return shape;
    const int32_t below = Forget(Below(shape));
    // Read after the recursive call, whose pushes may move the vector's storage.
    const Node node = m_nodes[static_cast<size_t>(shape)];
    if (below == node.below && !node.known) return shape;
    return Push(below, node.slot);
}

// Equal indices end the walk early, since a shared lower part needs no comparing. Two int32 slots
// against one double pass the byte test (8 each) but fail on layout.
bool VMShapes::SameLayout(int32_t a, int32_t b) const {
    while (a != b) {
        if (IsEmpty(a) || IsEmpty(b) || Bytes(a) != Bytes(b)) return false;
        if (VMSlot_Layout(Top(a)) != VMSlot_Layout(Top(b))) return false;
        a = Below(a);
        b = Below(b);
    }
    return true;
}

} // namespace vornak
