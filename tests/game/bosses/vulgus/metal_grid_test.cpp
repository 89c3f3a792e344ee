/*
 * Follows one grid through its step event, from an idle start through the opening to the release
 * of a minion, and tests the smoke that an idle grid can give off. The fixture makes the grid and
 * writes into it what a summoning would write, so her own summoning script is not run. Sprite,
 * frame and animation speed together tell which stage the grid is in, and the tests read them
 * after stepping. Released minions are looked up by object, so a test that wants a second release
 * must destroy the first minion before it.
 */
#include <cmath>

#include "game/effects/effect_rows.h"
#include "tests/game/bosses/vulgus/vulgus_calia_test.h"

namespace vornak::game::testing {
namespace {

/// Grids 600 pixels right of her at delta 1, releasing fish shamans.
class MetalGridTest : public VulgusCaliaTest {
  protected:
    static constexpr double kGridX = kX + 600, kGridY = kY;
    static constexpr int32_t kMinion = obj::obj_enemy_fishshaman;

    void SetUp() override {
        VulgusCaliaTest::SetUp();
        SetGlobal(var::delta, 1);
        m_grid = Grid(kGridX, kGridY);
        // The grid settles its background_image on its first step, so that step is spent here and
        // the tests start from a grid that has already decided, with nothing above it.
        StepGrid(m_grid);
    }
    /// The grid handed an entry as her summoning hands it: waiting `delay` steps.
    void Assign(double shadow, double level, double delay = 0) const {
        // The two zeros are the offsets by which a summoning would pick a grid. The grid is given
        // here, so they choose nothing.
        SetVariable(m_grid, var::wave_spawn, Script(scr_wave_spawn_create, kMinion, 0, 0, shadow, level));
        SetVariable(m_grid, var::spawn_delay, delay);
        // The opening's sprite comes with the entry: it is the summoning that picks it for the
        // minion's object, and the grid then plays it.
        SetVariable(m_grid, var::sprite_index, spr::spr_1594);
    }
    /// Steps the grid until a minion is out; the steps taken, -1 past `cap`.
    int StepUntilReleased(int cap = 200) const {
        // The count starts at 1, so the result includes the step that releases. A minion left from
        // an earlier release would end the loop at 1, since the test is for an instance of kMinion
        // and not for a new one.
        for (int i = 1; i <= cap; ++i) {
            StepGrid(m_grid);
            if (InstanceCount(kMinion) > 0) return i;
        }
        return -1;
    }
    static int32_t Minion() { return IdOf(FirstOf(kMinion)); }
    /// The effects of the pool showing `sprite`.
    static int EffectsOf(int32_t sprite) {
        const Value pool = GetVariable(obj::obj_hud_effect_handler, var::fx);
        const int32_t rows = CallBuiltin("ds_grid_height", pool).int32();
        int count = 0;
        // A row counts while its life is above 0, so a spent row that still names the sprite is
        // left out.
        for (int32_t row = 0; row < rows; ++row)
            if (CallBuiltin("ds_grid_get", pool, effect_rows::kSprite, row).real() == sprite &&
                CallBuiltin("ds_grid_get", pool, effect_rows::kLife, row).real() > 0)
                ++count;
        return count;
    }

