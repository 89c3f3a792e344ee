// libFuzzer entry for saved games (game_load, game_load_buffer) with the rooms, layers and
// instances they carry: a stream is applied whole or refused with a reason, leaving the game
// running; an applied state saves again, that stream loads, and saving it once more writes the
// same records (the first load may place an instance saved on no layer on its depth's).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/world/saved/fuzz/saved_game_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One world for the whole run, as in a game that loads many saves.
    static vornak::test::SavedGameWorld* const world = new vornak::test::SavedGameWorld();
    std::unique_ptr<vornak::IBuffer> stream =
        vornak::IBuffer::OnData(std::vector<uint8_t>(data, data + size), vornak::buffer_fixed, 1);
    std::string error;
    if (!vornak::Game_ReadState(*stream, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::vector<uint8_t> saved = world->Save();
    if (saved.empty()) std::abort();
    std::unique_ptr<vornak::IBuffer> again =
        vornak::IBuffer::OnData(std::vector<uint8_t>(saved), vornak::buffer_fixed, 1);
    if (!vornak::Game_ReadState(*again, &error)) std::abort();
    if (world->Save() != saved) std::abort();
    return 0;
}
