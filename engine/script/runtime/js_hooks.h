#pragma once

/// The built-ins with reserved names through which interpreted code reaches the object
/// runtime (operator new, typeof, instanceof, for-in, literals, try/catch/finally, throw).
namespace vornak {

/// Registers the hooks by name, in their fixed order and with their counts; once at start-up.
void JS_RegisterHooks();

} // namespace vornak
