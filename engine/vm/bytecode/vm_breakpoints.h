#pragma once

#include <cstdint>

/// The debugger's breakpoint table: instruction words patched with a break word while armed.
/// Main thread only.
namespace vornak {

struct DebugBreakpoint {
    uint32_t savedWord = 0;
    uint8_t* address = nullptr; ///< the patched instruction word; null while the slot is free
    int32_t conditionLength = 0;
    const uint8_t* condition = nullptr; ///< the debugger's compiled condition
};

inline constexpr int32_t kVMBreakpointSlots = 256;
inline constexpr uint32_t kVMArmedBreakWord = 0xFFFF0000;

/// Marks every slot free.
void VM_ClearBreakpoints();
/// Records a breakpoint at `address` in the first free slot of the first 255, unless one is
/// there already; nothing when every slot is taken.
void VM_SetBreakpoint(uint8_t* address, int32_t conditionLength, const uint8_t* condition);
/// The slot holding `address` among the first 255, or null.
DebugBreakpoint* VM_FindBreakpoint(const uint8_t* address);
/// Frees the slot holding `address`, putting its word back first when armed.
void VM_ClearBreakpoint(uint8_t* address);
/// Writes the break word over every used slot's instruction, unless breakpoints are lifted.
void VM_ArmBreakpoints();
/// Puts the saved words back and marks the breakpoints lifted until the next VM_ResumeBreakpoints.
void VM_LiftBreakpoints();
/// Ends the lifted state and arms again.
void VM_ResumeBreakpoints();
/// Whether the breakpoints are lifted (the game is halted, or a debugger's code block runs).
bool VM_BreakpointsLifted();

} // namespace vornak
