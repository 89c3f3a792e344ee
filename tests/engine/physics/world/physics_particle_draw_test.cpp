/*
 * Feeds particles to the plain and extended draws and checks the vertices that reach the sprite
 * batch. A test adds particles at pixel positions, opens a BatchRecorder, draws, and then reads
 * the recorded batches back, mostly through Quads, which cuts them into one entry per particle
 * again. The draws refer to the sprite made in SetUp through m_sprite, and the recorder has to be
 * open before the draw it is to capture.
 */
#include <memory>
#include <vector>

#include "engine/gfx/sprites/sprite_table.h"
#include "engine/physics/world/physics_particle_draw.h"
#include "engine/physics/world/physics_particle_system.h"
#include "tests/engine/gfx/gfx_test_support.h"

namespace vornak::test {
namespace {

constexpr float kScale = 0.1f;

/// Physics particles drawn on the offscreen device with a sprite of two 4 x 2 frames whose
/// origin is (1, 1); positions are in metres, 0.1 per pixel.
class PhysicsParticleDrawTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        // Leaves the sprite added below as the sole one, so that m_sprite + 1 names no sprite.
        Sprite_FreeAll();
        auto sprite = std::make_unique<CSprite>();
        RgbaImage strip{8, 2, std::vector<uint8_t>(8 * 2 * 4, 255)};
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with m_sprite
        // still -1.
        ASSERT_TRUE(sprite->SetFromStrip(strip, 2, false, true, false, false, 1, 1));
        m_sprite = Sprite_Add(std::move(sprite));
    }
    void TearDown() override {
        Sprite_FreeAll();
        GfxTest::TearDown();
    }

    void Add(float x, float y, std::uint32_t flags = 0, std::int32_t category = 0,
             PhysicsParticleColour colour = {0x11, 0x22, 0x33, 0x44}) {
        PhysicsParticleDef def;
        def.position.Set(x * kScale, y * kScale);
        def.flags = flags;
        def.category = category;
        def.colour = colour;
        m_system.CreateParticle(def);
    }
    // Lets every particle through: the mask has all type bits set, and category 0 accepts any
    // category.
    PhysicsParticleSelection All(std::int32_t frame = 0) const { return {~0u, 0, m_sprite, frame}; }
    std::int32_t FrameTexture(std::size_t frame) const {
        return Sprite_Data(m_sprite)->entries[frame].texture;
    }

    /// The quads drawn, as the first, second and fifth vertices (top-left, top-right, bottom-left).
    struct Quad {
        float x0, y0, x1, y1, x2, y2;
        std::uint32_t colour;
    };
    static std::vector<Quad> Quads(const std::vector<RecordedBatch>& batches) {
        std::vector<Quad> quads;
        for (const RecordedBatch& batch : batches) {
            // Six vertices make a quad. The bound is written as i + 5 < size because size - 5
            // would wrap around for an empty batch.
            for (std::size_t i = 0; i + 5 < batch.sprite.size(); i += 6) {
                const gpu::SpriteVertex* v = &batch.sprite[i];
                quads.push_back({v[0].x, v[0].y, v[1].x, v[1].y, v[4].x, v[4].y, v[0].colour});
            }
        }
        return quads;
    }

    PhysicsParticleSystem m_system;
    std::int32_t m_sprite = -1;
};

// The grid is 60 by 50, so the last particle is at (59, 49) and its quad starts one pixel up and
// left of it, at the sprite's origin. One batch takes 2730 quads and the next the remaining 270,
// so the cut between runs neither loses nor repeats a particle.
TEST_F(PhysicsParticleDrawTest, ManyParticlesGoInRunsTheBatchHoldsEachDrawnOnce) {
    for (int i = 0; i < 3000; ++i)
        Add(static_cast<float>(i % 60), static_cast<float>(i / 60));
    for (const bool ext : {false, true}) {
        BatchRecorder recorder;
        if (ext) {
            PhysicsParticles_DrawExt(m_system, kScale, All(), 1, 1, 0, 0xFFFFFF, 1);
        } else {
            PhysicsParticles_Draw(m_system, kScale, All());
        }
        const std::vector<RecordedBatch>& batches = recorder.Batches();
        ASSERT_EQ(batches.size(), 2u) << ext;
        EXPECT_EQ(batches[0].count(), 2730 * 6) << ext;
        EXPECT_EQ(batches[1].count(), 270 * 6) << ext;
        EXPECT_EQ(batches[0].texture, FrameTexture(0));
        const std::vector<Quad> quads = Quads(batches);
        EXPECT_NEAR(quads.back().x0, 59 - 1, 1e-3f);
        EXPECT_NEAR(quads.back().y0, 49 - 1, 1e-3f);
    }
}

