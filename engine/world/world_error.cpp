/*
 * Formats error text into a stack buffer and hands it to one shared display pointer, which is
 * never null.
 */
#include "engine/world/world_error.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/console.h"

namespace vornak {
namespace {

void ToDebugConsole(const char* message) {
    // Passed through "%s" so that percent signs in the already formatted message print literally.
    DebugConsole().Output("%s", message);
}

WorldErrorDisplay g_display = ToDebugConsole;

} // namespace

WorldErrorDisplay WorldError_SetDisplay(WorldErrorDisplay display) {
    WorldErrorDisplay previous = g_display;
    g_display = display != nullptr ? display : ToDebugConsole;
    return previous;
}

void WorldError_Show(const char* format, ...) {
    // Longer text is cut to 1023 characters plus the terminator.
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    g_display(message);
}

} // namespace vornak
