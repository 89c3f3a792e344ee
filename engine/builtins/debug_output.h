#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/report/console.h"
#include "engine/core/report/debug_overlay_flags.h"

/// Debug text from game code (show_debug_message) and the developer switches of debug_event.
/// Main thread only.
namespace vornak {

/// Longest text printed in one piece; longer texts go out in pieces of one less.
constexpr std::size_t kDebugMessagePiece = 1024;

/// Prints `text` on `console`: in one "%s\n" when it has at most 1024 characters, else in
/// (length - 1) / 1023 pieces of 1023 characters with "%s" and the rest with "%s\n".
void DebugOutput_PrintChunked(tagIConsole& console, std::string_view text);

/// debug_event: acts on the first keyword that `text` begins with (see the table in the
/// implementation); other texts change nothing. Each keyword sets a switch of the part of the
/// engine that reads it: the interpreter's trace and bad-reference switches, the collector's
/// multithreaded request, the consoles' copy to the system debugger output and the error
/// path's break on error (which nothing clears); "ResourceCounts" prints the resource report on
/// the debug console.
void Debug_Event(std::string_view text);

} // namespace vornak
