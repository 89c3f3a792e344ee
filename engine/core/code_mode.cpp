/*
 * Holds two independent on/off switches, both true at start, which each setter overwrites and each
 * getter reads back without locking.
 */
#include "engine/core/code_mode.h"

namespace vornak {
namespace {
bool g_compiledMode = true;
bool g_executionEnabled = true;
} // namespace

bool Code_CompiledMode() {
    return g_compiledMode;
}

void Code_SetCompiledMode(bool on) {
    g_compiledMode = on;
}

bool Code_ExecutionEnabled() {
    return g_executionEnabled;
}

void Code_SetExecutionEnabled(bool on) {
    g_executionEnabled = on;
}

} // namespace vornak
