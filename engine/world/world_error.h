#pragma once

namespace vornak {

/// How instance code shows a runtime error that the game goes on after (for example a
/// physics shape it cannot build). The error reporting installs its display; until then the
/// message goes to the debug console.
using WorldErrorDisplay = void (*)(const char* message);

/// Installs `display` (null restores the console) and answers the previous one.
WorldErrorDisplay WorldError_SetDisplay(WorldErrorDisplay display);

/// Formats the message and passes it to the installed display.
void WorldError_Show(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace vornak
