#pragma once

#include <cstdint>

/// Particle types: how particles of a type look and behave over their life, kept in a global
/// table addressed by index, and the random-range rule that both types and emitters draw with.
/// Main thread only.
namespace vornak {

/// Emitter distributions, as game code names them.
enum ParticleDistribution : int32_t {
    kDistributionLinear = 0,
    kDistributionGaussian = 1,
    kDistributionInverseGaussian = 2,
};

/// Colour modes of a type.
enum ParticleColourMode : int32_t {
    kColourOne = 0,
    kColourTwo = 1,
    kColourThree = 2,
    kColourRgb = 3,
    kColourHsv = 4,
    kColourMix = 5,
};

constexpr int32_t kParticleShapeCount = 14;

struct CParticleType {
    int32_t sprite = -1;
    bool animate = true;
    bool stretch = false;
    bool randomFrame = false;
    int32_t shape = 0;
    float sizeMin = 1, sizeMax = 1, sizeIncrement = 0, sizeWiggle = 0;
    float xscale = 1, yscale = 1;
    int32_t lifeMin = 100, lifeMax = 100;
    int32_t deathType = 0, deathCount = 0;
    int32_t stepType = 0, stepCount = 0;
    float speedMin = 0, speedMax = 0, speedIncrement = 0, speedWiggle = 0;
    float directionMin = 0, directionMax = 0, directionIncrement = 0, directionWiggle = 0;
    float gravityAmount = 0, gravityDirection = 270;
    float angleMin = 0, angleMax = 0, angleIncrement = 0, angleWiggle = 0;
    bool angleRelative = false;
    int32_t colourMode = kColourOne;
    /// Colours (modes 0, 1, 2, 5) or the rgb/hsv ranges (modes 3, 4) in argument order.
    int32_t colours[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0};
    float alpha1 = 1, alpha2 = 1, alpha3 = 1;
    bool additive = false;

    /// The values part_type_clear sets: everything but the additive flag and the last three
    /// colour parameters.
    void Reset();
};

/// A new type with reset values in the first empty slot (the table grows by one when full).
int32_t ParticleType_Create();
/// Frees the type; its slot becomes free. Nothing for a bad index.
void ParticleType_Destroy(int32_t index);
/// The type in that slot, or null for an empty slot or an index out of range.
CParticleType* ParticleType_Get(int32_t index);
/// Number of slots holding a type.
int32_t Particle_CountTypes();
/// Frees every type and the table.
void ParticleType_FreeAll();

/// min when max - min is not positive, else min + Random_Real(1) (max - min).
float Particle_RandomRange(float min, float max);
/// A value in [a, b] drawn with one of the three distributions (linear for unknown codes).
float Particle_RandomInRange(float a, float b, int32_t distribution);
/// 1 in -count for a negative count, else the count: the particles a step or death asks for.
int32_t Particle_SpawnCount(int32_t count);

} // namespace vornak
