#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/physics/particles/particle_type.h"
#include "engine/physics/particles/particle_update.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/physics/particles/particle_gfx_fixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// Particle systems drawn on the offscreen device and read back pixel by pixel: the built-in
// shapes, the particles' colours and alphas, additive blending and the order particles are laid
// down in. Expected pixels are worked out here from the blend equations.
namespace vornak::test {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};

/// One channel of `colour` (red in the low byte) drawn at the alpha byte `alpha` over `under`
/// with normal blending.
double Over(uint32_t colour, int channel, uint8_t alpha, double under) {
    const double c = (colour >> (8 * channel)) & 0xFF;
    return c * alpha / 255.0 + under * (255 - alpha) / 255.0;
}

class ParticlePixelTest : public ParticleGfxTest {
  protected:
    void SetUp() override {
        ParticleGfxTest::SetUp();
        system = Particle_CreateSystem(-1, true);
    }

    void Draw() const { Draw(system); }
    static void Draw(int32_t which) { CallBuiltin("part_system_drawit", {which}); }

    int32_t system = -1;
};

TEST_F(ParticlePixelTest, EveryBuiltInShapeLandsOnTheScreenTexelForPixel) {
    // A white particle of size 1 centred on the 64 x 64 screen covers it exactly: each pixel
    // shows its texel's alpha as a grey over black.
    for (int32_t shape = 0; shape < kParticleShapeCount; ++shape) {
        ClearTo(0);
        CallBuiltin("part_particles_clear", {system});
        Particle_Create(system, 32, 32, ShapeType(shape, 1, 0xFFFFFF, 1), 1);
        Draw();
        const std::vector<Rgba> pixels = ReadBack();
        int wrong = 0;
        std::string first;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int expected = ParticleShape_Alpha(shape, x, y);
                const Rgba& p = pixels[static_cast<size_t>(y * kSize + x)];
                if (std::abs(p[0] - expected) <= 1 && p[0] == p[1] && p[1] == p[2]) continue;
                if (wrong++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                            std::to_string(p[0]) + " not " + std::to_string(expected);
            }
        }
        EXPECT_EQ(wrong, 0) << kParticleShapeNames[shape] << ": " << first;
    }
}

TEST_F(ParticlePixelTest, TheShapesLookLikeTheirNames) {
    struct Probe {
        int x, y;
        bool lit;
    };
    struct Case {
        int32_t shape;
        std::vector<Probe> probes;
    };
    // Pixels of a size-1 particle at the screen's centre: (32, 32) is the middle, 28 pixels out
    // is near the rim, the corners lie outside every round shape.
    const Case cases[] = {
        {0, {{32, 32, true}, {36, 32, false}}},
        {1, {{32, 32, true}, {60, 32, true}, {32, 4, true}, {2, 2, false}}},
        {2, {{32, 32, true}, {0, 0, true}, {63, 63, true}}},
        {3, {{32, 32, true}, {8, 32, true}, {56, 31, true}, {32, 27, false}, {32, 36, false}}},
        {4, {{32, 32, true}, {32, 4, true}, {32, 58, false}, {2, 2, false}}}, // a point straight up
        {5, {{32, 32, false}, {60, 32, true}, {32, 4, true}, {2, 2, false}}},
        {6, {{32, 32, false}, {54, 32, true}, {2, 2, false}}},
        {7, {{32, 32, true}, {2, 2, false}}},
        {8, {{32, 32, true}, {2, 2, false}}},
        {9, {{32, 32, true}, {48, 48, false}, {2, 2, false}}},
        {10, {{32, 32, true}, {2, 2, false}}},
        {11, {{32, 32, true}, {2, 2, false}}},
        {12, {{32, 32, true}, {2, 2, false}}},
        {13, {{32, 32, true}, {56, 32, true}, {51, 21, false}, {2, 2, false}}}, // an arm across
    };
    for (const Case& c : cases) {
        ClearTo(0);
        CallBuiltin("part_particles_clear", {system});
        Particle_Create(system, 32, 32, ShapeType(c.shape, 1, 0xFFFFFF, 1), 1);
        Draw();
        const std::vector<Rgba> pixels = ReadBack();
        for (const Probe& probe : c.probes) {
            const int grey = pixels[static_cast<size_t>(probe.y * kSize + probe.x)][0];
            if (probe.lit)
                EXPECT_GE(grey, 96) << kParticleShapeNames[c.shape] << " at " << probe.x << ", " << probe.y;
            else
                EXPECT_LE(grey, 16) << kParticleShapeNames[c.shape] << " at " << probe.x << ", " << probe.y;
        }
    }
}

