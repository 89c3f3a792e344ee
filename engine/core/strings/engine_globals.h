#pragma once

#include "engine/core/strings/shared_string.h"

/// The engine's globals that need building before the shell's start-up code runs. The shell
/// calls EngineGlobals_Init right after the memory manager's early initialiser; each global is
/// released at process exit, in reverse order of construction. Main thread only.
namespace vornak {

/// Builds the globals once; later calls do nothing.
void EngineGlobals_Init();

/// The high-score table's default name: a shared string "<nobody>" that the engine holds
/// (reference count 1 until a user takes another). Null before EngineGlobals_Init.
SharedString* EngineGlobals_HighScoreDefaultName();

} // namespace vornak
