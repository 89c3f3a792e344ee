#pragma once

/// Every fatal path of the engine ends the process here, so that tests can replace the
/// ending with one they can observe (for example one that throws).
namespace vornak {

using ExitHandler = void (*)(int code);

/// Ends the process with `code` through the installed handler. Does not return: a handler
/// that returns is followed by std::_Exit.
[[noreturn]] void Process_Exit(int code);

/// Installs `handler` (nullptr restores the default, std::exit) and returns the previous one.
ExitHandler Process_SetExitHandler(ExitHandler handler);

} // namespace vornak
