#include <string>
#include <vector>

#include "demo/demo_world.h"
#include "engine/app/program.h"
#include "engine/app/runner_world.h"

int main(int argc, char** argv) {
    // The room world, with the demo's walkers on top when the game carries the demo's scripts.
    static vornak::demo::DemoWorld demoWorld;
    vornak::Runner_SetWorld(&demoWorld);
    std::vector<std::string> arguments(argv, argv + argc);
    return vornak::Program_Run(std::move(arguments));
}
