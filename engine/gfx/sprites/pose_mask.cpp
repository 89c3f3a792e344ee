#include "engine/gfx/sprites/pose_mask.h"

#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vornak {

namespace {

/// Whether any of the `count` bytes from `bytes` is not 0, eight at a time.
bool AnyByteSet(const uint8_t* bytes, size_t count) {
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        any |= word;
    }
    for (; i < count; ++i)
        any |= bytes[i];
    return any != 0;
}

/// Room columns whose mask columns an unturned test works out at a time (on the stack).
constexpr int64_t kColumnRun = 256;

bool UnitScale(float scale) {
    return scale == 1.0f || scale == -1.0f;
}

/// The mask cells [*first, *last] that room cells [from, to] reach at a scale of 1 or -1, where
/// the mask coordinate is the offset (or its negation) plus the origin: a whole number, which the
/// division, the bias and the floor leave as it is. False when none lies in the mask's `size`.
bool UnitReach(int64_t from, int64_t to, int64_t position, float scale, double origin, int32_t size,
               int32_t* first, int32_t* last) {
    const int64_t sign = scale < 0 ? -1 : 1;
    const auto whole = static_cast<int64_t>(origin); // a sprite's origin is whole
    const int64_t a = (from - position) * sign + whole, b = (to - position) * sign + whole;
    const int64_t low = std::max<int64_t>(std::min(a, b), 0),
                  high = std::min<int64_t>(std::max(a, b), size - 1);
    if (low > high) return false;
    *first = static_cast<int32_t>(low);
    *last = static_cast<int32_t>(high);
    return true;
}

/// The cell of `coordinate`, -1 outside the mask's `size` (also for a NaN).
int32_t MaskCell(double coordinate, int32_t size) {
    return coordinate >= 0 && coordinate < size ? static_cast<int32_t>(coordinate) : -1;
}

/// The number of cells from `least` to `greatest`.
size_t Count(int32_t least, int32_t greatest) {
    return static_cast<size_t>(greatest - least) + 1;
}

} // namespace

PoseMask::PoseMask(const MaskPose& pose) : m_pose(pose) {
    const CSprite* sprite = Sprite_Data(pose.spriteIndex);
    if (sprite == nullptr || pose.xscale == 0.0f || pose.yscale == 0.0f) return;
    m_mask = sprite->MaskForImage(pose.imageIndex);
    m_originX = sprite->originX;
    m_originY = sprite->originY;
    if (pose.angle == 0.0f) return; // cos 0 and sin 0 are exactly 1 and 0
    const double a = pose.angle * 3.14159265358979323846 / 180.0;
    m_cos = std::cos(a);
    m_sin = std::sin(a);
}

// Unturned, cos is exactly 1 and sin exactly 0, so Solid's turned offsets are the offsets
// themselves: the same cells, worked out once per column and row instead of once per pixel.
int32_t PoseMask::Column(int64_t px) const {
    return MaskCell(MaskCoordinate(static_cast<double>(px - m_pose.x), m_pose.xscale, m_originX),
                    m_mask->width);
}

int32_t PoseMask::Row(int64_t py) const {
    return MaskCell(MaskCoordinate(static_cast<double>(py - m_pose.y), m_pose.yscale, m_originY),
                    m_mask->height);
}

bool PoseMask::AnySolidIn(const BoundingBox& area) const {
    BoundingBox r;
    if (!Valid() || !Box_Overlap(area, Box(), &r)) return false;
    if (Upright()) return AnySolidUpright(r);
    return AnySolidWhere(r, [](int32_t, int32_t) { return true; });
}

// Each mask row that the room rows reach, once: a row that repeats the row before (scales above
// 1) holds nothing new.
template <typename Test> bool PoseMask::AnyRow(const BoundingBox& r, Test test) const {
    const uint8_t* bits = m_mask->bits.data();
    const auto width = static_cast<size_t>(m_mask->width);
    int32_t first = 0, last = 0;
    if (UnitScale(m_pose.yscale)) {
        if (!UnitReach(r.top, r.bottom, m_pose.y, m_pose.yscale, m_originY, m_mask->height, &first, &last))
            return false;
        for (int32_t v = first; v <= last; ++v) {
            if (test(bits + static_cast<size_t>(v) * width)) return true;
        }
        return false;
    }
    int32_t previous = -1;
    for (int64_t y = r.top; y <= r.bottom; ++y) {
        const int32_t v = Row(y);
        if (v < 0 || v == previous) continue;
        previous = v;
        if (test(bits + static_cast<size_t>(v) * width)) return true;
    }
    return false;
}

// At a scale of 1 or -1 the room columns reach one span of mask columns, worked out from its
// ends. At another, each run of room columns reaches a set of mask columns; where neighbouring
// ones differ by at most one (scales of magnitude above 1), the set is every column from its
// least to its greatest. A mask row is then read as one span of bytes.
bool PoseMask::AnySolidUpright(const BoundingBox& r) const {
    int32_t least = 0, greatest = 0;
    const auto inSpan = [&](const uint8_t* row) { return AnyByteSet(row + least, Count(least, greatest)); };
    if (UnitScale(m_pose.xscale)) {
        return UnitReach(r.left, r.right, m_pose.x, m_pose.xscale, m_originX, m_mask->width, &least,
                         &greatest) &&
               AnyRow(r, inSpan);
    }
    std::array<int32_t, kColumnRun> columns;
    for (int64_t first = r.left; first <= r.right; first += kColumnRun) {
        const int64_t last = std::min<int64_t>(r.right, first + kColumnRun - 1);
        size_t count = 0;
        least = m_mask->width;
        greatest = -1;
        bool span = true;
        for (int64_t x = first; x <= last; ++x) {
            const int32_t u = Column(x);
            if (u < 0) continue;
            if (count > 0 && std::abs(u - columns[count - 1]) > 1) span = false;
            columns[count++] = u;
            least = std::min(least, u);
            greatest = std::max(greatest, u);
        }
        if (count == 0) continue;
        const auto atColumns = [&](const uint8_t* row) {
            return std::any_of(columns.begin(), columns.begin() + count,
                               [&](int32_t u) { return row[u] != 0; });
        };
        if (span ? AnyRow(r, inSpan) : AnyRow(r, atColumns)) return true;
    }
    return false;
}

bool Box_Overlap(const BoundingBox& a, const BoundingBox& b, BoundingBox* out) {
    *out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
    return out->left <= out->right && out->top <= out->bottom;
}

} // namespace vornak
