/*
 * Owns the table of particle types and supplies the random draws for ranges and spawn counts. A
 * freed slot is handed out again, so a particle that still carries the old index then follows the
 * new type. Changing the number or order of draws here alters what a seeded game produces.
 */
#include "engine/physics/particles/particle_type.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/builtins/random.h"

namespace vornak {

namespace {

std::vector<std::unique_ptr<CParticleType>> g_types;

constexpr float kSixth = 0.16666667f;

float UnitReal() {
    return static_cast<float>(Random_Real(1.0));
}

/// A normal-looking value in [-3, 3): drawn again until it passes the bell curve.
float BellDraw() {
    for (;;) {
        // Candidates span -3 to 3. One near 0 nearly always passes, one of 2 in about 14 % of
        // tries, so the number of draws per value varies.
        const float x = (UnitReal() - 0.5f) * 6.0f;
        if (std::exp(-0.5f * x * x) > UnitReal()) return x;
    }
}

} // namespace

void CParticleType::Reset() {
    const bool keepAdditive = additive;
    const int32_t kept[3] = {colours[3], colours[4], colours[5]};
    *this = CParticleType{};
    additive = keepAdditive;
    colours[3] = kept[0];
    colours[4] = kept[1];
    colours[5] = kept[2];
}

int32_t ParticleType_Create() {
    size_t slot = 0;
    while (slot < g_types.size() && g_types[slot] != nullptr)
        ++slot;
    if (slot == g_types.size()) g_types.emplace_back();
    g_types[slot] = std::make_unique<CParticleType>();
    return static_cast<int32_t>(slot);
}

void ParticleType_Destroy(int32_t index) {
    if (ParticleType_Get(index) != nullptr) g_types[static_cast<size_t>(index)].reset();
}

CParticleType* ParticleType_Get(int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < g_types.size()
               ? g_types[static_cast<size_t>(index)].get()
               : nullptr;
}

int32_t Particle_CountTypes() {
    int32_t count = 0;
    for (const auto& type : g_types)
        count += type != nullptr ? 1 : 0;
    return count;
}

void ParticleType_FreeAll() {
    g_types.clear();
    g_types.shrink_to_fit();
}

float Particle_RandomRange(float min, float max) {
    const float range = max - min;
    // The negated test also catches a NaN range. No random number is used up here.
    if (!(range > 0.0f)) return min;
    return min + UnitReal() * range;
}

float Particle_RandomInRange(float a, float b, int32_t distribution) {
    const float range = b - a;
    if (!(range > 0.0f)) return a;
    switch (distribution) {
    case kDistributionGaussian:
        return a + (BellDraw() + 3.0f) * kSixth * range;
    case kDistributionInverseGaussian: {
        float x = BellDraw();
        // Moves the lower half of the bell above the upper one, so values gather at both ends:
        // -0.5 becomes 5.5, about 0.92 of the range.
        if (x < 0.0f) x += 6.0f;
        return a + x * kSixth * range;
    }
    default:
        return a + UnitReal() * range;
    }
}

int32_t Particle_SpawnCount(int32_t count) {
    if (count >= 0) return count;
    const double chance = static_cast<double>(count) * -1.0;
    // For -4 the product runs from 0 to 4 and truncates to 0 in one case of four.
    return static_cast<int32_t>(Random_Real(1.0) * chance) == 0 ? 1 : 0;
}

} // namespace vornak
