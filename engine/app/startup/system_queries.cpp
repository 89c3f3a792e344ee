/*
 * Implements built-in functions that query the system, the platform and the loaded game, and
 * registers them under their script names through one table. Handlers write their answer into
 * result; os_get_info instead fills a new map, moves it into the shared map table and answers its
 * index. Game data is looked up at each call, with empty text when no game is loaded.
 */
#include "engine/app/startup/system_queries.h"

#include <memory>
#include <mutex>
#include <string>

#include "engine/app/startup/runner.h"
#include "engine/core/builtins/builtin.h"
#include "engine/core/timing/timing.h"
#include "engine/data/game_data.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_tables.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/net/platform/os_locale.h"
#include "engine/net/platform/platform_hooks.h"
#include "platform/gpu/gpu.h"
#include "platform/system/system.h"

namespace vornak {
namespace {

/// The device id is cut to this many bytes.
constexpr size_t kDeviceIdCapacity = 2047;

// The view points into the loaded game's header, so it must be used before that game is released.
std::string_view ProjectName() {
    const GameData* game = Runner_GameData();
    return game != nullptr ? game->header.projectName : std::string_view();
}

VORNAK_BUILTIN(GetTimer) {
    result = RValue_MakeReal(static_cast<double>(Timing_Time()));
}

VORNAK_BUILTIN(OsGetConfig) {
    const GameData* game = Runner_GameData();
    Builtin_SetText(result, game != nullptr ? std::string(game->header.configName) : std::string());
}

VORNAK_BUILTIN(OsGetLanguage) {
    Builtin_SetText(result, Os_LanguageOf(Os_UserLocale()));
}

VORNAK_BUILTIN(OsGetRegion) {
    Builtin_SetText(result, Os_RegionOf(Os_UserLocale()));
}

// Both temporaries are freed here once Add returns, so the caller has nothing to release. The text
// passes as a C string and therefore ends at its first zero byte.
void AddText(CDS_Map& map, const char* key, const std::string& text) {
    RValue name{}, value{};
    RValue_InitString(&name, key);
    RValue_InitString(&value, text.c_str());
    map.Add(&name, &value);
    RValue_Free(&name);
    RValue_Free(&value);
}

// Frees only the key; the value remains the caller's, which lets one pointer value be added under
// several keys.
void AddValue(CDS_Map& map, const char* key, const RValue& value) {
    RValue name{};
    RValue_InitString(&name, key);
    map.Add(&name, &value);
    RValue_Free(&name);
}

/// os_get_info: the graphics adapter and the device id. This platform's device is one object
/// where the original had a device, a context and a swap chain; the null device has none.
VORNAK_BUILTIN(OsGetInfo) {
    // The map belongs to this function until it is inserted, so it can be filled without the lock.
    auto map = std::make_unique<CDS_Map>();
    const gpu::GpuDevice* device = GR_Device();
    const bool real = device != nullptr && device->Backend() != gpu::GpuBackend::Null;
    AddText(*map, "video_adapter_description", device != nullptr ? device->Description() : std::string());
    // The driver gives no identifiers or memory sizes.
    for (const char* key : {"video_adapter_vendorid", "video_adapter_deviceid", "video_adapter_subsysid",
                            "video_adapter_revision", "video_adapter_dedicatedvideomemory",
                            "video_adapter_dedicatedsystemmemory", "video_adapter_sharedsystemmemory"})
        AddValue(*map, key, RValue_MakeReal(0));
    RValue pointer = RValue_MakeEmpty(KIND_PTR);
    pointer.ptr = real ? const_cast<gpu::GpuDevice*>(device) : nullptr;
    for (const char* key : {"video_d3d11_device", "video_d3d11_context", "video_d3d11_swapchain"})
        AddValue(*map, key, pointer);
    std::string id = Platform_GetDeviceId(ProjectName());
    // A 3000-byte id keeps its first 2047 bytes. The size check matters because resize would pad a
    // shorter id with zero bytes.
    if (id.size() > kDeviceIdCapacity) id.resize(kDeviceIdCapacity);
    AddText(*map, "udid", id);
    // Taken only for the insertion, so the device and platform queries above run without holding
    // the shared mutex.
    const std::lock_guard guard(DsMutex());
    result = RValue_MakeReal(DS_MapTable().Insert(std::move(map)));
}

VORNAK_BUILTIN(OsIsNetworkConnected) {
    const BuiltinArgs args(argc, argv);
    // The argument is optional, hence the check before reading it; its value is dropped and does
    // not affect the answer.
    if (args.Has(0)) (void)args.Bool(0);
    result = RValue_MakeReal(System_Info().NetworkConnected() ? 1 : 0);
}

VORNAK_BUILTIN(OsIsPaused) {
    result = RValue_MakeReal(Platform_IsPaused() ? 1 : 0);
}

/// Nothing rotates here: the orientation hook is handed the display's own orientation.
VORNAK_BUILTIN(OsLockOrientation) {
    if (BuiltinArgs(argc, argv).Int32(0) > 0) {
        const int orientation = Platform_ReturnZero2();
        // At most one flag is true: orientation 2 gives false, false, true, false, and a value
        // outside 0 to 3 sets none.
        Platform_LockOrientation(orientation == 0, orientation == 1, orientation == 2, orientation == 3);
    }
    result = RValue_MakeReal(0);
}

VORNAK_BUILTIN(AnswerZero) {
    result = RValue_MakeReal(0);
}

VORNAK_BUILTIN(ReleaseMode) {
    // The argument is compared as a real: 0 switches the fast functions on, while 0.5 and above
    // switch them off.
    Runner_SetFastFunctions(BuiltinArgs(argc, argv).Real(0) < 0.5);
}

// Rows hold the script name, the handler and the argument count, where -1 goes with the handler
// that checks for its argument itself. Paired spellings share a handler, so they cannot drift
// apart.
constexpr BuiltinEntry kSystemBuiltins[] = {
    {"Wuzo_GetTiltX", AnswerZero, 0},      {"device_get_tilt_x", AnswerZero, 0},
    {"Wuzo_GetTiltY", AnswerZero, 0},      {"device_get_tilt_y", AnswerZero, 0},
    {"Wuzo_GetTiltZ", AnswerZero, 0},      {"device_get_tilt_z", AnswerZero, 0},
    {"Wuzo_IsKeypadOpen", AnswerZero, 0},  {"device_is_keypad_open", AnswerZero, 0},
    {"Wuzo_GetTimer", GetTimer, 0},        {"get_timer", GetTimer, 0},
    {"Wuzo_GetConfig", OsGetConfig, 0},    {"os_get_config", OsGetConfig, 0},
    {"os_get_language", OsGetLanguage, 0}, {"os_get_region", OsGetRegion, 0},
    {"os_get_info", OsGetInfo, 0},         {"os_is_network_connected", OsIsNetworkConnected, -1},
    {"os_is_paused", OsIsPaused, 0},       {"os_lock_orientation", OsLockOrientation, 1},
    {"wzl_release_mode", ReleaseMode, 1},
};

} // namespace

void Builtins_RegisterSystemQueries() {
    Builtins_AddAll(kSystemBuiltins);
}

} // namespace vornak
