/*
 * Samples keyframe tracks and finds skeleton parts by name. Sampling locates the two keys around a
 * time, asks the earlier key's curve how far to ease between them, and blends the components by
 * that fraction. The lookups are linear scans that give the first match, reporting a miss as -1 or
 * as null.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/skeleton/skeleton_data.h"

namespace vornak {

namespace {

// One coordinate of a cubic Bezier whose ends are fixed at 0 and 1, so just the two inner control
// values are passed. With a = 0, b = 1 and s = 0.5 it gives 0.375 + 0.125 = 0.5.
float CubicAt(float a, float b, float s) {
    const float r = 1 - s;
    return 3 * r * r * s * a + 3 * r * s * s * b + s * s * s;
}

/// An angle difference taken into [-180, 180).
float ShortWay(float degrees) {
    // Floor, unlike truncation, also brings negative input into range: 350 becomes -10 and -190
    // becomes 170.
    return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

} // namespace

float SkeletonCurve::Ease(float t) const {
    switch (kind) {
    case Stepped:
        return 0;
    case Bezier: {
        // The curve's x grows with its parameter: halve the parameter's interval until x is t.
        float low = 0, high = 1;
        // After 24 halvings the interval is about 6e-8 wide, close to float resolution near 1, so
        // a fixed count replaces a convergence test.
        for (int i = 0; i < 24; ++i) {
            const float mid = (low + high) * 0.5f;
            (CubicAt(cx1, cx2, mid) < t ? low : high) = mid;
        }
        return CubicAt(cy1, cy2, (low + high) * 0.5f);
    }
    default:
        return t;
    }
}

void SkeletonKeys::Sample(float time, float* out) const {
    const size_t w = static_cast<size_t>(width);
    // A track without keys leaves the output as the caller filled it.
    if (times.empty()) return;
    // The times must ascend. This finds the first key strictly later than the time, so a time
    // exactly on a key starts from that key, and among keys sharing a time the last one counts.
    const size_t next =
        static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    // Outside the keyed range there is no pair to blend, so the first or last key's values are
    // held.
    if (next == 0 || next == times.size()) {
        const size_t key = next == 0 ? 0 : times.size() - 1;
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(key * w), w, out);
        return;
    }
    const size_t key = next - 1;
    const float span = times[next] - times[key];
    const float eased = curves[key].Ease(span > 0 ? (time - times[key]) / span : 0);
    for (size_t i = 0; i < w; ++i) {
        const float from = values[key * w + i];
        float change = values[next * w + i] - from;
        // From 170 to -170 the raw change of -340 becomes 20, so the turn goes through 180. The
        // result is not wrapped again and can reach 190.
        if (angular) change = ShortWay(change);
        out[i] = from + change * eased;
    }
}

const SkeletonAttachment* SkeletonSkin::Find(int32_t slot, std::string_view name) const {
    for (const SkeletonSkinEntry& entry : entries)
        if (entry.slot == slot && entry.attachment.name == name) return &entry.attachment;
    return nullptr;
}

namespace {
template <typename T> int32_t IndexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int32_t>(i);
    return -1;
}
} // namespace

int32_t SkeletonData::FindBone(std::string_view name) const {
    return IndexByName(bones, name);
}
int32_t SkeletonData::FindSlot(std::string_view name) const {
    return IndexByName(slots, name);
}
int32_t SkeletonData::FindSkin(std::string_view name) const {
    return IndexByName(skins, name);
}
int32_t SkeletonData::FindEvent(std::string_view name) const {
    return IndexByName(events, name);
}
const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const {
    const int32_t index = IndexByName(animations, name);
    return index >= 0 ? &animations[static_cast<size_t>(index)] : nullptr;
}

} // namespace vornak
