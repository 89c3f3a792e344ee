/*
 * Runs the boss's attack scripts one by one and checks what they leave in the room: puddles, blood
 * drops, hooks, maggots and debris. A test first sets the fields a script depends on, such as the
 * direction, the share of health lost or the hand position through Pose. It then calls the script
 * directly, or lets PlayThrough advance a whole animation that triggers it. Results are read back
 * from instances looked up by object index. Where a loop counts instances, it destroys those of
 * the previous round first, because the counts cover the whole room.
 */
#include <vector>

#include "tests/game/bosses/cornelius/cornelius_test.h"

namespace vornak::game::testing {
namespace {

class CorneliusAttacksTest : public CorneliusTest {
  protected:
    // Holds plain copies of the values, so a piece can still be compared after its instance is
    // destroyed.
    struct Piece {
        double x, y, z, sprite;
    };
    // Walks the live debris by index and asks for the count again on every pass, so no debris may
    // be created or destroyed while it runs.
    static std::vector<Piece> Pieces() {
        std::vector<Piece> pieces;
        for (int32_t i = 0; i < InstanceCount(obj::obj_debris_particle); ++i) {
            const CInstance* piece = Instance_Find(nullptr, nullptr, obj::obj_debris_particle, i);
            pieces.push_back({GetVariable(piece, var::x).real(), GetVariable(piece, var::y).real(),
                              GetVariable(piece, var::z).real(),
                              GetVariable(piece, var::sprite_index).real()});
        }
        return pieces;
    }
    /// Plays `entry` from its start to its end (at most 5000 advances).
    void PlayThrough(int32_t entry) const {
        Animate(entry);
        // The advance reports the end of the entry with a value above 0.5. Reaching the limit
        // records a failure but does not leave the calling test, so its later expectations still
        // run and may fail as well.
        for (int i = 0; i < 5000; ++i)
            if (RunAs(m_enemy, scr_animation_advance).real() > 0.5) return;
        ADD_FAILURE() << "entry " << entry << " never ended";
    }
};

TEST_F(CorneliusAttacksTest, TheVomitAnimationVomitsTwiceMoreThanItsCap) {
    Player(kX - 1000, kY);
    // The expected count is the cap plus two: a cap of 0 still gives 2 puddles, and a cap of 8
    // gives 10.
    const struct {
        double cap;
        int vomits;
    } cases[] = {{0, 2}, {4, 6}, {8, 10}};
    for (const auto& c : cases) {
        // Without this the second case would count its 6 puddles on top of the first case's 2.
        CallBuiltin("instance_destroy", obj::obj_acid_blood_puddle);
        SetVariable(m_id, var::max_vomit_times, c.cap);
        PlayThrough(kCorneliusAnimVomit);
        EXPECT_EQ(InstanceCount(obj::obj_acid_blood_puddle), c.vomits) << c.cap;
    }
}

TEST_F(CorneliusAttacksTest, AVomitLeavesOnePuddleAheadAndAMaggotOnlyPastHalfHisHealthLost) {
    Pose(20, -10);
    SetVariable(m_id, var::direction, 0);
    // The maggot needs strictly more than half lost, so exactly 0.5 gives none. The order of the
    // cases matters: the maggot of the last one is inspected after the loop.
    const struct {
        double lost;
        int maggots;
    } cases[] = {{0.5, 0}, {0.51, 1}};
    for (const auto& c : cases) {
        CallBuiltin("instance_destroy", obj::obj_acid_blood_puddle);
        CallBuiltin("instance_destroy", obj::obj_enemy_maggot);
        SetVariable(m_id, var::damage_taken_ratio, c.lost);
        Run(scr_boss_cornelius_vomit);
        ASSERT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 1);
        const CInstance* puddle = FirstOf(obj::obj_acid_blood_puddle);
        EXPECT_EQ(GetVariable(puddle, var::duration).real(), 120);
        // The puddle lands 30 to 50 pixels from him; the bounds below leave 0.01 on both sides for
        // rounding.
        const double reach =
            CallBuiltin("point_distance", kX, kY, GetVariable(puddle, var::x), GetVariable(puddle, var::y))
                .real();
        EXPECT_GE(reach, 29.99);
        EXPECT_LT(reach, 50.01);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_maggot), c.maggots) << c.lost;
    }
    const CInstance* maggot = FirstOf(obj::obj_enemy_maggot);
    // The hand's horizontal offset is multiplied by image_xscale: at a scale of -1 the offset of
    // 20 puts the maggot at kX - 20.
    EXPECT_EQ(GetVariable(maggot, var::x).real(), kX + 20 * GetVariable(m_id, var::image_xscale).real())
        << "at his hand, as he faces";
    EXPECT_EQ(GetVariable(maggot, var::image_xscale).real(), GetVariable(m_id, var::image_xscale).real());
}

