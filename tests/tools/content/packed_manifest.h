#pragma once

#include "engine/data/game_data.h"
#include "tools/content/code_binding.h"
#include "tools/content/manifest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vornak::content {

/// A manifest staged into a temporary folder and packed with the pack library, then read back
/// with the engine's reader (code left unbound).
struct PackedManifest {
    PackedManifest(const std::string& folder, const std::vector<std::string>& registered);
    ~PackedManifest();

    std::filesystem::path stage;
    Manifest manifest;
    CodeLayout code;
    std::unique_ptr<GameData> data;
};

/// Reads a packed game-data file with the engine's reader; fails the test when it is refused.
std::unique_ptr<GameData> LoadGameData(const std::vector<uint8_t>& bytes);

/// Frame `frame` of sprite `sprite` as the file stores it, put back into its full frame (what the
/// packer cropped away is transparent).
RgbaImage PackedFrame(const GameData& data, int32_t sprite, int32_t frame);

/// Every object (index, name, parent, flags, events), empty slot, sprite (frames, size,
/// origin), sound, room (order, instances, layers, view 0), font and texture group of the
/// manifest is in the file, and the file holds nothing more.
void ExpectDataMatchesManifest(const GameData& data, const Manifest& manifest);

} // namespace vornak::content
