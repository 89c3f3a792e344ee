#pragma once

/// The built-in function families in their registration order, each with its start-up label.
namespace vornak {

struct BuiltinFamily {
    const char* label;        ///< written to the debug console before the family registers
    void (*registerFamily)(); ///< null: the family has no built-ins on this platform ("Action..")
};

/// The families in order.
const BuiltinFamily* BuiltinFamilies_Begin();
const BuiltinFamily* BuiltinFamilies_End();

struct BuiltinFamilyRange {
    const BuiltinFamily* begin() const { return BuiltinFamilies_Begin(); }
    const BuiltinFamily* end() const { return BuiltinFamilies_End(); }
};
inline BuiltinFamilyRange BuiltinFamilies() {
    return {};
}

} // namespace vornak
