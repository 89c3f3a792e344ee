#include <string>
#include <vector>

#include "engine/app/frame/room_pass_world.h"
#include "engine/app/frame/runner_world.h"
#include "engine/app/startup/program.h"
#include "engine/app/startup/runner.h"
#include "engine/core/report/process_exit.h"
#include "game/facade/engine_variable_access.h"
#include "game/registry/game_registry.h"

int main(int argc, char** argv) {
    // The game's compiled functions and its variable access, then the rooms, their event passes
    // and the draw pass.
    vornak::Process_SetExitHandler(vornak::Runner_ExitInOrder);
    vornak::Runner_SetLinkFiller(vornak::game::Registry_FillLink);
    vornak::game::Game_InstallEngineVariableAccess();
    static vornak::RoomPassWorld world;
    vornak::Runner_SetWorld(&world);
    std::vector<std::string> arguments(argv, argv + argc);
    return vornak::Program_Run(std::move(arguments));
}
