/*
 * Creates the built-in effects by writing settings into a fixed set of shared particle types and
 * then spawning particles of them. Effect_CreateScaled first makes sure the systems and types
 * exist, packs its arguments into a Call and picks a maker function by kind. The maker chooses its
 * type by kind and size, fills it in through Recipe and only then creates particles, since the
 * types are rewritten on each use. The frame scale multiplies speeds and size increments and
 * divides lifetimes, so more frames with smaller steps cover the same ground.
 */
#include "engine/physics/particles/effect.h"

#include <array>
#include <cmath>

#include "engine/core/builtins/random.h"
#include "engine/physics/particles/particle_layers.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/physics/particles/particle_type.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {

namespace {

// The effect types in creation order: explosion (two per size), then one per size of ring,
// ellipse, firework, smoke, rising smoke, star, spark, flare and cloud, then rain and snow.
constexpr int32_t kExplosionTypes = 0, kRingTypes = 6, kEllipseTypes = 9, kFireworkTypes = 12,
                  kSmokeTypes = 15, kSmokeUpTypes = 18, kStarTypes = 21, kSparkTypes = 24, kFlareTypes = 27,
                  kCloudTypes = 30, kRainType = 33, kSnowType = 34, kEffectTypeCount = 35;

// The ids in types mean something only while typesMade is true; before that they are plain zeros.
// A system id of -1 means none has been made yet.
struct EffectState {
    int32_t above = -1;
    int32_t below = -1;
    bool typesMade = false;
    std::array<int32_t, kEffectTypeCount> types{};
};
EffectState g_effects;

/// The settings of one effect type, written as the type built-ins would write them.
class Recipe {
  public:
    // Refers to the type itself, so each setter takes effect at once, and the id must name an
    // existing type. Settings that a recipe does not mention keep their earlier values.
    Recipe(int32_t type, float s) : m_t(*ParticleType_Get(type)), m_s(s) {}

    Recipe& Shape(int32_t shape) {
        m_t.shape = shape;
        m_t.sprite = -1;
        return *this;
    }
    Recipe& Size(float min, float max, float increment) {
        m_t.sizeMin = min, m_t.sizeMax = max, m_t.sizeIncrement = increment, m_t.sizeWiggle = 0;
        return *this;
    }
    Recipe& Speed(float min, float max, float increment) {
        m_t.speedMin = min, m_t.speedMax = max, m_t.speedIncrement = increment, m_t.speedWiggle = 0;
        return *this;
    }
    Recipe& Direction(float min, float max, float wiggle = 0) {
        m_t.directionMin = min, m_t.directionMax = max, m_t.directionIncrement = 0,
        m_t.directionWiggle = wiggle;
        return *this;
    }
    Recipe& Orientation(float min, float max, bool relative = false) {
        m_t.angleMin = min, m_t.angleMax = max, m_t.angleIncrement = 0, m_t.angleWiggle = 0;
        m_t.angleRelative = relative;
        return *this;
    }
    // The middle value is the mean of the two ends: Alpha2(1, 0.4) fades through 0.7.
    Recipe& Alpha2(float first, float last) { return Alpha3(first, (first + last) * 0.5f, last); }
    Recipe& Alpha3(float a1, float a2, float a3) {
        m_t.alpha1 = a1, m_t.alpha2 = a2, m_t.alpha3 = a3;
        return *this;
    }
    Recipe& Scale(float x, float y) {
        m_t.xscale = x, m_t.yscale = y;
        return *this;
    }
    Recipe& Gravity(float amount, float direction) {
        m_t.gravityAmount = amount, m_t.gravityDirection = direction;
        return *this;
    }
    /// Lifetimes in steps at 30 steps a second, taken to the scaled frame count.
    Recipe& Life(float min, float max) {
        m_t.lifeMin = Frames(min), m_t.lifeMax = Frames(max);
        return *this;
    }

