/*
 * Checks how particle systems are drawn, from blending and quad corners up to the order of
 * particles and depth groups. Some tests read pixels back from the offscreen target; the others
 * keep a BatchRecorder alive during the draw and inspect the vertices it caught. A quad takes six
 * vertices, so a vertex count divided by six tells how many particles were drawn.
 */
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/render_state.h"
#include "engine/physics/particles/particle_type.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/physics/particles/particle_gfx_fixture.h"

namespace vornak::test {
namespace {

class ParticleDrawTest : public ParticleGfxTest {
  protected:
    // The system can only be made after the base SetUp, which empties the particle tables and
    // would drop one made earlier.
    void SetUp() override {
        ParticleGfxTest::SetUp();
        system = Particle_CreateSystem(-1, true);
    }

    static int32_t Square(float size, uint32_t colour, float alpha, bool additive) {
        return ShapeType(kSquare, size, colour, alpha, additive);
    }

    int32_t system = -1;
};

TEST_F(ParticleDrawTest, AdditiveParticlesAddAndTheSystemEndsWithNormalBlending) {
    // The grey square is 64 wide and fills 0 to 64, so it lies under both small ones. At (16, 16)
    // adding gives 128 + 127 = 255; at (48, 48) normal blending gives about 255 / 2 + 128 / 2 =
    // 191. The normal particle comes after the additive one, so it also shows that blending is
    // switched back between particles.
    Particle_Create(system, 32, 32, Square(1, 0x808080, 1, false), 1);
    Particle_Create(system, 16, 16, Square(0.25f, 0xFFFFFF, 0.5f, true), 1);
    Particle_Create(system, 48, 48, Square(0.25f, 0xFFFFFF, 0.5f, false), 1);
    CallBuiltin("part_system_drawit", {system});
    EXPECT_EQ(RenderState_Get(kRsBlendDest), 6u) << "inverse source alpha";
    EXPECT_TRUE(NearRgba(PixelAt(16, 16), {255, 255, 255, 255}, 2));
    EXPECT_TRUE(NearRgba(PixelAt(48, 48), {191, 191, 191, 191}, 2));
    EXPECT_TRUE(NearRgba(PixelAt(48, 16), {128, 128, 128, 255}, 2));
}

TEST_F(ParticleDrawTest, BuiltInShapesAreQuadsOnWholePixelsTurnedAboutTheirCentre) {
    const int32_t type = Square(1, 0x123456, 0.5f, false);
    // Scaling y by 0.5 makes the quad 64 x 32, and the centre (10.7, 20.2) drops to (10, 20). The
    // left edge is then 10 - 32 = -22, the right 42, the top 20 - 16 = 4 and the bottom 36.
    CallBuiltin("part_type_scale", {type, 1, 0.5});
    Particle_Create(system, 10.7f, 20.2f, type, 1);
    BatchRecorder recorder;
    ParticleSystem_DrawInOrder(system);
    ParticleSystem_Get(system)->particles[0].angle = 90;
    ParticleSystem_DrawInOrder(system);
    const std::vector<RecordedBatch>& batches = recorder.Batches();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].texture, ParticleShape_Texture(kSquare));
    const std::vector<gpu::SpriteVertex>& v = batches[0].sprite;
    ASSERT_EQ(v.size(), 12u);
    // Top-left, top-right, bottom-right corners of the upright quad.
    EXPECT_EQ(v[0].x, -22);
    EXPECT_EQ(v[0].y, 4);
    EXPECT_EQ(v[1].x, 42);
    EXPECT_EQ(v[2].y, 36);
    EXPECT_EQ(v[0].colour, 0x7F123456u) << "alpha 0.5 truncated to 127 in the top byte";
    // A quarter turn: the corner (dx, dy) lands at (cx + dy, cy - dx).
    EXPECT_NEAR(v[6].x, 10 - 16, 1e-4);
    EXPECT_NEAR(v[6].y, 20 + 32, 1e-4);
    // Texture coordinates stay with their corners, so the image turns along with the quad.
    EXPECT_EQ(v[6].u, 0);
    EXPECT_EQ(v[7].u, 1);
}

TEST_F(ParticleDrawTest, NewToOldDrawsTheNewestFirst) {
    const int32_t type = Square(0.1f, 0xFFFFFF, 1, false);
    Particle_Create(system, 10, 10, type, 1);
    Particle_Create(system, 40, 40, type, 1);
    CallBuiltin("part_system_draw_order", {system, false});
    BatchRecorder recorder;
    ParticleSystem_DrawInOrder(system);
    const std::vector<RecordedBatch>& batches = recorder.Batches();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].sprite.size(), 12u);
    // The particle at x 40 was made last, so its quad has to come first in the batch.
    EXPECT_GT(batches[0].sprite[0].x, batches[0].sprite[6].x);
}

TEST_F(ParticleDrawTest, TheDepthWalkFindsAutomaticallyDrawnSystemsFromTheDeepest) {
    const int32_t second = Particle_CreateSystem(-1, true);
    const int32_t hidden = Particle_CreateSystem(-1, true);
    ParticleSystem_Get(system)->depth = 5;
    ParticleSystem_Get(second)->depth = 40;
    ParticleSystem_Get(hidden)->depth = 90;
    CallBuiltin("part_system_automatic_draw", {hidden, false});
    EXPECT_EQ(Particle_MaxDepth(), 40);
    EXPECT_EQ(Particle_NextDepthBelow(40), 5);
    // -1e9 is the answer when no automatically drawn system lies below the given depth, which ends
    // a walk.
    EXPECT_EQ(Particle_NextDepthBelow(5), -1e9f);
    const int32_t type = Square(0.1f, 0xFFFFFF, 1, false);
    Particle_Create(system, 10, 10, type, 1);
    Particle_Create(second, 10, 10, type, 2);
    BatchRecorder recorder;
    // The depth need not match exactly: 40.005 still finds the system at 40. Its two particles
    // make 12 vertices; the one at depth 5 would raise that to 18.
    Particle_DrawAtDepth(40.005f);
    ASSERT_EQ(recorder.Batches().size(), 1u);
    EXPECT_EQ(recorder.Batches()[0].sprite.size(), 12u) << "only the system at depth 40";
}

TEST_F(ParticleDrawTest, TheDrawPassWalksDepthGroupsDownToAnInstanceWithTheDepthCapped) {
    const int32_t middle = Particle_CreateSystem(-1, true);
    const int32_t front = Particle_CreateSystem(-1, true);
    ParticleSystem_Get(system)->depth = 20000;
    ParticleSystem_Get(middle)->depth = 50;
    ParticleSystem_Get(front)->depth = -5;
    const int32_t type = Square(0.1f, 0xFFFFFF, 1, false);
    for (const int32_t s : {system, middle, front})
        Particle_Create(s, 10, 10, type, 1);
    GR_SetVersion2Mode(true);
    BatchRecorder recorder;
    const float next = ParticleDraw_DrawDownTo(ParticleDraw_Services()->MaxDepth(), 40);
    const std::vector<RecordedBatch>& batches = recorder.Batches();
    // Switched off before the checks, because a failing ASSERT leaves the test at once and would
    // leave the mode on for later tests.
    GR_SetVersion2Mode(false);
    EXPECT_EQ(next, -5) << "the system in front of the instance waits";
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].sprite.size(), 12u);
    // Depth 20000 is written as z 11000, while 50 is under the cap and passes unchanged.
    EXPECT_EQ(batches[0].sprite[0].z, 11000);
    EXPECT_EQ(batches[0].sprite[6].z, 50);
}

} // namespace
} // namespace vornak::test