    // The id of the grid under test, set by SetUp.
    int32_t m_grid = 0;
};

TEST_F(MetalGridTest, ItsCreateSetsItUpIdleAndOnlyAGridWithNoneAboveIsATopFrame) {
    EXPECT_EQ(GetVariable(m_grid, var::wave_spawn).real(), -1);
    EXPECT_EQ(GetVariable(m_grid, var::range).real(), 50);
    EXPECT_EQ(GetVariable(m_grid, var::gas).real(), 0);
    EXPECT_EQ(GetVariable(m_grid, var::background_sprite).real(), spr::spr_1593);
    EXPECT_EQ(GetVariable(m_grid, var::grill_sprite).real(), spr::spr_1597);
    // The grill's first frame follows from the position and needs no random roll: where x + y is
    // 1000, it is 1000 mod 3 = 1.
    EXPECT_EQ(GetVariable(m_grid, var::grill_image).real(), std::fmod(kGridX + kGridY, 3));
    EXPECT_EQ(GetVariable(m_grid, var::background_image).real(), 1) << "nothing above it";
    const double height = GetVariable(m_grid, var::sprite_height).real();
    // One sprite height further down puts this grid directly under m_grid, which it must find on
    // its first step to take 0 instead of 1.
    const int32_t below = Grid(kGridX, kGridY + height);
    StepGrid(below);
    EXPECT_EQ(GetVariable(below, var::background_image).real(), 0) << "the grid above it";
    const int32_t lone = Grid(kGridX + 300, kGridY);
    const int32_t later = Grid(kGridX + 300, kGridY + height);
    // The order matters: `later` takes its first step while `lone` still stands above it and
    // settles on 0. If it looked again in the two steps after `lone` is destroyed, it would change
    // to 1.
    StepGrid(later);
    StepGrid(lone);
    CallBuiltin("instance_destroy", lone);
    StepGrid(later, 2);
    EXPECT_EQ(GetVariable(later, var::background_image).real(), 0) << "decided on its first step only";
}

TEST_F(MetalGridTest, ItOpensOnTheStepAfterItsDelayAndReleasesWhenTheOpeningHasPlayed) {
    Assign(0, 0, 30);
    StepGrid(m_grid, 30);
    EXPECT_EQ(GetVariable(m_grid, var::animation_speed).real(), 0);
    StepGrid(m_grid);
    EXPECT_EQ(GetVariable(m_grid, var::animation_speed).real(), 0.25) << "the 31st step";
    const int steps = StepUntilReleased();
    // From 0.25 after the opening step, 0.25 a step: past the opening's 8 frames at 8.25.
    EXPECT_EQ(steps, 32);
    const int32_t minion = Minion();
    EXPECT_EQ(CallBuiltin("layer_get_name", FirstOf(kMinion)->layerId).text(), "Enemy_instances");
    EXPECT_EQ(GetVariable(minion, var::seen_player).real(), 1);
    // The grid that releases a minion enters it in her list, so the list grows as the grids open
    // and not when the wave is handed out.
    EXPECT_EQ(CallBuiltin("ds_list_find_value", GetVariable(m_id, var::minion_list), 0).real(), minion);
    // With wave_spawn back at -1 the grid is free to take another entry.
    EXPECT_EQ(GetVariable(m_grid, var::wave_spawn).real(), -1);
    EXPECT_EQ(GetVariable(m_grid, var::image_index).real(), 0);
    EXPECT_EQ(GetVariable(m_grid, var::animation_speed).real(), 0);
    EXPECT_EQ(GetVariable(m_grid, var::sprite_index).real(), spr::spr_1594)
        << "the overlay rests on the opening's first frame";
}

TEST_F(MetalGridTest, ALevelRaisesHealthByHalfAndDamageByFifteenPercentEach) {
    const double plain = GetVariable(IdOf(Instance_CreateDepth(kMinion, 0, 0, 0)), var::full_hp).real();
    // The instance made to measure the plain health has to go, or StepUntilReleased would take it
    // for a released minion on its first step.
    CallBuiltin("instance_destroy", kMinion);
    // Levels add up and do not compound: level 3 gives 1 + 3 * 0.5 = 2.5 times the health, where
    // compounding would give 3.375, and 1 + 3 * 0.15 = 1.45 times the damage.
    const struct { double level, hp, boost; } cases[] = {{3, plain * 2.5, 1.45}, {0, plain, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Assign(0, c.level);
        ASSERT_GT(StepUntilReleased(), 0);
        const int32_t minion = Minion();
        EXPECT_DOUBLE_EQ(GetVariable(minion, var::full_hp).real(), c.hp);
        EXPECT_DOUBLE_EQ(GetVariable(minion, var::hp).real(), c.hp);
        EXPECT_DOUBLE_EQ(GetVariable(minion, var::damage_boost).real(), c.boost);
        EXPECT_NE(GetVariable(minion, var::shadow_enemy).real(), 1);
        CallBuiltin("instance_destroy", minion);
    }
}

TEST_F(MetalGridTest, AMinionWhoseObjectSetsUpNoHealthComesOutWithoutIt) {
    SetVariable(m_grid, var::wave_spawn, Script(scr_wave_spawn_create, kFixtureEnemy, 0, 0, 0, 3));
    SetVariable(m_grid, var::sprite_index, spr::spr_1594);
    // StepUntilReleased looks for kMinion and would miss this object, so a fixed count is used. An
    // opening without delay releases on step 1 + 32 = 33, and the count of 1 after 40 steps shows
    // that the entry is not released twice.
    StepGrid(m_grid, 40);
    ASSERT_EQ(InstanceCount(kFixtureEnemy), 1);
    const int32_t minion = IdOf(FirstOf(kFixtureEnemy));
    // full_hp is still no number, so the level's health factor was not applied to it, while the
    // damage boost of the same level was.
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("is_real", GetVariable(minion, var::full_hp))));
    EXPECT_DOUBLE_EQ(GetVariable(minion, var::damage_boost).real(), 1.45);
    EXPECT_EQ(GetVariable(minion, var::seen_player).real(), 1);
}

TEST_F(MetalGridTest, AShadowComesInAGhostBurstAndEveryMinionIsMovedOutOfWhatStandsThere) {
    // The puffs are rows in this handler's pool, which EffectsOf reads, so a handler must exist
    // before the first release.
    if (FirstOf(obj::obj_hud_effect_handler) == nullptr)
        Instance_CreateDepth(obj::obj_hud_effect_handler, 0, 0, 0);
    constexpr int32_t kGhostPuff = spr::spr_1649;
    // This enemy stands exactly where the grid releases, so a minion left at the grid's own
    // position would overlap it.
    EnemyAt(kGridX, kGridY, 20);
    Assign(0, 0);
    ASSERT_GT(StepUntilReleased(), 0);
    EXPECT_NE(GetVariable(Minion(), var::shadow_enemy).real(), 1);
    EXPECT_EQ(EffectsOf(kGhostPuff), 0) << "no burst for a plain minion";
    const int32_t plain = Minion();
    EXPECT_TRUE(GetVariable(plain, var::x).real() != kGridX || GetVariable(plain, var::y).real() != kGridY)
        << "moved off the enemy standing on the grid";
    CallBuiltin("instance_destroy", plain);
    Assign(1, 0);
    ASSERT_GT(StepUntilReleased(), 0);
    EXPECT_EQ(GetVariable(Minion(), var::shadow_enemy).real(), 1);
    EXPECT_EQ(EffectsOf(kGhostPuff), 24) << "the ghost puffs";
}

TEST_F(MetalGridTest, AnArmedIdleGridSmokesAtACloseStillPlayerAndItsSmokeBlindsFromFrameTen) {
    // The first case meets the conditions; the others break one each: the gas, a distance below
    // the range of 50, or an overlay resting on exactly frame 0.
    const struct {
        const char* what;
        double gas, distance, frame;
        bool smokes;
    } cases[] = {
        {"armed, 49 away, frame 0", 1, 49, 0, true},
        {"unarmed", 0, 10, 0, false},
        {"50 away", 1, 50, 0, false},
        {"overlay not on frame 0", 1, 10, 0.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves the grid smoking, so the idle sprite and speed are put back before
        // a case sets its own values.
        SetVariable(m_grid, var::sprite_index, spr::spr_1594);
        SetVariable(m_grid, var::animation_speed, 0);
        SetVariable(m_grid, var::gas, c.gas);
        SetVariable(m_grid, var::image_index, c.frame);
        Player(kGridX + c.distance, kGridY);
        StepGrid(m_grid);
        EXPECT_EQ(GetVariable(m_grid, var::sprite_index).real() == spr::spr_1596, c.smokes);
        if (c.smokes) {
            // Starting the smoke uses up the gas, so the grid has to be armed again before it can
            // smoke a second time.
            EXPECT_EQ(GetVariable(m_grid, var::gas).real(), 0);
            // The step that starts the smoke also advances it by its speed of 0.28.
            EXPECT_NEAR(GetVariable(m_grid, var::image_index).real(), 0.28, 1e-6);
        }
    }
    const int32_t player = IdOf(m_player);
    SetVariable(m_grid, var::gas, 1);
    SetVariable(m_grid, var::image_index, 0);
    Player(kGridX, kGridY);
    StepGrid(m_grid);
    ASSERT_EQ(GetVariable(m_grid, var::sprite_index).real(), spr::spr_1596);
    // The condition looks one step ahead, so the loop stops at 35 * 0.28 = 9.8. The next step
    // brings 10.08, the first frame from 10 on, and with it the blindness.
    while (GetVariable(m_grid, var::image_index).real() + 0.28 < 10) {
        StepGrid(m_grid);
        EXPECT_NE(GetVariable(player, var::blindness).real(), 400)
            << GetVariable(m_grid, var::image_index).real();
    }
    for (int i = 0; i < 3; ++i) {
        // Putting blindness back to 0 makes the 400 below proof of a new write in this step, not a
        // leftover from the one before.
        SetVariable(player, var::blindness, 0);
        StepGrid(m_grid);
        EXPECT_EQ(GetVariable(player, var::blindness).real(), 400) << "every step of contact";
    }
}

TEST_F(MetalGridTest, AnEntryGivenDuringTheSmokeIsReleasedOnceTheSmokePassesTheOpeningsFrames) {
    SetVariable(m_grid, var::gas, 1);
    Player(kGridX + 10, kGridY);
    StepGrid(m_grid);
    ASSERT_EQ(GetVariable(m_grid, var::sprite_index).real(), spr::spr_1596);
    Player(kGridX + 2000, kGridY);
    // The smoke is already running when the entry arrives, so its frame goes on from 0.28 instead
    // of waiting for the delay of 100.
    Assign(0, 0, 100);
    const int steps = StepUntilReleased();
    // From 0.28, 0.28 a step, past the opening's 8 frames: her delay never ran out.
    EXPECT_EQ(steps, static_cast<int>(std::floor((8 - 0.28) / 0.28)) + 1);
    EXPECT_GT(GetVariable(m_grid, var::spawn_delay).real(), 0);
}

TEST_F(MetalGridTest, AnOpeningThatEndsWithoutHerFreesTheGrid) {
    Assign(0, 0);
    CallBuiltin("instance_destroy", m_id);
    // The fixture's pointer would refer to a destroyed instance, so it is cleared along with her.
    m_enemy = nullptr;
    StepGrid(m_grid, 40);
    EXPECT_EQ(InstanceCount(kMinion), 0);
    EXPECT_EQ(GetVariable(m_grid, var::wave_spawn).real(), -1);
    EXPECT_EQ(GetVariable(m_grid, var::animation_speed).real(), 0);
    // Another 40 steps are more than the 33 that an undelayed opening takes, so an entry still
    // held would show here.
    StepGrid(m_grid, 40);
    EXPECT_EQ(GetVariable(m_grid, var::animation_speed).real(), 0) << "it does not open again";
}

} // namespace
} // namespace vornak::game::testing
