#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// The string table that bytecode's string operands index (the game data's STRG list), and
/// the second table of type-7 operands (the strings of the code block being evaluated by the
/// debugger; empty otherwise). The views must outlive their use. Main thread only.
namespace vornak {

void VM_SetStringTable(std::span<const std::string_view> strings);
std::span<const std::string_view> VM_StringTable();
void VM_SetSecondStringTable(std::span<const std::string_view> strings);
std::span<const std::string_view> VM_SecondStringTable();

} // namespace vornak
