#include "engine/app/startup/runner.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <span>
#include <vector>

#include "engine/app/frame/runner_room_services.h"
#include "engine/app/frame/shell.h"
#include "engine/app/run/run_state.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/debug_overlay_start.h"
#include "engine/app/startup/resource_families.h"
#include "engine/app/startup/runner_game_file.h"
#include "engine/app/startup/runner_link.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_table.h"
#include "engine/core/report/console.h"
#include "engine/core/report/exit_code.h"
#include "engine/core/timing/timing.h"
#include "engine/data/game_collector.h"
#include "engine/data/game_data.h"
#include "engine/ds/ds_collector_roots.h"
#include "engine/gfx/assets/game_resources_load.h"
#include "engine/gfx/cameras/camera_save_section.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/text/font_table.h"
#include "engine/input/virtual_keys_stream.h"
#include "engine/net/extensions/extension_packages.h"
#include "engine/net/platform/language_table.h"
#include "engine/physics/particles/particle_shapes.h"
#include "engine/physics/skeleton/skeleton_install.h"
#include "engine/script/standard/js_resource_object.h"
#include "engine/world/instances/instance_collector_roots.h"
#include "engine/world/instances/instance_reference.h"
#include "engine/world/layers/background_table.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/saved/saved_game.h"

namespace vornak {
namespace {

/// The shell's part of a saved game: the game id, the draw-event switch, the cameras and the
/// virtual keys.
class RunnerSavedGame final : public SavedGameServices {
  public:
    std::int32_t GameId() override {
        const std::unique_ptr<GameData>& game = Runner_LoadedGame();
        return game ? game->header.gameId : 0;
    }
    bool DrawEventsEnabled() override { return Run_State().drawEnableDrawEvent; }
    void SetDrawEventsEnabled(bool on) override { Run_State().drawEnableDrawEvent = on; }
    SavedGameSection* Cameras() override { return &m_cameras; }
    SavedGameSection* VirtualKeys() override { return &m_virtualKeys; }

  private:
    CamerasSection m_cameras;
    VirtualKeysSection m_virtualKeys;
};

/// Objects (with their per-event lists), timelines, backgrounds, fonts, paths, texture groups, rooms and the
/// room order from the game data; the room services answer for the current room, to instances and to event
/// dispatch alike.
bool LoadWorld(GameData& game, std::span<const int32_t> pageTextures) {
    const bool hasEventCode = !game.code.empty();
    if (!Object_LoadAll(game.objects, hasEventCode)) return false;
    ObjectLists_Rebuild(false);
    if (!TimeLine_LoadAll(game.timelines, hasEventCode)) return false;
    Backgrounds_Load(game.resources, pageTextures);
    Fonts_LoadFromGameData(game, pageTextures);
    GameResources_Load(game, pageTextures);
    Room_LoadAll(game.rooms);
    Room_LoadOrder(game.header.roomOrder);
    Room_SetLastTileId(game.header.lastTileId);
    // The global-variables object is no instance: the game-end code runs with no self.
    Game_SetEndCode(game.gameEndCode, nullptr);
    static RunnerRoomServices roomServices;
    Room_SetServices(&roomServices);
    static RunnerSavedGame savedGame;
    SavedGame_SetServices(&savedGame);
    Event_SetRoom(&roomServices);
    return true;
}

/// The texture pages go to the device and the sprite table is filled from the game data, before
/// the rooms: instances take their boxes from their sprites as they are made. Answers the
/// engine texture of each page, for the tile sets and fonts.
std::vector<int32_t> LoadSprites(const GameData& game) {
    std::vector<int32_t> pageTextures = TexturePages_Upload(game);
    Skeleton_InstallHooks();
    Sprites_LoadFromGameData(game, pageTextures);
    const GameResources& resources = game.resources;
    Particle_LoadShapeTextures(resources.embeddedImages, resources.pageEntries.entries, pageTextures);
    return pageTextures;
}

/// The sound records and the main file's sound data, as the chunk dispatcher hands them to the
/// audio engine; the audio groups only when the options switch audio on.
void LoadSounds(const GameData& game) {
    const RunnerSettings& settings = Runner_Settings();
    const bool audioOn = game.options.AudioOn();
    const AudioOutputKind output = settings.unpaced || settings.steppedSound ? AudioOutputKind::Stepped
                                   : settings.headless                       ? AudioOutputKind::Silent
                                                                             : AudioOutputKind::Device;
    Audio_Configure(settings.noAudio, audioOn, output);
    AudioGroupManager::SetFolder(Shell_GetGameDirectory());
    const GameResources& resources = game.resources;
    Audio_Load(resources.sounds);
    if (audioOn) AudioGroup_Load(resources.audioGroups);
    Audio_WAVs(resources.audioData, 0);
}

/// Always false, for PrepareGame to answer.
bool ReportLoadFailure() {
    ReleaseConsole().Output("Failed to load the game\n");
    Runner_SetExitCode(1);
    return false;
}

} // namespace

bool PrepareGame() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    RunnerLinkLookup lookup;
    std::unique_ptr<GameData>& game = Runner_LoadedGame();
    if (!game) return ReportLoadFailure();
    const LoadStatus status = GameData_ProcessChunks(*game, &lookup);
    if (!status.ok()) {
        ReleaseConsole().Output("%s\n", status.error.c_str());
        game.reset();
        return ReportLoadFailure();
    }
    LoadSounds(*game);
    Language_LoadAll(game->resources.languages);
    Extension_AllocTables(game->resources.extensions);
    DebugConsole().Output("Extension_Prepare() \n");
    if (!Extension_LoadAll()) ReleaseConsole().Output("Failed to prepare extension packages.\n");
    LinkReport linkReport;
    const int32_t globalSlots = Runner_NameLinkVariables(linkReport);
    GameData_StartCollector(game->header, std::max(globalSlots, game->variables.globalCount));
    DS_RegisterCollectorRoots();
    Instance_RegisterCollectorRoots();
    Instance_SetReferenceResults(game->header.GarbageCollection());
    Run_State().freezeWhenInactive = game->options.Bit(15);
    if (game->options.sleepMargin) SleepMargin = *game->options.sleepMargin;
    DebugConsole().Output("PrepareGame()\n");
    Audio_Init();
    DebugOverlay_Start(Runner_Settings().debugOverlayFlags);
    Audio_PrepareSounds();
    if (!Runner_LinkCompiledGame(*game, linkReport)) return ReportLoadFailure();
    const std::vector<int32_t> pageTextures = LoadSprites(*game);
    if (!LoadWorld(*game, pageTextures)) return ReportLoadFailure();
    if (game->header.GarbageCollection()) JS_CreateResourceObject(ResourceFamilies());
    DebugConsole().Output("Run_Start\n");
    Run_Start();
    return true;
}

} // namespace vornak