// A particle without flags passes even mask 0; one with flags must share a bit with the mask. Mask
// 2 therefore takes flags 0, 2 and 6 but not 1. A category other than 0 must match too, which
// drops the flagless particle from the case with mask 3 and category 3.
TEST_F(PhysicsParticleDrawTest, ParticlesAreChosenByTypeMaskAndCategory) {
    Add(10, 0, 0, 0);
    Add(20, 0, 1, 3);
    Add(30, 0, 2, 3);
    Add(40, 0, 6, 4);
    const struct {
        std::uint32_t mask;
        std::int32_t category;
        std::vector<float> lefts;
    } cases[] = {
        {0, 0, {9}},
        {2, 0, {9, 29, 39}},
        {3, 3, {19, 29}},
        {8, 4, {}},
    };
    for (const auto& c : cases) {
        BatchRecorder recorder;
        PhysicsParticles_Draw(m_system, kScale, {c.mask, c.category, m_sprite, 0});
        std::vector<float> lefts;
        for (const Quad& quad : Quads(recorder.Batches()))
            lefts.push_back(quad.x0);
        EXPECT_EQ(lefts, c.lefts) << c.mask << " " << c.category;
    }
}

TEST_F(PhysicsParticleDrawTest, EachQuadSitsOnItsParticleInItsOwnColour) {
    Add(20, 30);
    BatchRecorder recorder;
    PhysicsParticles_Draw(m_system, kScale, All(-1)); // wraps to the last frame
    const std::vector<RecordedBatch>& batches = recorder.Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, FrameTexture(1));
    const std::vector<gpu::SpriteVertex>& v = batches[0].sprite;
    ASSERT_EQ(v.size(), 6u);
    // The origin puts the top-left corner at 20 - 1 = 19 and 30 - 1 = 29; the 4 x 2 frame puts the
    // opposite one at 23 and 31.
    EXPECT_NEAR(v[0].x, 19, 1e-4f);
    EXPECT_NEAR(v[0].y, 29, 1e-4f);
    EXPECT_NEAR(v[2].x, 23, 1e-4f);
    EXPECT_NEAR(v[2].y, 31, 1e-4f);
    EXPECT_EQ(v[0].colour, 0x44332211u) << "alpha in the high byte, red in the low";
    EXPECT_EQ(v[0].u, 0);
    EXPECT_EQ(v[2].u, 1);
    EXPECT_EQ(v[2].v, 1);
}

TEST_F(PhysicsParticleDrawTest, TheExtendedDrawScalesTurnsAndTintsEveryQuadAlike) {
    Add(20, 30);
    // Scale 2 gives an 8 x 4 quad with its origin at (2, 2). An angle of 0.01 must count as no
    // turn, since turning would shift the top-right corner by about 0.001, ten times the
    // tolerance. At 90 degrees an offset (x, y) becomes (y, -x): the top-right corner (6, -2) goes
    // to (-2, -6), which is (18, 24).
    const struct {
        float angle;
        Quad expected; // top-left, top-right, bottom-left
    } cases[] = {
        {0.01f, {18, 28, 26, 28, 18, 32, 0x7F0000FF}},
        {90, {18, 32, 18, 24, 22, 32, 0x7F0000FF}},
    };
    for (const auto& c : cases) {
        BatchRecorder recorder;
        // Alpha 0.5 gives 0.5 * 255 = 127, or 0x7F, in place of the colour's own top byte 0xAB.
        // The particle's colour plays no part.
        PhysicsParticles_DrawExt(m_system, kScale, All(), 2, 2, c.angle, 0xAB0000FF, 0.5f);
        const std::vector<Quad> quads = Quads(recorder.Batches());
        ASSERT_EQ(quads.size(), 1u);
        const Quad& q = quads[0];
        const Quad& e = c.expected;
        EXPECT_NEAR(q.x0, e.x0, 1e-4f) << c.angle;
        EXPECT_NEAR(q.y0, e.y0, 1e-4f) << c.angle;
        EXPECT_NEAR(q.x1, e.x1, 1e-4f) << c.angle;
        EXPECT_NEAR(q.y1, e.y1, 1e-4f) << c.angle;
        EXPECT_NEAR(q.x2, e.x2, 1e-4f) << c.angle;
        EXPECT_NEAR(q.y2, e.y2, 1e-4f) << c.angle;
        EXPECT_EQ(q.colour, e.colour) << c.angle;
    }
}

TEST_F(PhysicsParticleDrawTest, NothingIsDrawnWithoutASpriteOrAParticle) {
    // One recorder spans all three draws: no particles, an index past the last sprite, and index
    // -1.
    BatchRecorder recorder;
    PhysicsParticles_Draw(m_system, kScale, All());
    Add(20, 30);
    PhysicsParticles_Draw(m_system, kScale, {~0u, 0, m_sprite + 1, 0});
    PhysicsParticles_DrawExt(m_system, kScale, {~0u, 0, -1, 0}, 1, 1, 0, 0, 1);
    EXPECT_TRUE(recorder.Batches().empty());
}

} // namespace
} // namespace vornak::test
