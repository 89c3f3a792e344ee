#pragma once

/// The built-in variables that belong to the global scope rather than to instances. Main thread
/// only.
namespace vornak {

/// Whether `name` is one of the global built-in variable names (byte-wise comparison).
bool JS_IsReservedWord(const char* name);

} // namespace vornak
