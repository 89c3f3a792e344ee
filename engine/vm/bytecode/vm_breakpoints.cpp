/*
 * Keeps a fixed table of patched instruction words and swaps them between their saved value and
 * the break word. Two flags carry the state and are never both set: arming does nothing while
 * lifted, and lifting disarms. Setting a breakpoint only fills a slot; the break word goes in with
 * the next arming.
 */
#include "engine/vm/bytecode/vm_breakpoints.h"

#include <array>
#include <cstring>

#include "engine/vm/bytecode/vm_instruction.h"

namespace vornak {
namespace {

std::array<DebugBreakpoint, kVMBreakpointSlots> g_breakpoints;
bool g_lifted = false;
bool g_armed = false;

void WriteWord(uint8_t* at, uint32_t word) {
    std::memcpy(at, &word, 4);
}

} // namespace

void VM_ClearBreakpoints() {
    // Has to come before the slots are wiped, since the saved words live only there. It also sets
    // the lifted flag, which is reset below.
    VM_LiftBreakpoints();
    g_breakpoints.fill(DebugBreakpoint{});
    g_lifted = false;
}

void VM_SetBreakpoint(uint8_t* address, int32_t conditionLength, const uint8_t* condition) {
    // Besides avoiding duplicates, this keeps an armed break word from being saved as the
    // instruction's original word.
    if (VM_FindBreakpoint(address) != nullptr) return;
    for (int32_t i = 0; i < kVMBreakpointSlots - 1; ++i) {
        DebugBreakpoint& slot = g_breakpoints[static_cast<size_t>(i)];
        if (slot.address != nullptr) continue;
        slot = DebugBreakpoint{VM_ReadWord(address), address, conditionLength, condition};
        return;
    }
}

DebugBreakpoint* VM_FindBreakpoint(const uint8_t* address) {
    for (int32_t i = 0; i < kVMBreakpointSlots - 1; ++i)
        if (g_breakpoints[static_cast<size_t>(i)].address == address)
            return &g_breakpoints[static_cast<size_t>(i)];
    return nullptr;
}

void VM_ClearBreakpoint(uint8_t* address) {
    for (DebugBreakpoint& slot : g_breakpoints) {
        if (slot.address != address) continue;
        if (g_armed) WriteWord(slot.address, slot.savedWord);
        slot = DebugBreakpoint{};
    }
}

void VM_ArmBreakpoints() {
    if (g_lifted) return;
    for (const DebugBreakpoint& slot : g_breakpoints)
        if (slot.address != nullptr) WriteWord(slot.address, kVMArmedBreakWord);
    g_armed = true;
}

void VM_LiftBreakpoints() {
    if (g_armed)
        for (const DebugBreakpoint& slot : g_breakpoints)
            if (slot.address != nullptr) WriteWord(slot.address, slot.savedWord);
    g_armed = false;
    g_lifted = true;
}

void VM_ResumeBreakpoints() {
    g_lifted = false;
    VM_ArmBreakpoints();
}

bool VM_BreakpointsLifted() {
    return g_lifted;
}

} // namespace vornak
