/*
 * Answers the engine's questions to the platform, many with fixed values, and runs the pause
 * state. Platform_SetFlag only records a request; Platform_PauseEvent turns it into a paused step
 * and ends the pause on the following call. That same call also steps the achievement cache, which
 * Platform_Forward saves.
 */
#include "engine/net/platform/platform_hooks.h"

#include <cstdio>

#include "engine/core/report/console.h"
#include "engine/io/encoding/sha1.h"
#include "engine/net/platform/achievement_cache.h"
#include "platform/system/system.h"

namespace vornak {
namespace {

struct PauseState {
    bool requested = false;
    bool paused = false;
};

PauseState g_pause;

} // namespace

int Platform_ReturnZero() {
    return 0;
}

int Platform_ReturnZero2() {
    return 0;
}

void Platform_LockOrientation(bool, bool, bool, bool) {}

void Platform_SetFlag() {
    g_pause.requested = true;
}

void Platform_PauseEvent() {
    AchievementCache_Step();
    // The request is tested before the running pause, so one that arrives during a paused step
    // extends the pause by a step. A single request makes the next call set paused and the call
    // after it clear it.
    if (g_pause.requested) {
        DebugConsole().Output("Pause event has been registered for this frame\n");
        g_pause.paused = true;
        g_pause.requested = false;
    } else if (g_pause.paused) {
        DebugConsole().Output("Pause event has been unregistered\n");
        g_pause.paused = false;
    }
}

bool Platform_IsPaused() {
    return g_pause.paused;
}

void Platform_Forward() {
    AchievementCache_Save();
}

bool Platform_ShowImageStub() {
    return true;
}

bool Platform_ShowVideoStub() {
    return true;
}

bool Platform_ShowTextStub() {
    return true;
}

std::string Platform_GetDeviceId(std::string_view projectName) {
    PlatformResult<std::string> machine = System_Info().MachineId();
    if (!machine) return "NOT SUPPORTED";
    Sha1Context context;
    Sha1_Init(context);
    const std::string& id = machine.Value();
    // The order, machine id and then project name, is part of the result: swapping the two updates
    // would change the id games get.
    Sha1_Update(context, reinterpret_cast<const uint8_t*>(id.data()), id.size());
    Sha1_Update(context, reinterpret_cast<const uint8_t*>(projectName.data()), projectName.size());
    Sha1_Final(context);
    uint8_t digest[20];
    Sha1_Digest(context, digest);
    // The first 16 of the 20 digest bytes give 32 hex digits; with four hyphens and the terminator
    // that is 37 characters.
    char text[40];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  digest[0], digest[1], digest[2], digest[3], digest[4], digest[5], digest[6], digest[7],
                  digest[8], digest[9], digest[10], digest[11], digest[12], digest[13], digest[14],
                  digest[15]);
    return text;
}

void Platform_ResetPause() {
    g_pause = PauseState{};
}

} // namespace vornak
