#include "tools/pack/texture_atlas.h"

#include "tools/pack/chunk_builder.h"

#include <algorithm>
#include <string>

namespace vornak::pack {

TextureAtlas::TextureAtlas(GameResources& resources, PackerSettings settings)
    : resources_(resources), settings_(settings), firstEntry_(resources.pageEntries.entries.size()) {}

int32_t TextureAtlas::Add(RgbaImage image, bool trim) {
    images_.push_back(std::move(image));
    keepWhole_.push_back(trim ? 0 : 1);
    return static_cast<int32_t>(firstEntry_ + images_.size() - 1);
}

void TextureAtlas::Finish() {
    if (images_.empty()) return;
    if (resources_.pageEntries.entries.size() != firstEntry_)
        throw PackError("texture-page entries were added beside the atlas");
    PackedTextures packed =
        PackTextures(images_, settings_, static_cast<uint32_t>(resources_.texturePages.size()), keepWhole_);
    for (TexturePage& page : packed.pages)
        resources_.texturePages.push_back(std::move(page));
    for (const TexturePageEntry& e : packed.entries)
        resources_.pageEntries.entries.push_back(e);
    images_.clear();
    keepWhole_.clear();
}

SpriteRecord MakeSprite(GameDescription& description, std::string_view name,
                        std::span<const RgbaImage> frames, TextureAtlas& atlas, bool precise) {
    if (frames.empty()) throw PackError("sprite " + std::string(name) + " has no frames");
    SpriteRecord s;
    s.name = name;
    s.extended = true;
    s.transparent = true;
    s.width = static_cast<int32_t>(frames[0].width);
    s.height = static_cast<int32_t>(frames[0].height);
    s.collisionKind = precise ? 1 : 0;
    int32_t left = s.width, top = s.height, right = -1, bottom = -1;
    for (const RgbaImage& f : frames) {
        if (f.width != frames[0].width || f.height != frames[0].height)
            throw PackError("sprite " + std::string(name) + ": its frames differ in size");
        std::vector<uint8_t> mask(precise ? size_t{f.width} * f.height : 0);
        for (uint32_t y = 0; y < f.height; ++y)
            for (uint32_t x = 0; x < f.width; ++x)
                if (f.pixels[(size_t{y} * f.width + x) * 4 + 3] != 0) {
                    if (precise) mask[size_t{y} * f.width + x] = 1;
                    left = std::min(left, static_cast<int32_t>(x));
                    right = std::max(right, static_cast<int32_t>(x));
                    top = std::min(top, static_cast<int32_t>(y));
                    bottom = std::max(bottom, static_cast<int32_t>(y));
                }
        s.frames.push_back(atlas.Add(f));
        if (precise) s.masks.push_back(description.Keep(std::move(mask)));
    }
    if (right < 0) left = top = right = bottom = 0;
    s.bboxLeft = left;
    s.bboxTop = top;
    s.bboxRight = right;
    s.bboxBottom = bottom;
    return s;
}

} // namespace vornak::pack
