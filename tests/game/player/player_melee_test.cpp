/*
 * Tests the player's swing from the rays it casts to the damage, hit-stop, zoom, tilt and stamina
 * it leaves. scr_player_check_melee fills hit_list, with one entry for each ray that meets an
 * enemy, and scr_player_deal_damage is called through Swing() to check what the listed targets
 * receive. An enemy already marked as damaged takes nothing from a further swing, so a test that
 * swings again must expect a miss or use new enemies.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "tests/game/player/combat_test.h"

namespace vornak::game::testing {
namespace {

/// The player at (300, 300) attacking to the right; its rays leave from (300, 284).
class MeleeTest : public CombatTest {
  protected:
    /// A fixture enemy whose centre lies `distance` px from the rays' origin at `angle` degrees
    /// off the attack direction.
    static CInstance* EnemyAtAngle(double angle, double distance = 40, int32_t reach = 3) {
        const double radians = angle * std::numbers::pi / 180;
        // The y axis points down, so an enemy at a positive angle stands above the attack line.
        return TargetAt(300 + distance * std::cos(radians), 284 - distance * std::sin(radians), reach);
    }
    // Copies one of the player's hit lists, named by its variable, in order and with duplicates,
    // because the number of entries for an enemy is the number of rays that met it.
    std::vector<int32_t> Listed(int32_t list) const {
        std::vector<int32_t> ids;
        const Value handle = GetVariable(IdOf(m_player), list);
        for (double i = 0; i < CallBuiltin("ds_list_size", handle).real(); ++i)
            ids.push_back(CallBuiltin("ds_list_find_value", handle, i).int32());
        return ids;
    }
    /// A swing of reach 60, span 120 and six rays with hit sound 468 and multiplier 1.
    template <typename... Extra> void Swing(const Extra&... extra) const {
        RunAs(m_player, scr_player_deal_damage, 60, 120, 6, 468, 1, extra...);
    }
};

// Six rays over 120 degrees are 20 apart and start at -60, so the last is at +40 and the enemy at
// +60 is missed. At 40 px neighbouring rays are about 14 px apart, more than a target of reach 3
// covers, so each enemy is met by one ray.
TEST_F(MeleeTest, TheFanLeansTowardTheLowerAngles) {
    const double offsets[] = {-60, -40, -20, 0, 20, 40, 60};
    std::vector<CInstance*> enemies;
    for (const double offset : offsets)
        enemies.push_back(EnemyAtAngle(offset));
    // The span comes first and the reach second here, the other way round from
    // scr_player_deal_damage.
    RunAs(m_player, scr_player_check_melee, 120, 60, 6);
    const std::vector<int32_t> listed = Listed(var::hit_list);
    for (size_t i = 0; i < enemies.size(); ++i) {
        const size_t times = std::count(listed.begin(), listed.end(), IdOf(enemies[i]));
        EXPECT_EQ(times, offsets[i] < 60 ? 1u : 0u) << offsets[i];
    }
}

TEST_F(MeleeTest, TheFanTurnsWithTheAttackDirection) {
    SetVariable(IdOf(m_player), var::current_direction, 90);
    CInstance* above = EnemyAtAngle(90);
    CInstance* ahead = EnemyAtAngle(0);
    RunAs(m_player, scr_player_check_melee, 40, 60, 6);
    const std::vector<int32_t> listed = Listed(var::hit_list);
    // Without this an empty list would pass the next check, as 0 equals 0.
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(std::count(listed.begin(), listed.end(), IdOf(above)), static_cast<long>(listed.size()));
    EXPECT_EQ(GetVariable(ahead, var::damaged).real(), 0);
}

TEST_F(MeleeTest, AnEnemyOnSeveralRaysIsListedForEachAndDamagedOnce) {
    // A reach of 20 at 40 px covers several of the rays, which stand 20 degrees apart.
    CInstance* big = EnemyAtAngle(0, 40, 20);
    Swing();
    EXPECT_GT(Listed(var::hit_list).size(), 1u);
    EXPECT_EQ(GetVariable(big, var::damage_received).real(), 15);
    EXPECT_EQ(GetGlobal(var::freeze_frames).real(), 7);
    EXPECT_DOUBLE_EQ(GetVariable(m_player, var::current_zoom).real(), -0.02);
    EXPECT_EQ(GetVariable(m_player, var::camera_angle).real(), 12);
    EXPECT_EQ(GetVariable(m_player, var::stamina_cooldown).real(), 45);
}

// The freeze is the swing's own value plus one frame for each enemy: 6 + 3 = 9. The single enemy
// of the previous test gives 7.
TEST_F(MeleeTest, ThreeEnemiesAddToTheFreezeOfTheSwing) {
    for (const double offset : {-40, 0, 20})
        EnemyAtAngle(offset);
    Swing(1, 6);
    EXPECT_EQ(GetGlobal(var::freeze_frames).real(), 9);
    SetGlobal(var::freeze_frames, 0);
    // The enemies' damaged marks were not cleared, so this swing counts as a miss and its freeze
    // of 10 is never applied.
    Swing(1, 10);
    EXPECT_EQ(GetGlobal(var::freeze_frames).real(), 0) << "enemies still marked take nothing";
}

// Five times the usual 15 is 75. The block value passed in, 2, is replaced by 999, and the zoom is
// -0.12 where a plain hit gives -0.02.
TEST_F(MeleeTest, ARiposteStrikesFiveTimesAsHardAndBreaksAnyBlock) {
    SetVariable(IdOf(m_player), var::parry_attack, 1);
    CInstance* enemy = EnemyAtAngle(0);
    Swing(2);
    EXPECT_EQ(GetVariable(enemy, var::damage_received).real(), 75);
    EXPECT_EQ(GetVariable(enemy, var::damage_block).real(), 999);
    EXPECT_DOUBLE_EQ(GetVariable(m_player, var::current_zoom).real(), -0.12);
}

TEST_F(MeleeTest, TheBlockArgumentReachesTheTarget) {
    CInstance* enemy = EnemyAtAngle(0);
    Swing(10);
    EXPECT_EQ(GetVariable(enemy, var::damage_block).real(), 10);
}

TEST_F(MeleeTest, StaminaIsSpentByLightAndHeavyAttacksHitOrMiss) {
    // Act 4 costs 8, act 5 costs 16 and act 13 nothing. No enemy exists here, so the cost does not
    // depend on a hit.
    const struct { double act, stamina; } cases[] = {{4, 92}, {5, 84}, {13, 100}};
    for (const auto& c : cases) {
        SetVariable(IdOf(m_player), var::player_stamina, 100);
        SetVariable(IdOf(m_player), var::current_act, c.act);
        Swing();
        EXPECT_EQ(GetVariable(m_player, var::player_stamina).real(), c.stamina) << c.act;
    }
    EXPECT_EQ(GetGlobal(var::freeze_frames).real(), 0) << "a miss makes no hit-stop";
    EXPECT_EQ(GetVariable(m_player, var::current_zoom).real(), 0);
}

// Props go to a list of their own, hit_asset_list. They take the usual damage of 15, once despite
// six entries, but the effects an enemy hit gives the player all stay at 0, the stamina pause
// included.
TEST_F(MeleeTest, PropsAloneGiveNoHitStopZoomOrTilt) {
    CInstance* prop = Instance_CreateDepth(obj::obj_breakable_asset, 340, 296, 0);
    const int32_t id = IdOf(prop);
    // The prop is made without the enemy helper, so the mask, flags and resistances the damage
    // code relies on are set by hand. Zero resistances let the full 15 through.
    SetVariable(id, var::mask_index, kBoxSprite);
    SetVariable(id, var::can_be_damaged, 1);
    SetVariable(id, var::damaged, 0);
    SetVariable(id, var::damage_received, 0);
    SetVariable(id, var::damage_resistance, 0);
    SetVariable(id, var::resistance, Vector({0, 0, 0, 0, 0, 0}));
    Swing();
    const std::vector<int32_t> listed = Listed(var::hit_asset_list);
    EXPECT_EQ(listed.size(), 6u) << "every ray's line from the player crosses it";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), id), 6);
    EXPECT_EQ(GetVariable(prop, var::damage_received).real(), 15);
    EXPECT_EQ(GetGlobal(var::freeze_frames).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::current_zoom).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::camera_angle).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::stamina_cooldown).real(), 0);
}

TEST_F(MeleeTest, EverySwingPausesStaminaLongerWhenExhausted) {
    // Below zero stamina the pause is half as long again: 15 x 1.5 = 22.5.
    for (const auto& [stamina, pause] : {std::pair{10.0, 15.0}, std::pair{-1.0, 22.5}}) {
        SetVariable(IdOf(m_player), var::player_stamina, stamina);
        RunAs(m_player, scr_player_swing_directional, 1140, 0.75, 0, 15, 1, 469, 0.3);
        EXPECT_EQ(GetVariable(m_player, var::stamina_cooldown).real(), pause) << stamina;
        // Cleared so that the second script has to set the pause itself.
        SetVariable(IdOf(m_player), var::stamina_cooldown, 0);
        RunAs(m_player, scr_player_swing, 1140, 0.75, 0, 0, 0, 469);
        EXPECT_EQ(GetVariable(m_player, var::stamina_cooldown).real(), pause) << stamina;
    }
}

} // namespace
} // namespace vornak::game::testing
