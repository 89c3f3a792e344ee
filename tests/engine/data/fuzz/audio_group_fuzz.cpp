// libFuzzer entry for audio-group files ("audiogroup1.dat" of the test game): any input is read
// whole or refused with a message naming the file, and a file that is read gives every sound of
// the group data inside the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/data/audio_chunks.h"
#include "tests/engine/data/resource_fixture.h"

namespace {

bool Inside(std::span<const uint8_t> part, const std::vector<uint8_t>& whole) {
    return part.empty() ||
           (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const vornak::test::Loaded game = vornak::test::RoundTrip(vornak::test::ResourceGame());
    if (!game.status.ok()) std::abort();
    const auto& sounds = game.data->resources.sounds;
    vornak::AudioGroupFile file;
    const vornak::LoadStatus status =
        vornak::AudioGroup_Read(std::vector<uint8_t>(data, data + size), 1, sounds, file);
    if (!status.ok()) {
        if (status.error.rfind("audiogroup1.dat", 0) != 0 || !file.bytes.empty() || !file.data.empty())
            std::abort();
        return 0;
    }
    for (const std::span<const uint8_t>& entry : file.data) {
        if (!Inside(entry, file.bytes)) std::abort();
    }
    for (const std::optional<vornak::SoundRecord>& sound : sounds) {
        if (sound && sound->group == 1 && !sound->Streamed() &&
            (sound->dataIndex < 0 || static_cast<size_t>(sound->dataIndex) >= file.data.size()))
            std::abort();
    }
    return 0;
}
