#pragma once

#include "engine/data/resource_chunks.h"
#include "tools/pack/chunk_builder.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

/// Writers of the texture, graphic, audio, language and extension chunks, each the mirror of
/// its reader in engine/data and built on the same layout definitions. Records name
/// texture-page entries by index; the writers turn them into offsets into TPAG.
namespace vornak::pack {

/// The body position of entry `index` of a TPAG chunk of `count` entries.
size_t TexturePageEntryPosition(size_t count, size_t index);

ChunkBuilder WriteTexturePageEntries(std::span<const TexturePageEntry> entries);
/// A page with `data` writes those bytes as they are; otherwise its image is encoded as its
/// encoding says (PNG, or a raw block of 16- or 32-bit pixels).
ChunkBuilder WriteTexturePages(std::span<const TexturePage> pages, bool version2);
ChunkBuilder WriteTextureGroups(std::span<const TextureGroup> groups);
ChunkBuilder WriteEmbeddedImages(std::span<const EmbeddedImage> images, size_t entryCount);
ChunkBuilder WriteSprites(std::span<const std::optional<SpriteRecord>> sprites, bool version2,
                          size_t entryCount);
ChunkBuilder WriteBackgrounds(std::span<const std::optional<BackgroundRecord>> backgrounds, bool version2,
                              size_t entryCount);
ChunkBuilder WriteFonts(std::span<const std::optional<FontRecord>> fonts, uint8_t dataVersion,
                        size_t entryCount);
ChunkBuilder WriteShaders(std::span<const std::optional<ShaderRecord>> shaders);
ChunkBuilder WriteSounds(std::span<const std::optional<SoundRecord>> sounds);
ChunkBuilder WriteAudioGroups(std::span<const std::string_view> names);
ChunkBuilder WriteAudioData(std::span<const std::span<const uint8_t>> data);
ChunkBuilder WriteLanguages(const LanguageTable& table);
ChunkBuilder WriteExtensions(std::span<const std::optional<ExtensionPackage>> packages);

/// Encodes a page's image in the raw block layout.
std::vector<uint8_t> EncodeRawImage(const RgbaImage& image, bool sixteenBit);

} // namespace vornak::pack

namespace vornak::pack {

/// The resource chunks that the engine's files place after the options (LANG, EXTN, SOND,
/// AGRP, SPRT, BGND, SHDR, FONT, TPAG, TGIN, EMBI) and those they place last (TXTR, AUDO).
void AppendLeadingResourceChunks(const GameResources& r, const GameHeader& header,
                                 std::vector<ChunkBuilder>& out);
void AppendTrailingResourceChunks(const GameResources& r, const GameHeader& header,
                                  std::vector<ChunkBuilder>& out);

} // namespace vornak::pack
