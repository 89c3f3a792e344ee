#pragma once

/// How script objects reach the engine: the engine-built-ins object, through which script code
/// finds every built-in function and global built-in variable by name, and the accessors each
/// instance gets for the other built-in variables. Main thread only.
namespace vornak {

class WZObjectBase;

/// A plain object holding (enumerable, read-only) a function object for each registered built-in
/// with its registered argument count as `length`, a copy of each game global but "global" as it
/// is now, and an accessor for each built-in variable the reserved-word list names.
WZObjectBase* JS_NewEngineBuiltinsObject();

/// Gives `instance` an accessor property (enumerable) for every registered built-in variable that
/// the reserved-word list does not name; the instance link of the object model.
void JS_AddBuiltinAccessors(WZObjectBase* instance);

} // namespace vornak
