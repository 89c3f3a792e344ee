/*
 * Drives one flesh plant through its Step and Draw events and reads the results back from its
 * instance variables. Most tests force a state, a frame and a timer or speed, run a step and
 * compare what changed; AttackOnce instead lets a whole attack run by itself. The globals delta
 * and show_mask steer the code under test, so tests that depend on them set them before stepping
 * or drawing. Drawing is observed by replacing or recording built-in functions, since the tests
 * look at calls and not at pixels.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "tests/game/enemies/solya/solya_test.h"

namespace vornak::game::testing {
namespace {

/// While it lives, draw_self records where the drawing instance stands instead of drawing.
class SelfDrawRecorder {
  public:
    // The original function has to be fetched before the replacement, or there would be nothing to
    // put back. s_active is set before the swap as well, because Record dereferences it on its
    // first call.
    SelfDrawRecorder() {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find("draw_self", &id));
        m_original = Function_Record(id)->function;
        s_active = this;
        Function_Replace("draw_self", &Record);
    }
    // Undoes the constructor in reverse: draw_self is restored first, so Record can no longer be
    // reached once s_active is null. Keep to one recorder at a time: a second, nested one would
    // save Record as its original and clear s_active while the first still needs it.
    ~SelfDrawRecorder() {
        Function_Replace("draw_self", m_original);
        s_active = nullptr;
    }
    // A copy would restore draw_self and clear s_active in its own destructor, ending the
    // recording under the object it was copied from.
    SelfDrawRecorder(const SelfDrawRecorder&) = delete;
    SelfDrawRecorder& operator=(const SelfDrawRecorder&) = delete;

    std::vector<std::pair<double, double>> places;

  private:
    // Static because a built-in is replaced by a plain function pointer that carries no object;
    // s_active leads back to the recorder. It reads x and y at the moment of the call, so it sees
    // a position that the Draw event changes just for drawing.
    static void Record(RValue&, CInstance* self, CInstance*, int32_t, RValue*) {
        s_active->places.emplace_back(GetVariable(self, var::x).real(), GetVariable(self, var::y).real());
    }
    static inline SelfDrawRecorder* s_active = nullptr;
    BuiltinFn m_original = nullptr;
};

/// A flesh plant made by its own Create event at (400, 400) with a 15 px box mask, its random
/// start values replaced by fixed ones, stepped and drawn by its own events.
class FleshPlantTest : public SolyaTest {
  protected:
    static constexpr int32_t kLaunch = 0, kHover = 1, kDeath = 2, kAttack = 3;

    void SetUp() override {
        SolyaTest::SetUp();
        CallBuiltin("sprite_set_bbox", kBoxSprite, kBoxOrigin - 7, kBoxOrigin - 7, kBoxOrigin + 7,
                    kBoxOrigin + 7);
        // The Create event runs inside Make, so the fixed values must be written after it or it
        // would overwrite them. An attack_timer of 100 keeps the short hover tests from sliding
        // into an attack; the countdown test lowers it itself.
        Make(obj::obj_enemy_fleshplant, obj_enemy_fleshplant_Step_0, kX, kY);
        SetVariable(m_id, var::mask_index, kBoxSprite);
        SetVariable(m_id, var::xspeed, 0);
        SetVariable(m_id, var::yspeed, -3);
        SetVariable(m_id, var::twiggle_dir, 90);
        SetVariable(m_id, var::attack_timer, 100);
        SetVariable(m_id, var::direction, 0);
    }
    /// One draw of the plant with the camera's corner at (100, 50).
    void Draw() {
        SetGlobal(var::camera_draw_x, 100);
        SetGlobal(var::camera_draw_y, 50);
        obj_enemy_fleshplant_Draw_0(m_enemy, m_enemy);
    }
    /// One whole attack at `delta` that bites nothing: each of its sounds once, and the dash.
    void AttackOnce(double delta) {
        SetGlobal(var::delta, delta);
        SetVariable(m_id, var::current_act, kAttack);
        SetVariable(m_id, var::attack, 1);
        std::vector<double> sounds;
        bool dashed = false;
        // No player is made for this, so nothing can be bitten and the attack runs to its end. The
        // limit of 200 steps stops a plant that stays in the attack from hanging the test; the
        // state check after the loop then fails.
        for (int i = 0; i < 200 && GetVariable(m_id, var::current_act).real() == kAttack; ++i) {
            const double x = GetVariable(m_id, var::x).real();
            const std::vector<double> step = SoundsOfSteps();
            sounds.insert(sounds.end(), step.begin(), step.end());
            // The plant faces direction 0, so the dash shows as growth in x. The threshold scales
            // with delta: 6 px a step at 0.5 and 21 px at 1.75, where 13 px scaled the same way
            // gives 6.5 and 22.75. One such step is enough.
            dashed = dashed || GetVariable(m_id, var::x).real() - x > 12 * delta;
        }
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 280), 1) << "the wind-up";
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 277), 1) << "the bite";
        EXPECT_TRUE(dashed) << "13 px a step at frame 10";
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kHover);
        EXPECT_EQ(GetVariable(m_id, var::attack).real(), 0);
    }
    /// The plant in `act` with its sprite on at `frame`.
    void ShowPlant(int32_t act, double frame) {
        Show(act, frame);
        SetVariable(m_id, var::attack_sound, 0);
    }
};

TEST_F(FleshPlantTest, TheCreateEventGivesOneHitPointAndASafeHealthBar) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::full_hp).real(), 1);
    EXPECT_NEAR(GetVariable(m_id, var::health_width).real(), 24 + 104.0 / 500, 1e-9);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 10);
    EXPECT_EQ(GetVariable(m_id, var::uses_deactivation).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::collide_with_player).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::fly_y).real(), 16);
    EXPECT_EQ(GetVariable(m_id, var::spawn_parent).real(), -1);
    // The sprites do not run in state order: state 2, the death, has 1232 and state 3, the attack,
    // has 1231.
    for (int32_t act = 0; act < 4; ++act)
        EXPECT_EQ(GetVariable(m_id, var::sprite, act).real(),
                  (std::vector<double>{1229, 1230, 1232, 1231})[act]);
}

TEST_F(FleshPlantTest, ABlockedLaunchKeepsItsPlaceWhileItsFallQuickens) {
    SetGlobal(var::delta, 1);
    ShowPlant(kLaunch, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::y).real(), kY - 3) << "free: it flies";
    // The move uses the speed from before the step and the fall is added afterwards: y changes by
    // -3, then yspeed goes from -3 to -2.9.
    EXPECT_NEAR(GetVariable(m_id, var::yspeed).real(), -2.9, 1e-9);
    // Back to the start, so that the x check below measures this one step. The grid cells are 4 px
    // wide: the box top would move to 400 - 7 - 3 = 390, which is row 97, and columns 95 to 105
    // span x 380 to 423, wider than the box.
    Place(m_enemy, kX, kY);
    // The row of cells just above its box: the next spot up is taken.
    for (int32_t column = 95; column <= 105; ++column)
        Block(var::collision_grid, column, (static_cast<int32_t>(kY) - 7 - 3) / 4);
    SetVariable(m_id, var::yspeed, -3);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::y).real(), kY) << "the move is dropped whole";
    EXPECT_NEAR(GetVariable(m_id, var::yspeed).real(), -2.9, 1e-9);
    EXPECT_EQ(GetVariable(m_id, var::x).real(), kX + 1) << "it still creeps along its direction";
}

TEST_F(FleshPlantTest, TheHoverIsKickedUpOnFrameThreeOnlyWhileFalling) {
    // The kick sets the speed to -2 whatever it was, and a speed of exactly 0 counts as falling.
    // Without the kick the usual 0.1 is added: -0.5 becomes -0.4 and, on frame 2, 0.1 becomes 0.2.
    const struct {
        double frame, yspeed, after;
    } cases[] = {{3, 0.1, -2}, {3.5, 0, -2}, {3, -0.5, -0.4}, {2, 0.1, 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "frame " << c.frame << ", yspeed " << c.yspeed);
        ShowPlant(kHover, c.frame);
        SetVariable(m_id, var::yspeed, c.yspeed);
        StepEnemy();
        EXPECT_NEAR(GetVariable(m_id, var::yspeed).real(), c.after, 1e-9);
    }
}

TEST_F(FleshPlantTest, WithoutAPlayerTheHoverKeepsItsHeading) {
    ShowPlant(kHover, 0);
    SetVariable(m_id, var::direction, 45);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 45);
    // Directions count anticlockwise from the right while y grows downwards, so a player 100 px
    // above lies at 90 degrees.
    Player(kX, kY - 100);
    StepEnemy();
    EXPECT_NEAR(GetVariable(m_id, var::direction).real(), 90, 1)
        << "aimed at the player above, from where it drifted";
}

TEST_F(FleshPlantTest, HoveringCountsDownToTheAttack) {
    ShowPlant(kHover, 0);
    SetVariable(m_id, var::attack_timer, 0.5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kAttack);
    EXPECT_EQ(GetVariable(m_id, var::attack_timer).real(), 160);
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1);
}

// Each delta in a test of its own: the sound pool recycles its rows only in the handler's step.
TEST_F(FleshPlantTest, AnAttackSoundsItsWindUpAndBiteOnceEachAndDashesAtDeltaHalf) {
    AttackOnce(0.5);
}

TEST_F(FleshPlantTest, AnAttackSoundsItsWindUpAndBiteOnceEachAndDashesAtTheLargestDelta) {
    AttackOnce(1.75);
}

TEST_F(FleshPlantTest, ALandedBiteBouncesBackAParriedOneKills) {
    // An unblocked bite stays in the attack state but closes its window and turns the plant from 0
    // to 180. A parry switches to the death state and leaves the window and the direction as they
    // were.
    const struct {
        double blockState;
        int32_t act;
        double attack, direction;
    } cases[] = {{0, kAttack, 0, 180}, {3, kDeath, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "block state " << c.blockState);
        Player(kX + 4, kY);
        // Reading the damage also clears it, so this drops what the previous case left behind.
        TakeDamage();
        SetVariable(IdOf(m_player), var::block_state, c.blockState);
        SetVariable(IdOf(m_player), var::image_xscale, -1); // facing the plant on its right
        Place(m_enemy, kX, kY);
        SetVariable(m_id, var::direction, 0);
        ShowPlant(kAttack, 10.5);
        SetVariable(m_id, var::attack, 1);
        // Has to follow ShowPlant, which resets attack_sound to 0.
        SetVariable(m_id, var::attack_sound, 2);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        EXPECT_EQ(GetVariable(m_id, var::attack).real(), c.attack);
        EXPECT_EQ(GetVariable(m_id, var::direction).real(), c.direction);
        EXPECT_EQ(GetVariable(m_id, var::hp).real(), 1) << "a parry kills without a hit: no kill reward";
    }
    // Read after the loop, so this is the speed from the parried case: 12 - 3 = 9.
    EXPECT_EQ(GetVariable(m_id, var::attack_speed).real(), 12 - 12 * 0.5 * 0.5) << "the dash, not a bounce";
}

TEST_F(FleshPlantTest, ABiteThatMissesLeavesTheAttackGoing) {
    Player(kX + 200, kY);
    ShowPlant(kAttack, 10.5);
    SetVariable(m_id, var::attack, 1);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kAttack);
    EXPECT_EQ(GetVariable(m_id, var::attack).real(), 1);
}

TEST_F(FleshPlantTest, ItsDeathGivesALiveHiveItsSpawnBack) {
    CInstance* hive = Instance_CreateDepth(obj::obj_enemy_skullhive, 600, 600, 0);
    SetVariable(IdOf(hive), var::spawn_tits, 3);
    SetVariable(m_id, var::spawn_parent, IdOf(hive));
    ShowPlant(kDeath, 5);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_fleshplant), 0);
    EXPECT_EQ(GetVariable(IdOf(hive), var::spawn_tits).real(), 2);
}

TEST_F(FleshPlantTest, ItsDeathLeavesAGoneHiveAlone) {
    CInstance* hive = EnemyAt(600, 600);
    SetVariable(m_id, var::spawn_parent, IdOf(hive));
    // The plant still holds the id of the destroyed hive, so its death has to cope with a
    // spawn_parent that no longer exists.
    CallBuiltin("instance_destroy", IdOf(hive));
    ShowPlant(kDeath, 5);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_fleshplant), 0);
}

TEST_F(FleshPlantTest, AKillingHitOnTheLastFrameOfTheHoverCompletesTheDeathAtOnce) {
    // The blow of 2 exceeds the single hit point. The death takes over the frame the hover had
    // reached instead of starting again at 0, so one step is enough to remove the plant.
    ShowPlant(kHover, 5.5);
    Blow(2);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_fleshplant), 0);
}

TEST_F(FleshPlantTest, TheBodyIsDrawnAtItsHeightLessTheVisualOffset) {
    SetGlobal(var::delta, 1);
    SetGlobal(var::show_mask, 0);
    // An offset of 10 shrinks by 1 before it is used, so the body lands at 400 - 100 - 9 = 291. An
    // offset of 0.6 is below one pixel: it neither shifts the drawing nor shrinks.
    const struct {
        double ox, oy;
        double drawnX, keptX, keptY;
    } cases[] = {{0.6, 0.6, kX - 100, 0.6, 0.6}, {10, 0, kX - 100 - 9, 9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.ox << ", " << c.oy);
        SetVariable(m_id, var::visual_offset_x, c.ox);
        SetVariable(m_id, var::visual_offset_y, c.oy);
        SelfDrawRecorder recorder;
        Draw();
        ASSERT_EQ(recorder.places.size(), 1u);
        EXPECT_NEAR(recorder.places[0].first, c.drawnX, 1e-4);
        EXPECT_NEAR(recorder.places[0].second, kY - 50 - 16, 1e-4) << "raised by its flying height";
        EXPECT_NEAR(GetVariable(m_id, var::visual_offset_x).real(), c.keptX, 1e-9);
        EXPECT_NEAR(GetVariable(m_id, var::visual_offset_y).real(), c.keptY, 1e-9);
        EXPECT_EQ(GetVariable(m_id, var::x).real(), kX) << "the position comes back";
        EXPECT_EQ(GetVariable(m_id, var::y).real(), kY);
    }
}

TEST_F(FleshPlantTest, TheHitFlashLastsThreeDrawsAtDeltaOneAndTwoAtOneAndThreeQuarters) {
    SetGlobal(var::show_mask, 0);
    // The timer is tested before it drops by delta: 3, 2, 1 gives three white draws at delta 1,
    // and 3, 1.25 gives two at 1.75.
    for (const auto& [delta, white] : {std::pair{1.0, 3}, std::pair{1.75, 2}}) {
        SCOPED_TRACE(::testing::Message() << "delta " << delta);
        SetGlobal(var::delta, delta);
        SetVariable(m_id, var::hit_timer, 3);
        int flashes = 0;
        for (int i = 0; i < 5; ++i) {
            CallRecorder recorder({"gpu_set_fog"});
            Draw();
            const std::vector<RecordedCall> fog = recorder.CallsOf("gpu_set_fog");
            // The first fog call of a draw tells whether the flash is on; a later one may just
            // switch the fog off again, so it is not counted.
            if (!fog.empty() && fog.front().Numbers()[0] != 0) ++flashes;
        }
        EXPECT_EQ(flashes, white);
    }
}

TEST_F(FleshPlantTest, TheAttackBoxIsShownForTwentyNineDrawsAfterAnAttack) {
    SetGlobal(var::show_mask, 1);
    // The counter drops before it is tested: the first draw sees 29, the 29th sees 1 and the 30th
    // sees 0, which hides the box.
    SetVariable(m_id, var::attack_mask, 30, 0);
    int shown = 0;
    for (int i = 0; i < 35; ++i) {
        CallRecorder recorder({"draw_arrow"});
        Draw();
        if (!recorder.CallsOf("draw_arrow").empty()) ++shown;
    }
    EXPECT_EQ(shown, 29);
    EXPECT_LT(GetVariable(m_id, var::attack_mask, 0).real(), 0) << "the counter falls on";
}

} // namespace
} // namespace vornak::game::testing
