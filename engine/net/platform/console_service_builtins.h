#pragma once

#include <memory>

#include "engine/core/builtins/builtin.h"
#include "platform/console/console_service.h"

/// The console built-ins that the game's console handler relies on, served by the installed
/// console service. Without a console (the null service, what this platform has) each answers
/// -1 like the other console built-ins and calls nothing. Main thread.
namespace vornak {

/// Makes `service` the console the built-ins ask; its picker answers become asynchronous
/// dialog events. Null puts the null console back.
void Console_Install(std::unique_ptr<console::ConsoleService> service);
console::ConsoleService& Console_Service();

/// The built-in that serves `name`, or null when the console service serves no such name.
BuiltinFn Console_ServedBuiltin(const char* name);

} // namespace vornak
