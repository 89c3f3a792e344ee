// Writes the saved-game fuzz target's seed corpus: the test world saved as it starts, with
// variables set, and after moving to its persistent room.
#include "tests/engine/world/saved/fuzz/saved_game_world.h"
#include "tests/fuzz_support/seed_writer.h"

int main(int argc, char** argv) {
    const vornak::test::SeedWriter seeds(argc, argv);
    vornak::test::SavedGameWorld world;
    seeds.Write("start", world.Save());

    world.SetVariable(vornak::Instance_FindById(100001), 1, 42.5);
    vornak::RValue_Free(world.Global(0));
    *world.Global(0) = vornak::RValue_MakeReal(7);
    vornak::Instance_FindById(100002)->SetPosition(44, 12);
    seeds.Write("variables", world.Save());

    vornak::Room_Switch(1);
    seeds.Write("persistent-room", world.Save());
    return 0;
}
