#include <string>
#include <vector>

#include "engine/app/program.h"
#include "engine/app/room_pass_world.h"
#include "engine/app/runner_world.h"

int main(int argc, char** argv) {
    // The rooms, their event passes and the draw pass.
    static vornak::RoomPassWorld world;
    vornak::Runner_SetWorld(&world);
    std::vector<std::string> arguments(argv, argv + argc);
    return vornak::Program_Run(std::move(arguments));
}
