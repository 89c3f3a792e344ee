#pragma once

#include <string>

/// Running other programs for game code. Differs from the script: a program gets its arguments
/// as a vector split from the argument text the way a command line is split, and is started
/// without a shell; a shell target is handed to xdg-open as one argument. So no text from game
/// code can change which command runs.
namespace vornak {

/// Starts `program` with the arguments split from `arguments`, in `folder`. With `wait`,
/// returns once it has ended, the game's messages pumped meanwhile. True when it started.
bool Shell_ExecuteProgram(const std::string& program, const std::string& arguments, const std::string& folder,
                          bool wait);

/// Opens `target` (an http or https URL, or a file or folder) with the desktop's handler through
/// xdg-open. The parameters have no meaning to xdg-open and are not passed. True when xdg-open
/// started.
/// Differs from the script: targets with another scheme, or that would read as an option, are
/// refused.
bool Shell_ExecuteShell(const std::string& target, const std::string& parameters, const std::string& folder);

/// What a waiting execute_program calls between polls (the shell's message processing).
void Shell_SetMessagePump(void (*pump)());

} // namespace vornak
