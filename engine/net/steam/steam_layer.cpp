#include "engine/net/steam/steam_layer.h"

#include <string>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"
#include "engine/io/files/atomic_write.h"
#include "engine/net/steam/steam_call_handler.h"
#include "engine/net/steam/steam_families.h"

namespace vornak {

bool g_bSteamInitialised = false;

namespace {

constexpr char kLoadFailure[] = "Error loading steam_api.dll";
constexpr char kMissingFunctions[] = "Failed to find steam api functions";
constexpr char kInitSafeFailure[] = "Steam must be running to play this game (SteamAPI_InitSafe() failed)";
/// The longest path of "steam_appid.txt", terminator included.
constexpr size_t kAppIdPathCapacity = 1024;
constexpr int64_t kShutdownWaitMicroseconds = 1000000;

struct SteamLayer {
    int32_t appId = 0;
    std::string executablePath;
    steam::SteamLibraryLoader loader;
    std::unique_ptr<steam::SteamLibrary> library;
    const char* failure = nullptr;
    bool startFailed = false;
    SteamInterfaces interfaces;
};

SteamLayer& Layer() {
    static SteamLayer layer;
    return layer;
}

/// One family's start and teardown, in the order the layer runs them.
struct SteamFamily {
    const char* startLine;
    void (*start)();
    void (*teardown)();
};

constexpr SteamFamily kFamilies[] = {
    {"Steam - Steam_UserStats_Init()\n", Steam_UserStats_Init, Steam_UserStats_Shutdown},
    {"Steam - Steam_RemoteStorage_Init()\n", Steam_RemoteStorage_Init, Steam_RemoteStorage_Shutdown},
    {"Steam - Steam_Screenshots_Init()\n", Steam_Screenshots_Init, Steam_Screenshots_Shutdown},
    {"Steam - Steam_Friends_Init()\n", Steam_Friends_Init, Steam_Friends_Shutdown},
    {"Steam - Steam_UGC_Init()\n", Steam_UGC_Init, Steam_UGC_Shutdown},
};

/// The executable's folder: its path up to, not including, the last slash or backslash.
std::string ExecutableFolder(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

/// The file the client reads the application id from, written before the library loads.
void WriteAppIdFile(int32_t appId, const std::string& executablePath) {
    std::string path = ExecutableFolder(executablePath) + "/steam_appid.txt";
    if (path.size() >= kAppIdPathCapacity) path.resize(kAppIdPathCapacity - 1);
    tagIConsole& log = DebugConsole();
    log.Output("steamfile:%s\n", path.c_str());
    if (appId < 0) {
        // The magnitude, as unsigned so that the lowest id has one too.
        log.Output("Steam being initialised with appId %u\n", 0u - static_cast<uint32_t>(appId));
        return;
    }
    const std::string text = std::to_string(appId);
    if (!AtomicWrite_File(path, reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        log.Output("Failed to open %s\n", path.c_str());
}

void FreeLibrary() {
    Layer().library.reset();
}

VORNAK_BUILTIN(steam_initialised) {
    result = RValue_MakeReal(g_bSteamInitialised ? 1.0 : 0.0);
}

constexpr BuiltinEntry kLayerBuiltins[] = {
    {"steam_initialised", steam_initialised, 0},
};

} // namespace

void Steam_Configure(int32_t appId, std::string executablePath) {
    SteamLayer& layer = Layer();
    layer.appId = appId;
    layer.executablePath = std::move(executablePath);
    layer.startFailed = false;
    layer.failure = nullptr;
}

void Steam_SetLibraryLoader(steam::SteamLibraryLoader loader) {
    Layer().loader = std::move(loader);
}

steam::SteamLibrary* Steam_Library() {
    return Layer().library.get();
}

const SteamInterfaces& Steam_Interfaces() {
    return Layer().interfaces;
}

int32_t Steam_AppId() {
    return Layer().appId;
}

bool Steam_AnswerAbsent(RValue& result, double absent) {
    if (g_bSteamInitialised) return false;
    result = RValue_MakeReal(absent);
    return true;
}

bool LoadSteamLib() {
    SteamLayer& layer = Layer();
    steam::SteamLibraryLoad loaded = layer.loader ? layer.loader() : steam::SteamLibrary_LoadAbsent();
    tagIConsole& log = DebugConsole();
    if (!loaded.library) {
        log.Output("ERROR: Failed to load steam_api.dll error %d\n", loaded.errorCode);
        layer.failure = kLoadFailure;
        return false;
    }
    layer.library = std::move(loaded.library);
    bool missing = false;
    for (std::string_view name : steam::kFlatFunctionNames) {
        int32_t error = 0;
        if (layer.library->HasFunction(name, &error)) continue;
        log.Output("ERROR: Failed to find function %.*s error %d\n", static_cast<int>(name.size()),
                   name.data(), error);
        missing = true;
    }
    if (missing) layer.failure = kMissingFunctions;
    return !missing;
}

bool _steamInit() {
    SteamLayer& layer = Layer();
    tagIConsole& log = DebugConsole();
    log.Output("Steam - SteamAPI_InitSafe\n");
    if (!layer.library->InitSafe()) {
        log.Output("SteamAPI_InitSafe() failed\n");
        layer.failure = kInitSafeFailure;
        return false;
    }
    layer.interfaces = SteamInterfaces{};
    steam::SteamClient* client = layer.library->Client();
    if (client != nullptr)
        layer.interfaces.Acquire(*client, layer.library->GetHSteamUser(), layer.library->GetHSteamPipe());
    log.Output("Steam - SteamClient()->SetWarningMessageHook()\n");
    if (client != nullptr) {
        // The client's text is data, never a format.
        client->SetWarningMessageHook([](int32_t, const char* text) { DebugConsole().Output("%s", text); });
    }
    for (const SteamFamily& family : kFamilies) {
        log.Output("%s", family.startLine);
        family.start();
    }
    g_bSteamInitialised = true;
    log.Output("g_bSteamInitialised being set to true");
    return true;
}

void Steam_Init() {
    SteamLayer& layer = Layer();
    tagIConsole& log = DebugConsole();
    if (g_bSteamInitialised || layer.startFailed) {
        log.Output("Steam already initialised\n");
        return;
    }
    if (layer.appId == 0) return;
    WriteAppIdFile(layer.appId, layer.executablePath);
    log.Output("Steam_Init\n");
    bool started = false;
    if (!LoadSteamLib()) {
        log.Output("Failed LoadSteamLib() call: %s\n", layer.failure);
    } else {
        started = _steamInit();
        log.Output("Steam_Init\n");
        if (started) {
            log.Output("LoadSteamLib and _steamInit both ok\n");
            return;
        }
    }
    layer.startFailed = true;
    if (layer.failure != nullptr)
        log.Output("SteamInit failed: %s\n", layer.failure);
    else
        log.Output("SteamInit failed with no msg\n");
    FreeLibrary();
}

void Steam_Update() {
    if (!g_bSteamInitialised) return;
    Layer().library->RunCallbacks();
    Steam_UserStats_StorePending();
}

void Steam_Shutdown() {
    tagIConsole& log = DebugConsole();
    if (!g_bSteamInitialised) {
        log.Output("Not shutting down steam as it is not initialised\n");
        return;
    }
    int32_t line = 1;
    for (const SteamFamily& family : kFamilies) {
        log.Output("Steam_Shutdown%d\n", line++);
        family.teardown();
    }
    // Calls still in flight are never answered now; their handlers go with the client.
    SteamCallHandlers_FreeAll();
    log.Output("Steam_Shutdown6\n");
    Layer().library->Shutdown();
    log.Output("Steam_Shutdown7\n");
    g_bSteamInitialised = false;
    log.Output("Steam_Shutdown8\n");
    FreeLibrary();
    log.Output("Steam_Shutdown9\n");
    Timing_Wait(kShutdownWaitMicroseconds);
}

void Steam_Register() {
    Steam_Init();
    Builtins_AddAll(kLayerBuiltins);
    Steam_UserStats_Register();
    Steam_Leaderboards_Register();
    Steam_RemoteStorage_Register();
    Steam_Overlay_Register();
    Steam_UGC_Register();
}

} // namespace vornak
