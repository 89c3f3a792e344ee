#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// What the bytecode fuzz target and its seed writer agree on: an input is the code itself,
/// run with this string table, this many locals and this one built-in (registered first, so at
/// index 0). Runs are stopped once their branches have pumped messages kBranchPumpBudget times.
namespace vornak::test {

inline constexpr std::array<std::string_view, 3> kFuzzStrings{"", "text", "3.5"};
inline constexpr std::uint16_t kFuzzLocals = 4;
inline constexpr const char* kFuzzBuiltinName = "fuzz_sum";
inline constexpr int kBranchPumpBudget = 8;

/// Registers kFuzzBuiltinName (the sum of its numeric arguments) once per process.
void RegisterFuzzBuiltins();

} // namespace vornak::test
