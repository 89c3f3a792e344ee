/*
 * Builds a skeleton sprite record whose texts and page images are byte spans handed back by the
 * game description, so the description must outlive the record. Both texts are scrambled before
 * being kept, and the pages are joined into one block.
 */
#include "tools/pack/skeleton_sprite_writer.h"

#include "engine/data/png_codec.h"
#include "engine/data/skeleton_scramble.h"
#include "tools/pack/chunk_builder.h"

#include <string>

namespace vornak::pack {

namespace {

constexpr int32_t kSkeletonLayoutWithPages = 2;

// Scrambles a copy, as the caller's text is a read-only view, and moves it into `description`,
// which owns the bytes the returned span shows.
std::span<const uint8_t> KeptScrambled(GameDescription& description, std::string_view text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    SkeletonText_Scramble(bytes);
    return description.Keep(std::move(bytes));
}

// Appends the lowest byte first: 0x01020304 becomes 04 03 02 01.
void PutWord(std::vector<uint8_t>& out, uint32_t word) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

} // namespace

SpriteRecord MakeSkeletonSprite(GameDescription& description, std::string_view name, std::string_view json,
                                std::string_view atlas, const std::vector<SkeletonPagePng>& pages) {
    SpriteRecord s;
    s.name = name;
    s.extended = true;
    s.transparent = true;
    s.kind = SpriteKind::Skeleton;
    s.kindVersion = kSkeletonLayoutWithPages;
    s.skeletonText = KeptScrambled(description, json);
    s.atlasText = KeptScrambled(description, atlas);
    std::vector<uint8_t> data;
    for (const SkeletonPagePng& png : pages) {
        // Decoding only checks the page and yields its size; the pixels are dropped and the PNG
        // bytes are stored as given.
        RgbaImage image;
        const std::string error = Png_Decode(png, image);
        if (!error.empty()) throw PackError("skeleton sprite " + std::string(name) + ": a page " + error);
        PutWord(data, image.width);
        PutWord(data, image.height);
        PutWord(data, static_cast<uint32_t>(png.size()));
        data.insert(data.end(), png.begin(), png.end());
    }
    s.skeletonPageCount = static_cast<int32_t>(pages.size());
    s.kindData = description.Keep(std::move(data));
    return s;
}

} // namespace vornak::pack
