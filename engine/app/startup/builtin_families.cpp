/*
 * Groups the engine's registration calls into families and lists them in one constant table with a
 * label for each. Nothing registers here by itself: a caller walks the table between the two
 * accessors and calls each non-null function, so table order is registration order. Some steps do
 * more than register names: the high-score step loads saved data, and the physics step also
 * installs the hooks that room worlds and physics variables use.
 */
#include "engine/app/startup/builtin_families.h"

#include <iterator>

#include "engine/app/dialogs/dialog_builtins.h"
#include "engine/app/frame/frame_timer.h"
#include "engine/app/run/run_state.h"
#include "engine/app/startup/wuzo_functions.h"
#include "engine/app/window/display_builtins.h"
#include "engine/app/window/window_builtins.h"
#include "engine/audio/audio_builtins.h"
#include "engine/builtins/array_builtins.h"
#include "engine/builtins/math_builtins.h"
#include "engine/builtins/misc_builtins.h"
#include "engine/builtins/random_builtins.h"
#include "engine/builtins/string_builtins.h"
#include "engine/builtins/type_builtins.h"
#include "engine/ds/ds_builtins.h"
#include "engine/gfx/assets/resource_builtins.h"
#include "engine/gfx/cameras/camera_builtins.h"
#include "engine/gfx/device/gpu_state_builtins.h"
#include "engine/gfx/device/matrix_builtins.h"
#include "engine/gfx/device/sampler_builtins.h"
#include "engine/gfx/draw/draw_builtins.h"
#include "engine/gfx/lighting/light_builtins.h"
#include "engine/gfx/shaders/shader_builtins.h"
#include "engine/gfx/sprites/sprite_builtins.h"
#include "engine/gfx/surfaces/surface_builtins.h"
#include "engine/gfx/text/text_builtins.h"
#include "engine/gfx/textures/texture_builtins.h"
#include "engine/gfx/vertices/vertex_builtins.h"
#include "engine/input/gamepad_builtins.h"
#include "engine/input/gesture_builtins.h"
#include "engine/input/input_builtins.h"
#include "engine/input/interaction_builtins.h"
#include "engine/io/buffers/buffer_builtins.h"
#include "engine/io/files/file_system.h"
#include "engine/io/files/highscore_file.h"
#include "engine/json/json_builtins.h"
#include "engine/net/http/http_builtins.h"
#include "engine/net/platform/platform_stubs.h"
#include "engine/net/sockets/network_builtins.h"
#include "engine/net/steam/steam_layer.h"
#include "engine/physics/particles/particle_builtins.h"
#include "engine/physics/skeleton/skeleton_builtins.h"
#include "engine/physics/world/physics_builtins.h"
#include "engine/physics/world/physics_variables.h"
#include "engine/physics/world/physics_world.h"
#include "engine/world/instances/game_family.h"
#include "engine/world/layers/layer_builtins.h"
#include "engine/world/paths/path_builtins.h"

namespace vornak {
namespace {

/// No built-ins: the step loads the saved high-score table.
void LoadHighScores() {
    // The reset has to precede the load; the other way round it would wipe the scores just read.
    HighScore_Reset();
    HighScore_Load();
}

// Layer functions have no table entry of their own, so they register under the game label.
void RegisterGameFamily() {
    Function_Game_Register();
    Room_Layers_Register();
}

void RegisterMathFamily() {
    Builtins_RegisterMath();
    Builtins_RegisterRandom();
    Builtins_RegisterString();
    Builtins_RegisterArray();
    Builtins_RegisterType();
}

// Window, display, matrix and skeleton functions register under this one label too, so a failure
// in one of them leaves "Graphic.." as the last family announced on the debug console.
void RegisterGraphicFamily() {
    Builtins_RegisterGraphicsPrimitives();
    Builtins_RegisterSprites();
    Builtins_RegisterSurfaces();
    Builtins_RegisterCamerasAndViews();
    Builtins_RegisterWindow();
    Builtins_RegisterText();
    Builtins_RegisterTextures();
    Builtins_RegisterGpuState();
    Builtins_RegisterMatrix();
    Builtins_RegisterDisplay();
    Skeleton_RegisterFunctions();
}

void RegisterResourceFamily() {
    Builtins_RegisterResources();
    Builtins_RegisterPaths();
}

void RegisterInteractionFamily() {
    Builtins_RegisterInput();
    Builtins_RegisterInteraction();
    Builtins_RegisterDialogs();
    Builtins_RegisterGestures();
}

// Passed to the physics world as a callback, so the rate is read on each call and not fixed at
// registration. Any fraction is cut, and a game without the version2 flag gets 0.
std::int32_t GameSpeedOfVersion2() {
    return Run_State().version2 ? static_cast<std::int32_t>(FrameTimer_GetFPS()) : 0;
}

/// The built-ins, and the worlds of rooms that enable physics.
void RegisterPhysicsFamily() {
    Physics_RegisterFunctions();
    // These three calls install hooks, not built-ins: the speed source, the maker of room worlds
    // and the services behind the physics variables.
    PhysicsWorld_SetGameSpeedSource(GameSpeedOfVersion2);
    Physics_SetWorldFactory(PhysicsWorld_MakeForRoom);
    Variable_SetPhysicsServices(&PhysicsVariables_Box2D());
}

void Register3DFamily() {
    Builtins_RegisterSamplerStates();
    Builtins_RegisterLighting();
}

void RegisterNetworkingFamily() {
    Builtins_RegisterHttp();
    Network_Register();
}

// Vertex buffers register here, while the vertex formats come later with the shaders family.
void RegisterBuffersFamily() {
    Builtins_RegisterBuffers();
    Builtins_RegisterVertexBuffers();
}

// Shaders, vertex formats, then the Steam built-ins (with the Steam start-up), then local notifications.
void RegisterShadersFamily() {
    Builtins_RegisterShaders();
    Builtins_RegisterVertexFormats();
    Steam_Register();
    Push_Register();
}

void RegisterMiscFamily() {
    RegisterMiscFunctions();
    Builtins_RegisterJson();
}

// Position in this array alone fixes the order. The null entry keeps its label in the sequence, so
// a caller must test the pointer before calling it. A family that needs a single call can point
// straight at that function; the others use a wrapper above.
constexpr BuiltinFamily kBuiltinFamilies[] = {
    {"HighScore..", LoadHighScores},
    {"Game..", RegisterGameFamily},
    {"Math..", RegisterMathFamily},
    {"Graphic..", RegisterGraphicFamily},
    {"Action..", nullptr},
    {"File..", Builtins_RegisterFiles},
    {"Resource..", RegisterResourceFamily},
    {"Interaction..", RegisterInteractionFamily},
    {"3D..", Register3DFamily},
    {"Particle..", Particle_RegisterFunctions},
    {"Misc..", RegisterMiscFamily},
    {"DS..", Builtins_RegisterDataStructures},
    {"Sound..", Audio_RegisterFunctions},
    {"Physics..", RegisterPhysicsFamily},
    {"Gamepad..", Builtins_RegisterGamepad},
    {"Buffers..", RegisterBuffersFamily},
    {"Networking..", RegisterNetworkingFamily},
    {"Shaders..", RegisterShadersFamily},
    {"Wuzo..", WuzoFunctions_Register},
};

} // namespace

const BuiltinFamily* BuiltinFamilies_Begin() {
    return std::begin(kBuiltinFamilies);
}
// One past the last entry, so adding a family to the array needs no count to be updated.
const BuiltinFamily* BuiltinFamilies_End() {
    return std::end(kBuiltinFamilies);
}

} // namespace vornak
