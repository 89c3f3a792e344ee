/*
 * Parses atlas text line by line into pages and regions, then works out texture coordinates. Blank
 * lines separate pages, a line without a colon names a page or a region, and a line with one sets
 * a field on whichever was opened last. The loader sees each page when its header ends, before any
 * coordinates are computed, because it may supply the page size they are divided by. A malformed
 * number stops the read, leaving in the atlas what was read until then.
 */
#include "engine/physics/skeleton/skeleton_atlas.h"

#include <charconv>

namespace vornak {

namespace {

std::string_view Trim(std::string_view s) {
    // The carriage return is included so that text with CRLF line ends reads the same; the newline
    // itself is already cut off by the line split.
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

/// The comma-separated values after a key.
std::vector<std::string_view> Values(std::string_view text) {
    std::vector<std::string_view> values;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        // At least one value is pushed even for empty text, which is why the field readers may use
        // values[0] unchecked. Text such as "1,,2" gives three values, the middle one empty.
        values.push_back(Trim(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) return values;
        start = comma + 1;
    }
}

/// Reads `count` integers of a key's values into `out`.
bool Ints(std::string_view key, const std::vector<std::string_view>& values, size_t count, int32_t* out,
          std::string& error) {
    // Surplus values are ignored; too few are an error.
    if (values.size() < count) {
        error = "atlas: '" + std::string(key) + "' needs " + std::to_string(count) + " values";
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const std::string_view v = values[i];
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out[i]);
        // The parse must consume the whole value, so "12px" fails, as do an empty value and a
        // number too large for 32 bits.
        if (ec != std::errc{} || end != v.data() + v.size()) {
            error =
                "atlas: '" + std::string(key) + "' has a value that is not a whole number: " + std::string(v);
            return false;
        }
    }
    return true;
}

bool PageField(SkeletonAtlasPage& page, std::string_view key, const std::vector<std::string_view>& values,
               std::string& error) {
    if (key == "size") {
        int32_t size[2];
        // Parsing into a local array keeps the page's size unchanged unless both numbers are
        // valid.
        if (!Ints(key, values, 2, size, error)) return false;
        page.width = size[0];
        page.height = size[1];
    } else if (key == "format") {
        page.format = std::string(values[0]);
    } else if (key == "filter") {
        page.minFilter = std::string(values[0]);
        // A single filter name serves for both minifying and magnifying.
        page.magFilter = std::string(values.size() > 1 ? values[1] : values[0]);
    } else if (key == "repeat") {
        // Each axis is looked for on its own, so "xy" repeats both and "x" just the first.
        page.repeatX = values[0].find('x') != std::string_view::npos;
        page.repeatY = values[0].find('y') != std::string_view::npos;
    }
    // Unknown keys are skipped without an error.
    return true;
}

/// The region keys of two whole numbers and the fields they fill.
struct PairKey {
    std::string_view key;
    int32_t SkeletonAtlasRegion::*first;
    int32_t SkeletonAtlasRegion::*second;
};
using R = SkeletonAtlasRegion;
constexpr PairKey kPairKeys[] = {{"xy", &R::x, &R::y},
                                 {"size", &R::width, &R::height},
                                 {"orig", &R::originalWidth, &R::originalHeight},
                                 {"offset", &R::offsetX, &R::offsetY}};

bool RegionField(SkeletonAtlasRegion& region, std::string_view key,
                 const std::vector<std::string_view>& values, std::string& error) {
    int32_t pair[2];
    if (key == "rotate") {
        // Any other value, including another angle, counts as not rotated.
        region.rotate = values[0] == "true" || values[0] == "90";
    } else if (key == "index") {
        if (!Ints(key, values, 1, pair, error)) return false;
        region.index = pair[0];
    }
    for (const PairKey& field : kPairKeys) {
        if (key != field.key) continue;
        if (!Ints(key, values, 2, pair, error)) return false;
        region.*field.first = pair[0];
        region.*field.second = pair[1];
    }
    return true;
}

/// Texture coordinates from the place on the page; a rotated region spans its height across.
void FinishRegion(SkeletonAtlasRegion& region, const SkeletonAtlasPage& page) {
    // A region that gave no original size was not trimmed, so its packed size stands in.
    if (region.originalWidth == 0 && region.originalHeight == 0) {
        region.originalWidth = region.width;
        region.originalHeight = region.height;
    }
    // Without a page size the coordinates stay 0, which avoids a division by zero.
    if (page.width <= 0 || page.height <= 0) return;
    const float w = static_cast<float>(page.width), h = static_cast<float>(page.height);
    // A 64 by 32 region rotated at (10, 20) covers 32 across and 64 down. On a 256 by 128 page u
    // runs from 10/256 to 42/256 and v from 20/128 to 84/128.
    const int32_t across = region.rotate ? region.height : region.width;
    const int32_t down = region.rotate ? region.width : region.height;
    region.u = static_cast<float>(region.x) / w;
    region.v = static_cast<float>(region.y) / h;
    region.u2 = static_cast<float>(region.x + across) / w;
    region.v2 = static_cast<float>(region.y + down) / h;
}

} // namespace

const SkeletonPageImage* SkeletonPageImages::Next() {
    if (m_images.empty()) return nullptr;
    const SkeletonPageImage* image = &m_images[m_position];
    // The position stops on the last image, so two images are handed out as first, second, second.
    if (m_position + 1 < m_images.size()) ++m_position;
    return image;
}

const SkeletonAtlasRegion* SkeletonAtlas::FindRegion(std::string_view name) const {
    // When names repeat, the first region in file order is found.
    for (const SkeletonAtlasRegion& region : regions)
        if (region.name == name) return &region;
    return nullptr;
}

bool SkeletonAtlas_Read(std::string_view text, const SkeletonPageLoader& loader, SkeletonAtlas& atlas,
                        std::string& error) {
    atlas = SkeletonAtlas{};
    bool pageNext = true;        // after a blank line (or at the start) a name line opens a page
    bool pageHeaderOpen = false; // the page's own fields are still being read
    const auto closePage = [&] {
        if (!pageHeaderOpen) return;
        // The flag is cleared first, so a page reaches the loader once however many blank lines or
        // regions follow.
        pageHeaderOpen = false;
        if (loader) loader(atlas.pages.back());
    };
    size_t start = 0;
    // The bound is inclusive so that a start equal to the size still gives a final, empty line;
    // the step past the end then finishes the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        const std::string_view line = Trim(raw);
        if (line.empty()) {
            closePage();
            pageNext = true;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (pageNext) {
                atlas.pages.push_back(SkeletonAtlasPage{});
                atlas.pages.back().name = std::string(line);
                pageHeaderOpen = true;
                pageNext = false;
                continue;
            }
            // The first region name after a page also ends that page's header.
            closePage();
            if (atlas.pages.empty()) {
                error = "atlas: region '" + std::string(line) + "' before any page";
                return false;
            }
            atlas.regions.push_back(SkeletonAtlasRegion{});
            atlas.regions.back().name = std::string(line);
            atlas.regions.back().page = static_cast<int32_t>(atlas.pages.size()) - 1;
            continue;
        }
        const std::string_view key = Trim(line.substr(0, colon));
        const std::vector<std::string_view> values = Values(line.substr(colon + 1));
        // A field that comes before any page or region has no owner and is skipped.
        const bool ok = pageHeaderOpen           ? PageField(atlas.pages.back(), key, values, error)
                        : !atlas.regions.empty() ? RegionField(atlas.regions.back(), key, values, error)
                                                 : true;
        if (!ok) return false;
    }
    closePage();
    // Coordinates wait until the end, when every region field has been read and every page has
    // been through the loader.
    for (SkeletonAtlasRegion& region : atlas.regions)
        FinishRegion(region, atlas.pages[static_cast<size_t>(region.page)]);
    return true;
}

} // namespace vornak