  private:
    // At a scale of 0.5, 15 steps become 30 frames, and a speed of 4 scaled to 2 still travels 60
    // pixels. nearbyint rounds halves to even by default, so 382.5 becomes 382. The scale must not
    // be zero.
    int32_t Frames(float steps) const { return static_cast<int32_t>(std::nearbyint(steps / m_s)); }
    CParticleType& m_t;
    float m_s;
};

// Sizes other than 0 and 2 count as medium, including negative ones. SizeIndex must follow the
// same rule, or an effect would write one size's values into another size's type.
struct PerSize {
    float small, medium, large;
    float Of(int32_t size) const { return size == 0 ? small : size == 2 ? large : medium; }
};

int32_t SizeIndex(int32_t size) {
    return size == 0 ? 0 : size == 2 ? 2 : 1;
}

void EnsureSystem(int32_t& system, float layerDepth, float plainDepth) {
    // The id is looked up on every effect, so a system that has been destroyed in the meantime is
    // simply made again. The reference parameter stores the new id in g_effects.
    if (ParticleSystem_Get(system) != nullptr) return;
    system = Particle_CreateSystem(-1, true);
    if (CParticleSystem* made = ParticleSystem_Get(system)) {
        // The depth is written straight into the system, so the layer code has to be told
        // afterwards. Larger depths lie further back, which puts 50 or 100000 below and the
        // negative values above.
        made->depth = Layer_Version2() ? layerDepth : plainDepth;
        ParticleLayer_DepthChanged(system);
    }
}

void EnsureResources() {
    EnsureSystem(g_effects.below, 50, 100000);
    EnsureSystem(g_effects.above, -15000, -100000);
    // Unlike the systems, the types are not looked up again; the flag alone decides whether they
    // are made.
    if (g_effects.typesMade) return;
    g_effects.typesMade = true;
    for (int32_t& type : g_effects.types)
        type = ParticleType_Create();
}

int32_t Type(int32_t group, int32_t size) {
    // The large star, for example, is entry 21 + 2 = 23. This fits only groups with one type per
    // size, so explosions, rain and snow index the array themselves.
    return g_effects.types[static_cast<size_t>(group + SizeIndex(size))];
}

struct RoomSize {
    float width = 0, height = 0;
};
RoomSize CurrentRoomSize() {
    const CRoom* room = Room_Current();
    // Without a current room the size is 0 by 0, which gives rain and snow a lifetime of zero.
    return room != nullptr ? RoomSize{static_cast<float>(room->width), static_cast<float>(room->height)}
                           : RoomSize{};
}

struct Call {
    int32_t system;
    float x, y;
    int32_t size;
    uint32_t colour;
    float s;
};

void Explosion(const Call& c) {
    // Each size owns two neighbouring types: large uses entries 4 and 5, the first for the flying
    // puffs and the second for the core.
    const auto pair = static_cast<size_t>(kExplosionTypes + 2 * SizeIndex(c.size));
    const int32_t first = g_effects.types[pair], core = g_effects.types[pair + 1];
    const float size = PerSize{0.1f, 0.3f, 0.4f}.Of(c.size);
    Recipe(first, c.s)
        .Shape(10)
        .Size(size, size, PerSize{0.05f, 0.1f, 0.2f}.Of(c.size) * c.s)
        .Orientation(0, 360)
        .Direction(0, 360)
        .Speed(PerSize{2, 4, 7}.Of(c.size) * c.s, PerSize{2, 4, 7}.Of(c.size) * c.s,
               PerSize{-0.1f, -0.18f, -0.2f}.Of(c.size) * c.s)
        .Alpha2(0.6f, 0)
        .Life(PerSize{10, 12, 15}.Of(c.size), PerSize{15, 17, 20}.Of(c.size));
    Particle_CreateColour(c.system, c.x, c.y, first, c.colour, 20);
    const float coreLife = PerSize{15, 17, 20}.Of(c.size);
    // No speed is set here, so the core keeps the one its type was created with. It is a single
    // particle in colour 0, black, whatever colour the caller asked for.
    Recipe(core, c.s)
        .Shape(10)
        .Size(size, size, PerSize{0.1f, 0.2f, 0.4f}.Of(c.size) * c.s)
        .Orientation(0, 360)
        .Alpha2(0.8f, 0)
        .Life(coreLife, coreLife);
    Particle_CreateColour(c.system, c.x, c.y, core, 0, 1);
}

/// Ring, ellipse, star, spark, flare and cloud: one particle of the size's type.
void Single(const Call& c, int32_t kind) {
    // The lifetimes are chosen up front and applied after the switch. Rings and ellipses get a
    // range, while the other kinds get one fixed value.
    const float lifeMin = kind == kEffectRing || kind == kEffectEllipse ? PerSize{10, 13, 18}.Of(c.size)
                          : kind == kEffectCloud                        ? 100
                                                                        : PerSize{20, 25, 30}.Of(c.size);
    const float lifeMax =
        kind == kEffectRing || kind == kEffectEllipse ? PerSize{12, 15, 20}.Of(c.size) : lifeMin;
    int32_t type = -1;
    switch (kind) {
    case kEffectRing:
    case kEffectEllipse: {
        const bool ring = kind == kEffectRing;
        type = Type(ring ? kRingTypes : kEllipseTypes, c.size);
        // Both start at size 0 and only grow: a medium ring gains 0.25 a step for 13 to 15 steps
        // at scale 1, ending between 3.25 and 3.75. The ellipse is the same shape at half height.
        const PerSize grow = ring ? PerSize{0.15f, 0.25f, 0.4f} : PerSize{0.2f, 0.35f, 0.6f};
        Recipe recipe(type, c.s);
        recipe.Shape(6).Size(0, 0, grow.Of(c.size) * c.s).Alpha2(1, 0);
        if (!ring) recipe.Scale(1, 0.5f);
        break;
    }
    case kEffectStar:
    case kEffectSpark:
    case kEffectFlare: {
        const bool star = kind == kEffectStar;
        type = Type(star ? kStarTypes : kind == kEffectSpark ? kSparkTypes : kFlareTypes, c.size);
        // The small star's range is empty (0.4 to 0.3): it starts at its minimum.
        const float min = PerSize{0.4f, 0.75f, 1.2f}.Of(c.size);
        const float max = star ? PerSize{0.3f, 0.75f, 1.2f}.Of(c.size) : min;
        // The shrink rate matches the lifetime, so the particle vanishes just as it ends: medium
        // starts at 0.75 and loses 0.03 over 25 steps, large starts at 1.2 and loses 0.04 over 30.
        Recipe(type, c.s)
            .Shape(star                   ? 4
                   : kind == kEffectSpark ? 9
                                          : 8)
            .Size(min, max, PerSize{-0.02f, -0.03f, -0.04f}.Of(c.size) * c.s)
            .Orientation(0, 360);
        break;
    }
    default: {
        type = Type(kCloudTypes, c.size);
        const float size = PerSize{2, 4, 8}.Of(c.size);
        // Needs Alpha3, as the cloud fades in and out again; Alpha2(0, 0) would give a middle of 0
        // and leave it invisible.
        Recipe(type, c.s).Shape(10).Size(size, size, 0).Scale(1, 0.5f).Alpha3(0, 0.3f, 0);
        break;
    }
    }
    // A second recipe on the same type changes only the lifetime and leaves the settings from the
    // switch in place. It has to come before the particle is created.
    Recipe(type, c.s).Life(lifeMin, lifeMax);
    Particle_CreateColour(c.system, c.x, c.y, type, c.colour, 1);
}

void Firework(const Call& c) {
    // All sizes share entry 13; the recipe rewrites the settings that depend on size each time.
    const int32_t type = g_effects.types[static_cast<size_t>(kFireworkTypes + 1)];
    Recipe(type, c.s)
        .Shape(8)
        .Size(0.1f, 0.2f, 0)
        .Direction(0, 360)
        .Alpha2(1, 0.4f)
        .Speed(0.5f * c.s, PerSize{3, 6, 8}.Of(c.size) * c.s, 0)
        .Life(PerSize{15, 20, 30}.Of(c.size), PerSize{25, 30, 40}.Of(c.size))
        .Gravity(PerSize{0.1f, 0.15f, 0.17f}.Of(c.size) * c.s, 270);
    Particle_CreateColour(c.system, c.x, c.y, type, c.colour,
                          static_cast<int32_t>(PerSize{75, 150, 250}.Of(c.size)));
}

void Smoke(const Call& c, bool rising) {
    const int32_t type = Type(rising ? kSmokeUpTypes : kSmokeTypes, c.size);
    const float life = PerSize{25, 30, 50}.Of(c.size);
    Recipe recipe(type, c.s);
    recipe.Shape(10)
        .Alpha2(0.4f, 0)
        .Size(PerSize{0.2f, 0.4f, 0.4f}.Of(c.size), PerSize{0.4f, 0.7f, 1}.Of(c.size), -0.01f * c.s)
        .Life(life, life);
    // Plain smoke sets neither direction nor speed. The two kinds use separate types, so the
    // upward motion written here cannot carry over to it.
    if (rising)
        recipe.Direction(90, 90).Speed(PerSize{3, 5, 6}.Of(c.size) * c.s, PerSize{4, 6, 7}.Of(c.size) * c.s,
                                       0);
    const auto spread = static_cast<int32_t>(PerSize{10, 30, 60}.Of(c.size));
    const auto count = static_cast<int32_t>(PerSize{6, 11, 16}.Of(c.size));
    for (int32_t i = 0; i < count; ++i) {
        // Two separate statements fix the order of the random draws. As function arguments their
        // order would be unspecified, and swapping them would change the positions a given seed
        // yields. For medium smoke, offsets start at 15 pixels left of and above the centre.
        const auto dy = static_cast<float>(Random_Int(spread));
        const auto dx = static_cast<float>(Random_Int(spread));
        const float half = static_cast<float>(spread / 2);
        Particle_CreateColour(c.system, c.x - half + dx, c.y - half + dy, type, c.colour, 1);
    }
}

/// Rain and snow fall over the whole room: x and y are not used.
void Weather(const Call& c, bool snow) {
    const int32_t type = g_effects.types[static_cast<size_t>(snow ? kSnowType : kRainType)];
    const RoomSize room = CurrentRoomSize();
    Recipe recipe(type, c.s);
    if (snow) {
        // The lifetime follows the room height so that flakes can cross it: at height 480 and
        // scale 1 they live 240 steps and travel 600 to 720 pixels.
        const float life = room.height * 0.5f;
        recipe.Shape(13).Size(0.1f, 0.25f, 0).Alpha3(0.6f, 0.6f, 0.6f).Orientation(0, 360);
        recipe.Speed(2.5f * c.s, 3 * c.s, 0).Direction(240, 300, 20).Life(life, life);
    } else {
        // Rain is faster and lives shorter: at height 480, 96 steps at speed 7 make 672 pixels.
        // Its orientation is relative, so the drops line up with their slanted fall.
        const float life = room.height * 0.2f;
        recipe.Shape(3).Size(0.2f, 0.3f, 0).Orientation(0, 0, true).Speed(7 * c.s, 7 * c.s, 0);
        recipe.Direction(260, 260).Alpha3(0.4f, 0.4f, 0.4f).Life(life, life);
    }
    const auto count = static_cast<int32_t>(snow ? PerSize{1, 3, 7}.Of(c.size) : PerSize{2, 5, 9}.Of(c.size));
    for (int32_t i = 0; i < count; ++i) {
        // Starts 10 to 30 pixels above the top edge, so particles do not pop up in view.
        const auto y = static_cast<float>(Random_Real(20.0) - 30.0);
        // The range is wider than the room because particles drift sideways. In a room 640 wide,
        // rain starts between 0 and 768, since it slants to the left, and snow between -60 and
        // 708, since it drifts both ways.
        float x = static_cast<float>(Random_Real(1.0)) * 1.2f * room.width;
        if (snow) x -= 60.0f;
        Particle_CreateColour(c.system, x, y, type, c.colour, 1);
    }
}

} // namespace