TEST_F(ParticlePixelTest, ColoursKeepRedInTheLowByteAndAlphasAreTruncatedToBytes) {
    struct Case {
        uint32_t colour;
        float alpha;
        bool additive;
    };
    const Case cases[] = {
        {0x0000FF, 1, false},     {0xFF0000, 1, false},   {0x3060C0, 1, false},   {0xFFFFFF, 0.5f, false},
        {0x00FF00, 0.25f, false}, {0x0000FF, 0.5f, true}, {0x204080, 0.2f, true},
    };
    constexpr uint8_t kGrey = 64;
    ClearTo(kGrey);
    // 12 x 12 squares along two rows, apart from one another.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const float x = 8.0f + 16.0f * static_cast<float>(i % 4),
                    y = 16.0f + 24.0f * static_cast<float>(i / 4);
        Particle_Create(system, x, y, ShapeType(kSquare, 12.0f / 64, c.colour, c.alpha, c.additive), 1);
    }
    Draw();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const int x = 8 + 16 * static_cast<int>(i % 4), y = 16 + 24 * static_cast<int>(i / 4);
        const auto alpha = static_cast<uint8_t>(c.alpha * 255);
        const Rgba drawn = PixelAt(x, y);
        for (int channel = 0; channel < 3; ++channel) {
            const double added = kGrey + ((c.colour >> (8 * channel)) & 0xFF) * alpha / 255.0;
            const double expected =
                c.additive ? std::min(added, 255.0) : Over(c.colour, channel, alpha, kGrey);
            EXPECT_NEAR(drawn[static_cast<size_t>(channel)], expected, 1.5)
                << std::hex << c.colour << std::dec << " at alpha " << c.alpha << (c.additive ? " added" : "")
                << ", channel " << channel;
        }
        EXPECT_EQ(PixelAt(x + 7, y), (Rgba{kGrey, kGrey, kGrey, 255})) << "the square is 12 pixels wide";
    }
}

TEST_F(ParticlePixelTest, ColourAndAlphaChangeOverTheLifeAsDrawn) {
    const int32_t type = ShapeType(kSquare, 0.25f, 0x0000FF, 1);
    CallBuiltin("part_type_colour2", {type, 0x0000FF, 0xFF0000});
    CallBuiltin("part_type_alpha2", {type, 1, 0});
    CallBuiltin("part_type_life", {type, 10, 10});
    Particle_Create(system, 32, 32, type, 1);
    for (int step = 0; step < 5; ++step)
        Particle_UpdateSystem(system);
    Draw();
    // Half-way: red and blue mixed evenly, drawn at half alpha over black.
    const Rgba drawn = PixelAt(32, 32);
    EXPECT_NEAR(drawn[0], 127.5 * 127 / 255, 2);
    EXPECT_EQ(drawn[1], 0);
    EXPECT_NEAR(drawn[2], 127.5 * 127 / 255, 2);
}

