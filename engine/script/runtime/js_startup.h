#pragma once

/// Building the runtime's standard objects when a game's data enables it. Main thread only.
namespace vornak {

/// Builds, in order, Function, the global object, Object, Array, String, Math, Boolean, the seven Error
/// constructors, Number, Date, RegExp and JSON onto the global scope object (the game's global variable
/// object when there is one, else a new plain object).
void JS_InitPrototypes();

} // namespace vornak