TEST_F(CorneliusAttacksTest, TheBloodThrowFlingsTenAcidDropsFromHisRaisedHand) {
    Pose(10, -20);
    SetVariable(m_id, var::direction, 90);
    Run(scr_boss_cornelius_throw_blood);
    ASSERT_EQ(InstanceCount(obj::obj_blood_drop_particle), 10);
    const CInstance* drop = FirstOf(obj::obj_blood_drop_particle);
    EXPECT_EQ(GetVariable(drop, var::sprite_index).real(), spr::spr_1561);
    EXPECT_EQ(GetVariable(drop, var::puddle_object).real(), obj::obj_acid_blood_puddle);
    EXPECT_EQ(GetVariable(drop, var::z).real(), 15);
    // The height is taken off y as well as kept in z: the hand 20 above kY, less 15, gives kY -
    // 35.
    EXPECT_EQ(GetVariable(drop, var::y).real(), kY - 20 - 15);
}

TEST_F(CorneliusAttacksTest, AMeleeBlowBurstsSevenAcidDropsWhetherItLandsOrNot) {
    // At 1000 pixels the player is out of the blow's way, so the seven drops cannot depend on a
    // hit.
    Player(kX - 1000, kY);
    Pose(25, -50);
    RunAs(m_enemy, scr_boss_cornelius_attack_melee, 2);
    ASSERT_EQ(InstanceCount(obj::obj_blood_drop_particle), 7);
    const CInstance* drop = FirstOf(obj::obj_blood_drop_particle);
    EXPECT_EQ(GetVariable(drop, var::puddle_scale).real(), 0.5);
    EXPECT_EQ(GetVariable(drop, var::puddle_duration_multiplier).real(), 0.25);
    EXPECT_EQ(GetVariable(drop, var::puddle_object).real(), obj::obj_acid_blood_puddle);
}

TEST_F(CorneliusAttacksTest, TwoHooksFlyAlongHisDirectionAtTheThrowAndALaterAimTurnsNeither) {
    SetVariable(m_id, var::direction_to_target, 30);
    Run(scr_boss_cornelius_aim);
    // The aim copies direction_to_target into direction, and the throw takes the hook's heading
    // from there.
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 30);
    Run(scr_boss_cornelius_throw_hook);
    Run(scr_boss_cornelius_throw_hook);
    // Turning him to 200 after the throws must not reach the hooks, which keep the 30 they were
    // given.
    SetVariable(m_id, var::direction_to_target, 200);
    Run(scr_boss_cornelius_aim);
    ASSERT_EQ(InstanceCount(obj::obj_boss_cornelius_hook), 2);
    for (int i = 0; i < 2; ++i) {
        const CInstance* hook = Instance_Find(nullptr, nullptr, obj::obj_boss_cornelius_hook, i);
        EXPECT_EQ(GetVariable(hook, var::direction).real(), 30);
    }
}

