#pragma once

#include "engine/data/audio_chunks.h"
#include "engine/data/extension_chunks.h"
#include "engine/data/graphic_chunks.h"
#include "engine/data/sprite_chunk.h"
#include "engine/data/texture_chunks.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkIndex;
class CheckedStrings;
struct GameHeader;
struct GameOptions;

/// The game's images, sounds, texts and extensions as read from the game-data file: texture
/// pages with their decoded pixels, the entries and records that refer to them, the sound
/// records and the main file's sound data. Views point into the loaded file.
struct GameResources {
    TexturePageEntries pageEntries;
    std::vector<TexturePage> texturePages;
    std::vector<TextureGroup> textureGroups;
    std::vector<EmbeddedImage> embeddedImages;
    std::vector<std::optional<SpriteRecord>> sprites;
    std::vector<std::optional<BackgroundRecord>> backgrounds;
    std::vector<std::optional<FontRecord>> fonts;
    std::vector<std::optional<ShaderRecord>> shaders;
    std::vector<std::optional<SoundRecord>> sounds;
    /// AGRP, read only when the options switch audio on.
    std::vector<std::string_view> audioGroups;
    /// AUDO of the main file: the data of audio group 0.
    std::vector<std::span<const uint8_t>> audioData;
    LanguageTable languages;
    std::vector<std::optional<ExtensionPackage>> extensions;
};

/// Reads the texture, graphic, audio, language and extension chunks of a file whose
/// container, header and options have been read. Throws DataError.
GameResources ReadResourceChunks(std::span<const uint8_t> file, const ChunkIndex& chunks,
                                 const CheckedStrings& strings, const GameHeader& header,
                                 const GameOptions& options);

} // namespace vornak
