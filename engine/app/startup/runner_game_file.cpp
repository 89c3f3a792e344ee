#include "engine/app/startup/runner_game_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/dialogs/dialogs.h"
#include "engine/app/frame/shell.h"
#include "engine/app/run/run_state.h"
#include "engine/app/startup/options_ini_load.h"
#include "engine/app/startup/runner.h"
#include "engine/core/report/console.h"
#include "engine/data/game_data.h"
#include "engine/io/files/atomic_write.h"
#include "engine/io/files/save_area.h"
#include "engine/net/steam/steam_layer.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/rooms/room_switch.h"

namespace vornak {
namespace {

std::unique_ptr<GameData> g_game;

void ConfigureSaveArea(const GameHeader& header) {
    std::error_code error;
    const std::string current = std::filesystem::current_path(error).string();
    SaveAreaRoots roots;
    roots.saveRoot = SaveArea_DefaultSaveRoot(header.projectName);
    roots.gameFolder = Shell_GetGameDirectory();
    roots.workingDirectory = roots.gameFolder;
    roots.currentDirectory = current;
    SaveArea_Global().Configure(roots);
    // Writes killed mid-way (a crash, a power cut) leave their temporaries; nothing else reads them.
    AtomicWrite_RemoveStaleTemporaries(roots.saveRoot);
}

} // namespace

std::unique_ptr<GameData>& Runner_LoadedGame() {
    return g_game;
}

GameData* Runner_GameData() {
    return g_game.get();
}

const GameHeader* Runner_HeaderWithWindowSize() {
    if (!g_game) return nullptr;
    const GameHeader& header = g_game->header;
    if (!header.HasWindowSettings() || header.windowWidth <= 0 || header.windowHeight <= 0) return nullptr;
    return &header;
}

void Runner_ReadGameFile() {
    g_game.reset();
    const std::string& path = Shell_State().gameFile;
    if (path.empty()) return;
    GameBytes bytes;
    LoadStatus status{bytes.Map(path)};
    std::unique_ptr<GameData> game;
    if (status.ok()) status = GameData_Open(std::move(bytes), game);
    if (!status.ok()) {
        // The player who started the program from a desktop sees why nothing opens.
        Run_MessageBox(status.error);
        return;
    }
    g_game = std::move(game);
    Runner_ReadOptionsIni();
}

void Runner_ReadHeader() {
    if (!g_game) return;
    const LoadStatus status = GameData_ReadEarlyChunks(*g_game);
    if (!status.ok()) {
        ReleaseConsole().Output("%s\n", status.error.c_str());
        g_game.reset();
        return;
    }
    DebugConsole().Output("InitWZLFunctions\n");
    // Some families (the gestures) exist only for version-2 games.
    Run_State().version2 = g_game->header.Version2();
    Run_State().gameSpeed = g_game->header.gameSpeed.value_or(0.0f);
    Run_State().interpolatePixels = g_game->header.InterpolatePixels();
    Layer_SetVersion2(g_game->header.Version2());
    // Version-2 games give the instances of a room that is left Clean Up, so what they own
    // (maps, lists, surfaces) goes with them.
    Room_SetCleanUpOnFree(g_game->header.Version2());
    Instance_SetLastId(g_game->header.lastInstanceId);
    // The header carries the id as unsigned bits; the layer reads them signed.
    Steam_Configure(static_cast<int32_t>(g_game->header.steamAppId), Shell_GetExePath());
    // Before the registration: the platform built-ins read their cache from the save area.
    ConfigureSaveArea(g_game->header);
    Runner_RegisterBuiltins();
}

} // namespace vornak
