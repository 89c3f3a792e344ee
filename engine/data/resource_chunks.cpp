#include "engine/data/resource_chunks.h"

#include "engine/data/chunk_index.h"
#include "engine/data/chunk_reader.h"
#include "engine/data/chunk_tags.h"
#include "engine/data/game_header.h"
#include "engine/data/game_options.h"

namespace vornak {

GameResources ReadResourceChunks(std::span<const uint8_t> file, const ChunkIndex& chunks,
                                 const CheckedStrings& strings, const GameHeader& header,
                                 const GameOptions& options) {
    const auto reader = [&](uint32_t tag) -> std::optional<ChunkReader> {
        const ChunkEntry* entry = chunks.Find(tag);
        if (!entry) return std::nullopt;
        return ChunkReader(file, *entry, chunks.Find(chunk::kStrg), &strings);
    };
    const bool version2 = header.Version2();
    GameResources r;
    // Entries first, whatever the file order: the records below refer to them by offset.
    if (auto c = reader(chunk::kTpag)) r.pageEntries = ReadTexturePageEntries(*c);
    if (auto c = reader(chunk::kTxtr)) r.texturePages = ReadTexturePages(*c, version2, r.pageEntries);
    if (auto c = reader(chunk::kTgin)) r.textureGroups = ReadTextureGroups(*c);
    if (auto c = reader(chunk::kEmbi)) r.embeddedImages = ReadEmbeddedImages(*c, r.pageEntries);
    if (auto c = reader(chunk::kSprt)) r.sprites = ReadSprites(*c, version2, r.pageEntries);
    if (auto c = reader(chunk::kBgnd)) r.backgrounds = ReadBackgrounds(*c, version2, r.pageEntries);
    if (auto c = reader(chunk::kFont)) r.fonts = ReadFonts(*c, header.bytecodeVersion, r.pageEntries);
    if (auto c = reader(chunk::kShdr)) r.shaders = ReadShaders(*c);
    if (auto c = reader(chunk::kAgrp); c && options.AudioOn()) r.audioGroups = ReadAudioGroups(*c);
    if (auto c = reader(chunk::kAudo)) r.audioData = ReadAudioData(*c);
    // Audio groups are in use only when there is a group besides the main file's.
    if (auto c = reader(chunk::kSond))
        r.sounds = ReadSounds(*c, r.audioGroups.size() > 1, r.audioData.size());
    if (auto c = reader(chunk::kLang)) r.languages = ReadLanguages(*c);
    if (auto c = reader(chunk::kExtn)) r.extensions = ReadExtensions(*c);
    return r;
}

} // namespace vornak
