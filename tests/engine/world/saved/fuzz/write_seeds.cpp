// Writes the saved-game fuzz target's seed corpus: the test world saved as it starts, with
// variables set, after moving to its persistent room, and back in the first room with a layer
// of two elements of each saved kind.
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

    vornak::Room_Switch(0);
    vornak::CRoom* room = vornak::Room_Current();
    vornak::CLayer* layer = vornak::Layer_Create(room, 50, "Ground");
    for (int i = 0; i < 2; ++i) {
        auto* tilemap = vornak::LayerPool_Take<vornak::CLayerTilemapElement>();
        tilemap->width = 2 + i;
        tilemap->height = 2;
        tilemap->cells.assign(static_cast<std::size_t>(tilemap->width * tilemap->height), 7u + i);
        vornak::Layer_AddElement(room, layer, tilemap, true);
        auto* sprite = vornak::LayerPool_Take<vornak::CLayerSpriteElement>();
        sprite->sprite = 5;
        sprite->x = 12.0f * static_cast<float>(i);
        vornak::Layer_AddElement(room, layer, sprite, true);
        auto* background = vornak::LayerPool_Take<vornak::CLayerBackgroundElement>();
        background->data.emplace().sprite = 5 - i;
        vornak::Layer_AddElement(room, layer, background, true);
        auto* tile = vornak::LayerPool_Take<vornak::CLayerTileElement>();
        tile->sprite = 5;
        tile->regionWidth = 4 + i;
        vornak::Layer_AddElement(room, layer, tile, true);
    }
    seeds.Write("layers", world.Save());
    return 0;
}
