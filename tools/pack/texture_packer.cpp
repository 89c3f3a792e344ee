/*
 * Packs images onto pages in rows, here called shelves. PackTextures first crops and checks every
 * image, then orders the sets by height and gives each a page through trial placements, and only
 * then allocates the pages and copies pixels. Layouts are thus plain numbers until all places are
 * known, and a page's image is made no larger than its used area. Crops, places and page numbers
 * are kept per input image, so sorting never disturbs the order of the entries.
 */
#include "tools/pack/texture_packer.h"

#include "tools/pack/chunk_builder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace vornak::pack {

namespace {

struct Rect {
    uint32_t x = 0, y = 0, w = 0, h = 0;
};

/// The smallest rectangle holding every pixel whose alpha is not 0 (one pixel for an image
/// that is wholly transparent).
Rect OpaqueBounds(const RgbaImage& image) {
    // `right` and `bottom` lie one past the last opaque pixel, so a width is simply right - left.
    uint32_t left = image.width, top = image.height, right = 0, bottom = 0;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            if (image.pixels[(size_t{y} * image.width + x) * 4 + 3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (left >= right) return {0, 0, 1, 1};
    return {left, top, right - left, bottom - top};
}

// `used` is the x where the next image may start; it already counts the border to the left of that
// place.
struct Shelf {
    uint32_t y, height, used;
};

// The used sizes include the outer border and later become the size of the page image.
struct PageLayout {
    std::vector<Shelf> shelves;
    uint32_t usedHeight = 0, usedWidth = 0;
};

/// Finds a place for a w x h image (border included) on `page`, opening a shelf when needed.
bool Place(PageLayout& page, uint32_t w, uint32_t h, uint32_t side, uint32_t border, uint32_t& x,
           uint32_t& y) {
    // Takes the first shelf that is tall enough and has width left. With border 2, a 10 x 10 image
    // lands at (2, 2) and leaves `used` at 14, so a 10 x 8 one follows at (14, 2).
    for (Shelf& shelf : page.shelves)
        if (h <= shelf.height && shelf.used + w + border <= side) {
            x = shelf.used;
            y = shelf.y;
            shelf.used += w + border;
            page.usedWidth = std::max(page.usedWidth, shelf.used);
            return true;
        }
    // usedHeight already ends with a border, so a later shelf starts right there; only the first
    // one needs its own.
    const uint32_t top = page.shelves.empty() ? border : page.usedHeight;
    // Only the height is tested for a new shelf: callers must make sure that w plus two borders is
    // within `side`.
    if (top + h + border > side) return false;
    page.shelves.push_back({top, h, border + w + border});
    page.usedHeight = top + h + border;
    page.usedWidth = std::max(page.usedWidth, border + w + border);
    x = border;
    y = top;
    return true;
}

// Entry fields are signed 16-bit, so values above 32767 are refused instead of wrapping to
// negative ones.
int16_t Short(uint32_t v) {
    if (v > INT16_MAX)
        throw PackError("an image of " + std::to_string(v) + " pixels a side is too large for a page entry");
    return static_cast<int16_t>(v);
}

} // namespace

PackedTextures PackTextures(std::span<const RgbaImage> images, const PackerSettings& settings,
                            uint32_t firstPage, std::span<const uint8_t> keepWhole,
                            std::span<const uint32_t> sets) {
    const uint32_t side = settings.pageSize, border = settings.border;
    std::vector<Rect> crops(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const RgbaImage& image = images[i];
        // The alpha scan and the row copies index by width and height, so the pixel count must
        // match them exactly.
        if (image.pixels.size() != size_t{image.width} * image.height * 4 || image.Empty())
            throw PackError("image " + std::to_string(i) + " has no pixels or the wrong number of them");
        // `keepWhole` may be shorter than `images`; those past its end are trimmed.
        const bool whole = i < keepWhole.size() && keepWhole[i];
        crops[i] = whole ? Rect{0, 0, image.width, image.height} : OpaqueBounds(image);
        // With a page of 2048 and a border of 2, a crop may be at most 2044 a side. The placing
        // below relies on this.
        if (crops[i].w + 2 * border > side || crops[i].h + 2 * border > side)
            throw PackError("image " + std::to_string(i) + " (" + std::to_string(crops[i].w) + " x " +
                            std::to_string(crops[i].h) + " after trimming) does not fit on a page of " +
                            std::to_string(side) + " with a border of " + std::to_string(border));
    }
    // The sets, tallest image first, each with its images tallest first.
    std::vector<std::vector<size_t>> groups;
    {
        // Maps a set number to its position in `groups`, so members need not stand next to each
        // other in the input.
        std::map<uint32_t, size_t> groupOf;
        for (size_t i = 0; i < images.size(); ++i) {
            if (i >= sets.size()) {
                groups.push_back({i});
                continue;
            }
            const auto [at, added] = groupOf.try_emplace(sets[i], groups.size());
            if (added) groups.emplace_back();
            groups[at->second].push_back(i);
        }
    }
    const auto taller = [&](size_t a, size_t b) { return crops[a].h > crops[b].h; };
    // Tall images first keeps shelves from being opened too low for later ones. Stable sorting
    // keeps equal heights in input order, so the same input gives the same pages.
    for (std::vector<size_t>& members : groups)
        std::stable_sort(members.begin(), members.end(), taller);
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const std::vector<size_t>& a, const std::vector<size_t>& b) {
                         // front() is the tallest member because each set was sorted just before;
                         // no set is empty.
                         return taller(a.front(), b.front());
                     });