TEST_F(CorneliusAttacksTest, LeapsLungeByTheirHitAndHoldingBreathSetsOrToggles) {
    const double speeds[] = {5, 6, 7};
    for (int hit = 0; hit < 3; ++hit) {
        // Cleared before each leap, so the 1 expected below comes from this leap and not from the
        // one before.
        SetVariable(m_id, var::flying, 0);
        RunAs(m_enemy, scr_boss_cornelius_leap, hit);
        EXPECT_EQ(GetVariable(m_id, var::spd).real(), speeds[hit]);
        EXPECT_EQ(GetVariable(m_id, var::flying).real(), 1);
    }
    // Without an argument the script flips the flag, here 0 to 1 to 0. With the argument 1 it sets
    // it, so a second call leaves it at 1.
    Run(scr_boss_cornelius_hold_breath);
    EXPECT_EQ(GetVariable(m_id, var::hold_breath).real(), 1);
    Run(scr_boss_cornelius_hold_breath);
    EXPECT_EQ(GetVariable(m_id, var::hold_breath).real(), 0);
    RunAs(m_enemy, scr_boss_cornelius_hold_breath, 1);
    RunAs(m_enemy, scr_boss_cornelius_hold_breath, 1);
    EXPECT_EQ(GetVariable(m_id, var::hold_breath).real(), 1);
}

TEST_F(CorneliusAttacksTest, TheBreakFreeVomitsOnce) {
    PlayThrough(kCorneliusAnimBreakFree);
    EXPECT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 1);
    // One run of the break-free script makes 25 pieces, so this count also shows that the
    // animation runs it exactly once.
    EXPECT_EQ(InstanceCount(obj::obj_debris_particle), 25);
}

TEST_F(CorneliusAttacksTest, TheBreakFreeMovesTheMusicOnThenThrowsTwentyFivePiecesFromTheImagesPoints) {
    for (const double facing : {1.0, -1.0}) {
        CallBuiltin("instance_destroy", obj::obj_debris_particle);
        SetVariable(m_id, var::image_xscale, facing);
        // Created after the setup and just before the script, so that draws[0] is the script's own
        // first draw.
        CallRecorder recorder({"random", "random_range"});
        Run(scr_boss_cornelius_break_free);
        const std::vector<Piece> pieces = Pieces();
        ASSERT_EQ(pieces.size(), 25u);
        int fromFirstPoint = 0;
        for (const Piece& piece : pieces) {
            EXPECT_EQ(piece.sprite, spr::spr_1553);
            EXPECT_EQ(piece.y, kY + 5) << "one ground line";
            EXPECT_GT(piece.z, 0) << "every point lies above the origin (128, 124)";
            // A point becomes an offset from the sprite's origin, with the vertical part stored as
            // height: (51, 120) against (128, 124) gives kX - 77 and a z of 4. The same x is
            // expected for both facings.
            if (piece.x == kX + 51 - 128 && piece.z == 124 - 120) ++fromFirstPoint;
        }
        EXPECT_EQ(fromFirstPoint, 2) << "facing " << facing << " mirrors nothing";
        const std::vector<RecordedCall> draws = recorder.Calls();
        ASSERT_GE(draws.size(), 5u);
        // Lists the first five draws in the order the script makes them. The 0 in the first three
        // rows is a filler: the second number is compared for random_range alone.
        const double ranges[][2] = {{360, 0}, {2, 0}, {9, 0}, {20, 50}, {0.3, 0.6}};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(draws[i].args[0].real(), ranges[i][0]) << i;
            if (draws[i].name == "random_range") {
                EXPECT_EQ(draws[i].args[1].real(), ranges[i][1]) << i;
            }
        }
    }
    // The script has run twice by now, once per facing, and the next track is still 1.
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::audio_playlist_next).real(), 1) << "one track on";
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::fade_time).real(), 1);
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::fade_time_next).real(), 0.75);
}

TEST_F(CorneliusAttacksTest, APointBelowTheImagesOriginStartsBelowTheGround) {
    // The box sprite's origin (32, 32) lies above every point of the table.
    CallBuiltin("sprite_assign", spr::spr_1552, kBoxSprite);
    // With the origin's y at 32, the point (51, 120) gets a height of 32 - 120 = -88.
    Run(scr_boss_cornelius_break_free);
    for (const Piece& piece : Pieces())
        EXPECT_LT(piece.z, 0) << piece.x;
}

} // namespace
} // namespace vornak::game::testing
