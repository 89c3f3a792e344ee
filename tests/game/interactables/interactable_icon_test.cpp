/*
 * Steps a glow icon made for an owner instance and checks its particles, its end together with the
 * owner and its wait behind the loading screen. The icon fills its particle table in its first
 * step, so the helper sets the owner's width on it before that step. A step also moves and ages
 * the particles, which is why the bounds on position and life include the global delta.
 */
#include <cmath>

#include "engine/world/instances/instance_id_map.h"
#include "game/facade/array_element.h"
#include "tests/game/interactables/interactables_test.h"

namespace vornak::game::testing {
namespace {

// The columns of the icon's `loot_effect` table, where each row is one particle. The order is the
// storage order and must match the one the icon writes.
enum Column : int32_t { kX, kY, kAlpha, kLife, kDrift, kFrame, kRotation, kScale };

class InteractableIconTest : public InteractablesTest {
  protected:
    void SetUp() override {
        InteractablesTest::SetUp();
        // As a level runs: the frame's delta at 60 steps a second.
        SetGlobal(var::delta, 0.5);
    }
    /// An owner at (400, 300) whose sprite is `width` pixels wide, and the icon it makes.
    CInstance* IconOf(double width) {
        owner = Make(obj::obj_player_spawn, 400, 300, "Asset_instances");
        SetVariable(owner, var::sprite_index, kOwnerSprite);
        // The script runs as the owner, so the icon belongs to it, and returns the icon's id,
        // which is then looked up for its record.
        const Value icon = RunAs(owner, scr_loot_glow_create);
        // Overwrites the width on the icon, so the number of rows follows from the test's number
        // and not from the sprite's real size.
        SetVariable(Instance_FindById(icon.int32()), var::parent_width, width);
        return Instance_FindById(icon.int32());
    }
    static double Cell(const CInstance* icon, int32_t row, int32_t column) {
        return GetVariable(icon, var::loot_effect, ElementIndex(row, column)).real();
    }
    static double Delta() { return GetGlobal(var::delta).real(); }
    static constexpr double kOwnerSprite = spr::spr_1735;
    CInstance* owner = nullptr;
};

TEST_F(InteractableIconTest, TheFirstStepMakesAParticleRowPerTenPixelsOfTheOwnersWidthInsideItsBox) {
    CInstance* icon = IconOf(45);
    EXPECT_EQ(GetVariable(icon, var::glow_amount).real(), 0) << "nothing to draw before the first step";
    EXPECT_EQ(GetVariable(icon, var::setup).real(), 1);
    Step();
    ASSERT_EQ(GetVariable(icon, var::glow_amount).real(), 15) << "10 + ceil(45 / 10)";
    EXPECT_EQ(GetVariable(icon, var::setup).real(), 0);
    for (int32_t row = 0; row < 15; ++row) {
        SCOPED_TRACE(row);
        // Created, then moved once: at most half a delta sideways and a quarter of one up.
        EXPECT_LE(std::abs(Cell(icon, row, kX) - 400), 16 + 45 * 0.25 + 0.5 * Delta());
        // With a delta of 0.5 this bound is 32 + 0.125 = 32.125 pixels.
        EXPECT_LE(std::abs(Cell(icon, row, kY) - 300), 32 + 0.25 * Delta());
        EXPECT_GE(Cell(icon, row, kScale), 0.5);
        EXPECT_LE(Cell(icon, row, kScale), 1.5);
        // A new life is at least 30, and the first step has already taken one delta from it.
        EXPECT_GE(Cell(icon, row, kLife), 30 - Delta());
        EXPECT_LE(Cell(icon, row, kLife), 140);
    }
}

TEST_F(InteractableIconTest, AUsedUpOwnerQuartersEveryLifeOnceAndAGoneOwnerTakesTheIconWithIt) {
    CInstance* icon = IconOf(20);
    Step();
    const double life = Cell(icon, 0, kLife);
    SetVariable(icon, var::destroy, 1);
    Step();
    EXPECT_EQ(GetVariable(icon, var::destroy_init).real(), 1);
    // The life is quartered first and then aged: at a delta of 0.5, a life of 80 becomes 20 - 0.5
    // = 19.5.
    EXPECT_NEAR(Cell(icon, 0, kLife), life * 0.25 - Delta(), 1e-9);
    const double quartered = Cell(icon, 0, kLife);
    Step();
    // From 19.5 a plain step gives 19; a second quartering would give 4.375.
    EXPECT_NEAR(Cell(icon, 0, kLife), quartered - Delta(), 1e-9) << "quartered once, not every step";
    CallBuiltin(builtin::instance_destroy, owner->id);
    // Copied while the icon still exists, as the step below frees it.
    const int32_t id = icon->id;
    Step();
    EXPECT_FALSE(static_cast<bool>(CallBuiltin(builtin::instance_exists, id)));
}

TEST_F(InteractableIconTest, WhileTheLoadingScreenIsUpTheIconMakesNothing) {
    CInstance* icon = IconOf(20);
    SetGlobal(var::in_loading_screen, Value::Bool(true));
    Step();
    EXPECT_EQ(GetVariable(icon, var::glow_amount).real(), 0);
    // `setup` still at 1 means that the work of the first step is pending, not skipped.
    EXPECT_EQ(GetVariable(icon, var::setup).real(), 1);
}

} // namespace
} // namespace vornak::game::testing
