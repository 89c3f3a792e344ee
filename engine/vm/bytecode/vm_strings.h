#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// The string table that bytecode's string operands index (the game data's STRG list), and
/// the second table of type-7 operands (the strings of the code block being evaluated by the
/// debugger; empty otherwise). The views must outlive their use. Main thread only.
namespace vornak {

struct SharedString;

void VM_SetStringTable(std::span<const std::string_view> strings);
std::span<const std::string_view> VM_StringTable();
/// A new reference to the shared text of entry `index` of the string table, or null outside
/// it. Each entry's text is made once, at its first push, and shared by every push after it
/// until the table is set again: a constant pushed in a loop allocates nothing, and a key
/// keeps what look-ups remember in its text.
SharedString* VM_ConstantString(uint32_t index);
void VM_SetSecondStringTable(std::span<const std::string_view> strings);
std::span<const std::string_view> VM_SecondStringTable();

} // namespace vornak
