/*
 * Checks how particle systems live on room layers: which layer holds them, what a room change does
 * to them, and when they are drawn. Tests create systems through the built-ins, then switch rooms
 * or run the deferred event pass, and look the layer up again or walk the draw pass. A depth
 * change takes effect on the layer only in that deferred pass, so a test must run it before
 * expecting a move.
 */
#include "engine/app/frame/runner_room_services.h"
#include "engine/gfx/draw/draw_pass_walk.h"
#include "engine/physics/particles/effect.h"
#include "engine/physics/particles/particle_layers.h"
#include "engine/physics/particles/particle_type.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/objects/event_passes.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/physics/particles/particle_gfx_fixture.h"

namespace vornak::test {
namespace {

/// A version-2 game of two rooms, both with a layer "Sparks" (depth 10 in room 0, 30 in room
/// 1); room 0 also has "Ground" (depth 100). The program's room services are installed and
/// room 0 is entered.
class ParticleLayersTest : public ParticleGfxTest {
  protected:
    void SetUp() override {
        ParticleGfxTest::SetUp();
        // The services go in before Room_StartGame, so that entering room 0 already runs through
        // them. The previous ones are kept for TearDown.
        m_previousServices = Room_SetServices(&m_services);
        m_previousEventRoom = Event_SetRoom(&m_services);
        Layer_SetVersion2(true);
        Room_FreeAll();
        Room_InitGlobals();
        CRoom* first = Room_Get(Room_Add());
        Layer_Create(first, 10, "Sparks");
        Layer_Create(first, 100, "Ground");
        Layer_Create(Room_Get(Room_Add()), 30, "Sparks");
        Room_LoadOrder({0, 1});
        Room_StartGame();
    }
    void TearDown() override {
        // The rooms go while the services are still installed. The old services must be back
        // before the fixture dies, since m_services is a member and the global pointers would
        // outlive it.
        Room_FreeLiveRooms();
        Room_FreeAll();
        Layer_SetVersion2(false);
        Event_SetRoom(m_previousEventRoom);
        Room_SetServices(m_previousServices);
        ParticleGfxTest::TearDown();
    }

    static int32_t Int(const Value& value) { return static_cast<int32_t>(value.real()); }
    // Searches the current room only, so ask again after a room switch instead of keeping the
    // pointer. Null means the system is on no layer there.
    static CLayer* LayerOf(int32_t system) {
        return Layer_FindById(Room_Current(), Int(CallBuiltin("part_system_get_layer", {system})));
    }