TEST_F(ParticlePixelTest, AnAdditiveLastParticleAddsAndWhatIsDrawnNextBlendsNormally) {
    constexpr uint8_t kGrey = 64;
    ClearTo(kGrey);
    Particle_Create(system, 16, 32, ShapeType(kSquare, 0.25f, 0x0000FF, 1), 1);
    const int32_t glow = ShapeType(kSquare, 0.25f, 0xFFFFFF, 0.25f, true);
    Particle_Create(system, 48, 32, glow, 1);
    Particle_Create(system, 48, 32, glow, 1);
    Draw();
    const int32_t after = Particle_CreateSystem(-1, true);
    Particle_Create(after, 52, 32, ShapeType(kSquare, 0.125f, 0xFF0000, 0.5f), 1);
    Draw(after);

    EXPECT_EQ(PixelAt(16, 32), (Rgba{255, 0, 0, 255}));
    const double glowed = kGrey + 2 * 63.0; // 0.25 x 255 truncated, twice
    EXPECT_TRUE(NearRgba(
        PixelAt(42, 32),
        {static_cast<uint8_t>(glowed), static_cast<uint8_t>(glowed), static_cast<uint8_t>(glowed), 255}, 1))
        << "two additive particles add twice";
    // The blue square laid over the glow with normal blending.
    const Rgba covered = PixelAt(52, 32);
    EXPECT_NEAR(covered[0], Over(0xFF0000, 0, 127, glowed), 1.5);
    EXPECT_NEAR(covered[2], Over(0xFF0000, 2, 127, glowed), 1.5);
}

TEST_F(ParticlePixelTest, OldToNewPutsTheNewestOnTopAndNewToOldTheOldest) {
    Particle_Create(system, 28, 32, ShapeType(kSquare, 0.25f, 0x0000FF, 1), 1);
    Particle_Create(system, 36, 32, ShapeType(kSquare, 0.25f, 0xFF0000, 1), 1);
    Draw();
    EXPECT_EQ(PixelAt(32, 32), (Rgba{0, 0, 255, 255})) << "the newer blue over the older red";
    EXPECT_EQ(PixelAt(22, 32), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(42, 32), (Rgba{0, 0, 255, 255}));
    CallBuiltin("part_system_draw_order", {system, false});
    Draw();
    EXPECT_EQ(PixelAt(32, 32), (Rgba{255, 0, 0, 255})) << "the older red over the newer blue";
    EXPECT_EQ(PixelAt(50, 32), kBlack);
}

TEST_F(ParticlePixelTest, WithoutLayersTheDepthWalkDrawsTheDeepestFirstAroundAnInstance) {
    // Red at depth 50 and blue at -5, laid around an instance at depth 30 (a green square drawn
    // between the two halves of the walk, as the room's draw does).
    const int32_t front = Particle_CreateSystem(-1, true), instance = Particle_CreateSystem(-1, true);
    ParticleSystem_Get(system)->depth = 50;
    ParticleSystem_Get(front)->depth = -5;
    CallBuiltin("part_system_automatic_draw", {instance, false});
    Particle_Create(system, 24, 32, ShapeType(kSquare, 0.375f, 0x0000FF, 1), 1);
    Particle_Create(instance, 32, 32, ShapeType(kSquare, 0.375f, 0x00FF00, 1), 1);
    Particle_Create(front, 40, 32, ShapeType(kSquare, 0.375f, 0xFF0000, 1), 1);
    const float next = ParticleDraw_DrawDownTo(ParticleDraw_Services()->MaxDepth(), 30);
    Draw(instance);
    ParticleDraw_DrawDownTo(next, kNoParticleDepth);
    EXPECT_EQ(PixelAt(14, 32), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(27, 32), (Rgba{0, 255, 0, 255})) << "the instance over the deeper system";
    EXPECT_EQ(PixelAt(36, 32), (Rgba{0, 0, 255, 255})) << "the nearer system over the instance";
    EXPECT_EQ(PixelAt(50, 32), (Rgba{0, 0, 255, 255}));
}