    // A shared size of 0, or one above the page size, falls back to the page size; then no image
    // counts as too large.
    const uint32_t shared = settings.sharedPageSize > 0 ? std::min(settings.sharedPageSize, side) : side;
    std::vector<PageLayout> layouts;
    std::vector<uint8_t> alone; // per layout: it holds one image too large for a shared page
    std::vector<uint32_t> pageOf(images.size());
    std::vector<Rect> placed(images.size());
    const auto tooLarge = [&](size_t i) {
        return crops[i].w + 2 * border > shared || crops[i].h + 2 * border > shared;
    };
    // Places all of `members` on shared page `p`, or none of them.
    const auto placeAll = [&](const std::vector<size_t>& members, size_t p) {
        // Works on a copy, so a set that fails halfway leaves the real layout untouched.
        PageLayout trial = layouts[p];
        std::vector<Rect> at;
        for (size_t i : members) {
            uint32_t x = 0, y = 0;
            if (!Place(trial, crops[i].w, crops[i].h, shared, border, x, y)) return false;
            at.push_back({x, y, crops[i].w, crops[i].h});
        }
        layouts[p] = std::move(trial);
        for (size_t k = 0; k < members.size(); ++k) {
            pageOf[members[k]] = static_cast<uint32_t>(p);
            placed[members[k]] = at[k];
        }
        return true;
    };
    // `alone` and `layouts` run in parallel and must grow and shrink together.
    const auto openPage = [&](uint8_t holdsOneLarge) {
        alone.push_back(holdsOneLarge);
        layouts.emplace_back();
        return layouts.size() - 1;
    };
    // Puts all of `members` on the first shared page that holds them, a new one when none does;
    // false, with nothing placed, when not even a new page holds them.
    const auto firstFit = [&](const std::vector<size_t>& members) {
        for (size_t p = 0; p < layouts.size(); ++p)
            if (!alone[p] && placeAll(members, p)) return true;
        if (placeAll(members, openPage(0))) return true;
        // The failed trial left the new page empty, so it is taken off again and no blank page is
        // put out.
        layouts.pop_back();
        alone.pop_back();
        return false;
    };
    for (const std::vector<size_t>& members : groups) {
        std::vector<size_t> together;
        for (size_t i : members) {
            if (!tooLarge(i)) {
                together.push_back(i);
                continue;
            }
            // Too large for a shared page but checked against `side` above, so placing it on an
            // empty page cannot fail. The rest of its set still tries to stay together.
            const size_t p = openPage(1);
            uint32_t x = 0, y = 0;
            Place(layouts[p], crops[i].w, crops[i].h, side, border, x, y);
            pageOf[i] = static_cast<uint32_t>(p);
            placed[i] = {x, y, crops[i].w, crops[i].h};
        }
        if (together.empty() || firstFit(together)) continue;
        // No page holds them all: each image goes where it fits.
        for (size_t i : together)
            firstFit({i});
    }

    PackedTextures out;
    for (const PageLayout& layout : layouts) {
        TexturePage& page = out.pages.emplace_back();
        page.encoding = settings.encoding;
        page.image.width = layout.usedWidth;
        page.image.height = layout.usedHeight;
        // Filled with zeros, so borders and gaps stay transparent.
        page.image.pixels.assign(size_t{layout.usedWidth} * layout.usedHeight * 4, 0);
    }
    for (size_t i = 0; i < images.size(); ++i) {
        const RgbaImage& from = images[i];
        RgbaImage& to = out.pages[pageOf[i]].image;
        const Rect c = crops[i], at = placed[i];
        // Copied row by row because the source and the page differ in width.
        for (uint32_t row = 0; row < c.h; ++row)
            std::memcpy(&to.pixels[(size_t{at.y + row} * to.width + at.x) * 4],
                        &from.pixels[(size_t{c.y + row} * from.width + c.x) * 4], size_t{c.w} * 4);
        // The crop's size stands twice because it is not scaled. A 32 x 32 image with opaque
        // pixels in 10 x 10 at (5, 6), placed at (2, 2) on page 3, gives 2, 2, 10, 10, 5, 6, 10,
        // 10, 32, 32, 3.
        out.entries.push_back({Short(at.x), Short(at.y), Short(c.w), Short(c.h), Short(c.x), Short(c.y),
                               Short(c.w), Short(c.h), Short(from.width), Short(from.height),
                               Short(firstPage + pageOf[i])});
    }
    return out;
}

} // namespace vornak::pack