  private:
    RunnerRoomServices m_services;
    RoomServices* m_previousServices = nullptr;
    EventRoom* m_previousEventRoom = nullptr;
};

TEST_F(ParticleLayersTest, APlainSystemFollowsItsLayerNameIntoTheNextRoom) {
    const int32_t system = Int(CallBuiltin("part_system_create"));
    ASSERT_NE(LayerOf(system), nullptr);
    EXPECT_EQ(LayerOf(system)->depth, 0) << "made at depth 0";
    // The lower-case name finds "Sparks", so layer names are matched without regard to case.
    EXPECT_EQ(Int(CallBuiltin("part_system_layer", {system, "sparks"})), -1);
    ASSERT_NE(LayerOf(system), nullptr);
    EXPECT_EQ(LayerOf(system)->name, "Sparks");
    Room_Switch(1);
    ASSERT_NE(LayerOf(system), nullptr);
    EXPECT_EQ(LayerOf(system)->name, "Sparks");
    // The depth is 30, that of the new room's own "Sparks", and not the 10 it had before: the name
    // decides, not the depth.
    EXPECT_EQ(LayerOf(system)->depth, 30);
}

TEST_F(ParticleLayersTest, ALayerSystemIsDestroyedAtRoomEndUnlessPersistent) {
    const int32_t owned = Int(CallBuiltin("part_system_create_layer", {"Ground"}));
    // The second argument makes the system persistent. Room 1 has no "Ground", so a layer of that
    // name has to be made there for this system.
    const int32_t kept = Int(CallBuiltin("part_system_create_layer", {"Ground", true}));
    EXPECT_EQ(Int(CallBuiltin("part_system_create_layer", {"Nowhere"})), -1);
    EXPECT_EQ(ParticleSystem_Get(owned)->depth, 100);
    Room_Switch(1);
    EXPECT_EQ(Int(CallBuiltin("part_system_exists", {owned})), 0);
    EXPECT_EQ(Int(CallBuiltin("part_system_exists", {kept})), 1);
    ASSERT_NE(LayerOf(kept), nullptr);
    EXPECT_EQ(LayerOf(kept)->name, "Ground") << "made in the new room at the system's depth";
    EXPECT_EQ(LayerOf(kept)->depth, 100);
}

TEST_F(ParticleLayersTest, AClearedSystemIsOnNoLayerUntilTheNextRoomStart) {
    const int32_t system = Int(CallBuiltin("part_system_create"));
    CallBuiltin("part_system_clear", {system});
    // Clearing takes the system off its layer but does not destroy it, so the next room start can
    // place it again.
    EXPECT_EQ(LayerOf(system), nullptr);
    Room_Switch(1);
    EXPECT_NE(LayerOf(system), nullptr);
}

TEST_F(ParticleLayersTest, ADepthChangeMovesTheSystemOnlyInTheDeferredPass) {
    const int32_t moved = Int(CallBuiltin("part_system_create"));
    CallBuiltin("part_system_layer", {moved, "Sparks"});
    CallBuiltin("part_system_depth", {moved, 55});
    EXPECT_EQ(LayerOf(moved)->name, "Sparks");
    Event_ProcessDeferred();
    ASSERT_NE(LayerOf(moved), nullptr);
    EXPECT_EQ(LayerOf(moved)->depth, 55);
    // Neither layer of room 0 has depth 55, so the move creates one and marks it dynamic.
    EXPECT_TRUE(LayerOf(moved)->dynamic);
}

TEST_F(ParticleLayersTest, TheLayerWalkDrawsTheSystemWhereItsElementIs) {
    const int32_t system = Int(CallBuiltin("part_system_create_layer", {"Sparks"}));
    const int32_t type = ParticleType_Create();
    Particle_Create(system, 8, 8, type, 1);
    BatchRecorder recorder;
    DrawPass_Walk(*Room_Current(), EV_DRAW_NORMAL);
    ASSERT_EQ(recorder.Batches().size(), 1u);
    EXPECT_EQ(recorder.Batches()[0].texture, ParticleShape_Texture(0));
    // A type fresh from ParticleType_Create uses shape 0 at full size, a quad 64 wide, so its left
    // edge is 32 left of the particle: 8 - 32 = -24.
    EXPECT_EQ(recorder.Batches()[0].sprite[0].x, 8 - 32);
    CallBuiltin("part_system_automatic_draw", {system, false});
    // A second recorder, so that the batch from the first walk does not count.
    BatchRecorder nothing;
    DrawPass_Walk(*Room_Current(), EV_DRAW_NORMAL);
    EXPECT_TRUE(nothing.Batches().empty());
}

TEST_F(ParticleLayersTest, TheNearerLayerDrawsOverTheDeeperAndADepthChangeWaitsForTheDeferredPass) {
    constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
    const int32_t ground = Int(CallBuiltin("part_system_create_layer", {"Ground"}));
    const int32_t sparks = Int(CallBuiltin("part_system_create_layer", {"Sparks"}));
    // Colours hold red in the low byte, so 0x0000FF is red and 0xFF0000 blue. At size 0.25 the
    // squares are 16 wide: red spans x 20 to 36 and blue 28 to 44. Pixel 32 lies in both, pixel 22
    // in red alone.
    Particle_Create(ground, 28, 32, ShapeType(kSquare, 0.25f, 0x0000FF, 1), 1);
    Particle_Create(sparks, 36, 32, ShapeType(kSquare, 0.25f, 0xFF0000, 1), 1);
    // The squares overlap from x 28 to 36; the layers are drawn deepest first.
    const auto overlap = [this] {
        // Each walk starts from black, otherwise a square that is no longer drawn would still show
        // from the walk before.
        ClearTo(0);
        DrawPass_Walk(*Room_Current(), EV_DRAW_NORMAL);
        return PixelAt(32, 32);
    };
    EXPECT_EQ(overlap(), kBlue) << "Sparks (10) over Ground (100)";
    EXPECT_EQ(PixelAt(22, 32), kRed);
    CallBuiltin("part_system_depth", {ground, 5});
    EXPECT_EQ(overlap(), kBlue) << "still on Ground until the deferred pass";
    Event_ProcessDeferred();
    // Depth 5 is nearer than the 10 of "Sparks", so red is now drawn last and covers blue.
    EXPECT_EQ(overlap(), kRed) << "on a layer of depth 5 now";
    CallBuiltin("part_system_automatic_draw", {ground, false});
    EXPECT_EQ(overlap(), kBlue);
    EXPECT_EQ(PixelAt(22, 32), (Rgba{0, 0, 0, 255}));
}

TEST_F(ParticleLayersTest, EffectsAreClearedAtEveryRoomStart) {
    CallBuiltin("effect_create_above", {kEffectRing, 10, 10, 1, 0xFF});
    EXPECT_EQ(ParticleSystem_Get(Effect_AboveSystem())->count, 1);
    Room_Switch(1);
    // Only the particles go at a room start. The effect system itself stays, is still found
    // through Effect_AboveSystem and gets a layer in the new room.
    EXPECT_EQ(ParticleSystem_Get(Effect_AboveSystem())->count, 0);
    EXPECT_NE(LayerOf(Effect_AboveSystem()), nullptr);
}

} // namespace
} // namespace vornak::test