float Effect_FrameScale(double roomSpeed, double fps) {
    // A room speed of 60 measured at 60 gives 0.5. Measured at 40, the ratio is 1.5, so the real
    // rate counts and gives 0.75. Requiring both values to exceed 30 also keeps zero out of the
    // divisions.
    if (roomSpeed > 30 && fps > 30)
        return static_cast<float>(roomSpeed / fps < 1.2 ? 30 / roomSpeed : 30 / fps);
    return 1.0f;
}

float Effect_CurrentFrameScale() {
    ShellVariableServices& shell = ShellVariables();
    // Stays 0 when there is no current room, which leads to a scale of 1.
    double speed = 0;
    if (shell.HeaderVersion2()) {
        speed = shell.FrameTimer_GetFPS();
    } else if (const CRoom* room = Room_Current()) {
        speed = room->speed;
    }
    return Effect_FrameScale(speed, shell.Fps());
}

void Effect_CreateScaled(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour, float s) {
    // Must come before the Call is built, because it may replace the system ids that the Call
    // copies.
    EnsureResources();
    const Call c{below ? g_effects.below : g_effects.above, x, y, size, colour, s};
    switch (kind) {
    case kEffectExplosion:
        Explosion(c);
        break;
    case kEffectFirework:
        Firework(c);
        break;
    case kEffectSmoke:
    case kEffectSmokeUp:
        Smoke(c, kind == kEffectSmokeUp);
        break;
    case kEffectRain:
    case kEffectSnow:
        Weather(c, kind == kEffectSnow);
        break;
    case kEffectRing:
    case kEffectEllipse:
    case kEffectStar:
    case kEffectSpark:
    case kEffectFlare:
    case kEffectCloud:
        Single(c, kind);
        break;
    default:
        break;
    }
}

void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour) {
    Effect_CreateScaled(below, kind, x, y, size, colour, Effect_CurrentFrameScale());
}

int32_t Effect_AboveSystem() {
    return g_effects.above;
}
int32_t Effect_BelowSystem() {
    return g_effects.below;
}

void Effect_ClearAll() {
    // Only the particles go; the systems and types stay for the next effect.
    ParticleSystem_ClearParticles(g_effects.above);
    ParticleSystem_ClearParticles(g_effects.below);
}

void Effect_ForgetResources() {
    // Frees nothing itself, so it belongs after the types have been freed. The old ids stay in the
    // array until EnsureResources overwrites them. The systems need no such flag, as they are
    // looked up each time.
    g_effects.typesMade = false;
}

} // namespace vornak
