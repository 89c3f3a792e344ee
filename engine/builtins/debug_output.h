#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/console.h"
#include "engine/core/debug_overlay_flags.h"

/// Debug text from game code (show_debug_message) and the developer switches of debug_event.
/// Main thread only.
namespace vornak {

/// Longest text printed in one piece; longer texts go out in pieces of one less.
constexpr std::size_t kDebugMessagePiece = 1024;

/// Prints `text` on `console`: in one "%s\n" when it has at most 1024 characters, else in
/// (length - 1) / 1023 pieces of 1023 characters with "%s" and the rest with "%s\n".
void DebugOutput_PrintChunked(tagIConsole& console, std::string_view text);

/// The switches debug_event sets. Each is read by the part of the engine it names; the
/// interpreter keeps its bad-reference switch itself.
struct DebugSwitches {
    bool vmTrace = false;         ///< the interpreter's instruction trace ("-vmtrace" too)
    bool multithreadedGC = true;  ///< the collector runs on its own thread
    bool outputDebugCopy = false; ///< console output is copied to the system debugger stream
    bool breakOnError = false;    ///< the error path stops in a debugger; never cleared
};
DebugSwitches& Debug_Switches();

/// debug_event: acts on the first keyword that `text` begins with (see the table in the
/// implementation); other texts change nothing.
void Debug_Event(std::string_view text);

} // namespace vornak
