/*
 * Collects images in parallel vectors and promises each a texture-page entry index before any
 * packing takes place. MakeSprite feeds frames in through Add and AddToSet and stores the indexes
 * in its record. Finish later packs each page group by itself and appends the entries in the order
 * of adding, which makes the promised indexes come true. Between construction and Finish nothing
 * else may add page entries to the same resources.
 */
#include "tools/pack/texture_atlas.h"

#include "tools/pack/chunk_builder.h"

#include <algorithm>
#include <set>
#include <string>

namespace vornak::pack {

TextureAtlas::TextureAtlas(GameResources& resources, PackerSettings settings)
    : m_resources(resources), m_settings(settings), m_firstEntry(resources.pageEntries.entries.size()) {}

// The index is the number of entries already there plus the image's place: with 10 entries
// present, the third image gets 12. The four vectors must grow together.
int32_t TextureAtlas::Add(RgbaImage image, bool trim, uint32_t pageGroup) {
    m_images.push_back(std::move(image));
    m_keepWhole.push_back(trim ? 0 : 1);
    m_pageGroups.push_back(pageGroup);
    // Its own place serves as set number, so an image starts out as a set of one.
    m_sets.push_back(static_cast<uint32_t>(m_sets.size()));
    return static_cast<int32_t>(m_firstEntry + m_images.size() - 1);
}

int32_t TextureAtlas::AddToSet(RgbaImage image, int32_t first) {
    // An entry below m_firstEntry wraps to a huge unsigned number, so the one comparison below
    // catches indexes on both sides.
    const size_t set = static_cast<size_t>(first) - m_firstEntry;
    if (set >= m_images.size()) throw PackError("an image set begins at an entry the atlas does not hold");
    const int32_t entry = Add(std::move(image), true, m_pageGroups[set]);
    // Replaces the number Add has just given with that of the set, so `first` may be any member of
    // it.
    m_sets.back() = m_sets[set];
    return entry;
}

void TextureAtlas::Finish() {
    if (m_images.empty()) return;
    // A changed count would shift the appended entries away from the indexes already handed out.
    if (m_resources.pageEntries.entries.size() != m_firstEntry)
        throw PackError("texture-page entries were added beside the atlas");
    // Groups are packed in ascending number, not in the order of adding, so entries are gathered
    // here by image place first.
    std::vector<TexturePageEntry> entries(m_images.size());
    std::set<uint32_t> groups(m_pageGroups.begin(), m_pageGroups.end());
    for (const uint32_t group : groups) {
        std::vector<size_t> members;
        std::vector<RgbaImage> images;
        std::vector<uint8_t> keepWhole;
        std::vector<uint32_t> sets;
        for (size_t i = 0; i < m_images.size(); ++i)
            if (m_pageGroups[i] == group) {
                members.push_back(i);
                images.push_back(std::move(m_images[i]));
                keepWhole.push_back(m_keepWhole[i]);
                sets.push_back(m_sets[i]);
            }
        // The current page count is passed as first page, so the page numbers of each group carry
        // on from those of the group before.
        PackedTextures packed = PackTextures(
            images, m_settings, static_cast<uint32_t>(m_resources.texturePages.size()), keepWhole, sets);
        for (TexturePage& page : packed.pages)
            m_resources.texturePages.push_back(std::move(page));
        // Puts results back in their places: for page groups 1, 0, 1, group 1 has members 0 and 2,
        // and its second entry goes to place 2.
        for (size_t k = 0; k < members.size(); ++k)
            entries[members[k]] = packed.entries[k];
    }
    for (const TexturePageEntry& e : entries)
        m_resources.pageEntries.entries.push_back(e);
    // m_firstEntry keeps its value, so an atlas serves one batch: images added after this would
    // make the next Finish throw.
    m_images.clear();
    m_keepWhole.clear();
    m_pageGroups.clear();
    m_sets.clear();
}

SpriteRecord MakeSprite(GameDescription& description, std::string_view name,
                        std::span<const RgbaImage> frames, TextureAtlas& atlas, bool precise,
                        uint32_t pageGroup) {
    if (frames.empty()) throw PackError("sprite " + std::string(name) + " has no frames");
    SpriteRecord s;
    s.name = name;
    s.extended = true;
    s.transparent = true;
    s.width = static_cast<int32_t>(frames[0].width);
    s.height = static_cast<int32_t>(frames[0].height);
    s.collisionKind = precise ? 1 : 0;
    // The box starts inside out so that the first opaque pixel sets all four sides. The sides are
    // inclusive: a lone pixel at (3, 5) gives left and right 3, top and bottom 5.
    int32_t left = s.width, top = s.height, right = -1, bottom = -1;
    for (const RgbaImage& f : frames) {
        if (f.width != frames[0].width || f.height != frames[0].height)
            throw PackError("sprite " + std::string(name) + ": its frames differ in size");
        // One byte per pixel, row by row; it stays empty when no mask is wanted.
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
        // The first frame opens the set and the others join it, which lets the packer keep the
        // sprite on one page.
        s.frames.push_back(s.frames.empty() ? atlas.Add(f, true, pageGroup)
                                            : atlas.AddToSet(f, s.frames.front()));
        if (precise) s.masks.push_back(description.Keep(std::move(mask)));
    }
    // `right` is still -1 only if no frame had an opaque pixel; the box then becomes the single
    // pixel at the origin.
    if (right < 0) left = top = right = bottom = 0;
    s.bboxLeft = left;
    s.bboxTop = top;
    s.bboxRight = right;
    s.bboxBottom = bottom;
    return s;
}

} // namespace vornak::pack
