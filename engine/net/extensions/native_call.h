#pragma once

#include <cstdint>

/// Calls a C function of a loaded library whose parameters are doubles and C texts, chosen at
/// run time. Only the shapes external functions may have are callable: up to 16 doubles, or up
/// to 4 parameters mixing doubles and texts; the result is a double or a text.
namespace vornak {

struct NativeArg {
    double real = 0;
    const char* text = "";
};

/// Whether a function of `count` parameters with texts at the bits of `textMask` is callable.
bool NativeCall_IsSupported(std::int32_t count, std::uint32_t textMask);

/// Calls `function`; the shape must be supported.
double NativeCall_Real(void* function, std::int32_t count, std::uint32_t textMask, const NativeArg* args);
const char* NativeCall_Text(void* function, std::int32_t count, std::uint32_t textMask,
                            const NativeArg* args);

} // namespace vornak