TEST_F(ParticlePixelTest, AGameDataShapeImageReplacesTheBuiltInShapeAboutItsCentre) {
    // A 64 x 64 image in quarters: red top-left, green top-right, blue bottom-left, white
    // bottom-right, bound as the square by a name that holds the shape's name.
    std::vector<uint8_t> pixels(64 * 64 * 4, 255);
    for (size_t y = 0; y < 64; ++y)
        for (size_t x = 0; x < 64; ++x) {
            uint8_t* p = &pixels[(y * 64 + x) * 4];
            if (y < 32) p[x < 32 ? 1 : 0] = p[2] = 0;
            if (y >= 32 && x < 32) p[0] = p[1] = 0;
        }
    const int32_t texture = Texture_Create(64, 64, pixels.data());
    const TexturePageEntry entry{0, 0, 64, 64, 0, 0, 64, 64, 64, 64, 0};
    const EmbeddedImage image{"art_pt_shape_square_big", 0};
    Particle_LoadShapeTextures({&image, 1}, {&entry, 1}, std::vector<int32_t>{texture});
    ASSERT_NE(ParticleShape_GameDataEntry(kSquare), nullptr);

    const int32_t type = ShapeType(kSquare, 1, 0xFFFFFF, 1);
    Particle_Create(system, 32, 32, type, 1);
    Draw();
    EXPECT_EQ(PixelAt(8, 8), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(56, 8), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(8, 56), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(56, 56), (Rgba{255, 255, 255, 255}));
    // A quarter turn in degrees turns the image counter-clockwise: green comes to the top-left;
    // a yellow tint leaves the white quarter yellow and the blue one black.
    ParticleSystem_Get(system)->particles[0].angle = 90;
    ParticleSystem_Get(system)->particles[0].colour = 0x00FFFF;
    ClearTo(0);
    Draw();
    EXPECT_EQ(PixelAt(8, 8), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(56, 8), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(PixelAt(8, 56), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(56, 56), (Rgba{0, 0, 0, 255}));

    Particle_LoadShapeTextures({}, {}, {});
    Texture_Free(texture);
}

TEST_F(ParticlePixelTest, SpriteParticlesShowTheFrameOfTheirAge) {
    // Three 8 x 8 frames, red, green and blue, with the origin at their centre.
    RgbaImage strip{24, 8, std::vector<uint8_t>(24 * 8 * 4, 255)};
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 24; ++x)
            for (uint32_t channel = 0; channel < 3; ++channel)
                strip.pixels[(y * 24 + x) * 4 + channel] = channel == x / 8 ? 255 : 0;
    auto sprite = std::make_unique<CSprite>();
    ASSERT_TRUE(sprite->SetFromStrip(strip, 3, false, true, false, false, 4, 4));
    const int32_t index = Sprite_Add(std::move(sprite));
    const int32_t plain = ShapeType(kSquare, 1, 0xFFFFFF, 1), stretched = ShapeType(kSquare, 1, 0xFFFFFF, 1);
    CallBuiltin("part_type_sprite", {plain, index, true, false, false});
    CallBuiltin("part_type_sprite", {stretched, index, true, true, false});
    CallBuiltin("part_type_life", {stretched, 6, 6});
    struct Case {
        int32_t type, age;
        Rgba colour;
    };
    const Case cases[] = {
        {plain, 0, {255, 0, 0, 255}},     {plain, 1, {0, 255, 0, 255}},
        {plain, 5, {0, 0, 255, 255}},     // age 5 wraps to frame 2
        {stretched, 2, {0, 255, 0, 255}}, // 3 frames x age 2 / life 6
        {stretched, 4, {0, 0, 255, 255}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Particle_Create(system, 8.0f + 12.0f * static_cast<float>(i), 32, cases[i].type, 1);
        ParticleSystem_Get(system)->particles[i].age = cases[i].age;
    }
    Draw();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(PixelAt(8 + 12 * static_cast<int>(i), 32), cases[i].colour) << "particle " << i;
    Sprite_FreeAll();
}

} // namespace
} // namespace vornak::test
