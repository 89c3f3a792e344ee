/*
 * Checks how scr_player_stats_update derives the player's stats from the equipped weapons, the
 * demo mode and the stored profile values. Tests set up those sources, call Rebuild or swap the
 * loadout, and read the results from the player, where damage is an array by type with a separate
 * total. Part of the rebuild writes back to the stored data, so running it twice is a case of its
 * own.
 */
#include "tests/game/player/player_test.h"

namespace vornak::game::testing {
namespace {

class PlayerStatsTest : public PlayerTest {
  protected:
    void Rebuild() { Script(scr_player_stats_update); }
    // The default of -100 tells a missing key from a stored 0, so reading -100 means that the key
    // is absent.
    static double Stored(const char* key) { return Script(scr_data_read, "player", key, -100, 2).real(); }
    static void Store(const char* key, double value) { Script(scr_data_write, "player", key, value, 2); }
};

TEST_F(PlayerStatsTest, BareHandsWithoutCardsOrBuffsGiveTheBaseStats) {
    Rebuild();
    EXPECT_DOUBLE_EQ(Player(var::melee_speed).real(), 0.9);
    EXPECT_EQ(Entry(var::melee_damage, 0), 15);
    // With one damage type in use the total equals entry 0; the loadout test below covers a sum of
    // several.
    EXPECT_EQ(Player(var::melee_damage_total).real(), 15);
    EXPECT_EQ(Player(var::player_hp_max).real(), 100);
    EXPECT_EQ(Player(var::player_stamina_max).real(), 100);
    EXPECT_EQ(Player(var::stamina_regeneration).real(), 1.25);
    EXPECT_EQ(Player(var::stamina_cooldown_time).real(), 15);
    EXPECT_EQ(Player(var::weapon_range).real(), 1);
    EXPECT_EQ(Player(var::stamina_drain).real(), 8);
    EXPECT_EQ(Player(var::stamina_drain_heavy).real(), 16);
    EXPECT_EQ(Player(var::parry_animation).real(), kParryDefault);
    EXPECT_EQ(Player(var::recovery_animation).real(), -1);
}

TEST_F(PlayerStatsTest, AnEmptyRangedSlotLeavesEveryRangedDefault) {
    Rebuild();
    // Values for a player with no ranged weapon: -1 for no sprite or frame, 1 for counts and
    // factors, 0 for recoil and damage, and a length of 320.
    const std::pair<int32_t, double> defaults[] = {
        {var::ranged_sprite, -1},      {var::animation_frame, -1}, {var::firearm_bullets_shot, 1},
        {var::firearm_recoil, 0},      {var::firearm_noise, 1},    {var::firearm_bullet_seperation, 1},
        {var::firearm_sound_pitch, 1}, {var::ranged_length, 320},  {var::firearm_firerate, 1},
        {var::ranged_damage_total, 0},
    };
    for (const auto& [slot, expected] : defaults)
        EXPECT_EQ(Player(slot).real(), expected) << slot;
    for (int32_t t = 0; t < 6; ++t)
        EXPECT_EQ(Entry(var::ranged_damage, t), 0) << t;
    // Entry 1 of these arrays is the ranged weapon's share, which stays 0 while that slot is
    // empty.
    for (int32_t slot : {var::health_on_kill, var::sanity_on_kill, var::stamina_on_kill})
        EXPECT_EQ(Entry(slot, 1), 0) << slot;
}

TEST_F(PlayerStatsTest, TheDemoRaisesHealthAndStaminaMaxima) {
    struct Case {
        bool demo;
        double health, stamina;
    };
    for (const Case& c : {Case{false, 100, 100}, Case{true, 120, 110}}) {
        SetGlobal(var::demo_mode, c.demo ? 1 : 0);
        Rebuild();
        EXPECT_DOUBLE_EQ(Player(var::player_hp_max).real(), c.health) << c.demo;
        EXPECT_DOUBLE_EQ(Player(var::player_stamina_max).real(), c.stamina) << c.demo;
    }
}

TEST_F(PlayerStatsTest, ResourcesAreOnlyCutDownToANewMaximum) {
    struct Case {
        double before, after;
    };
    // 130 is cut to the base maximum of 100, but 80 stays 80: a rebuild must not work as a refill.
    for (const Case& c : {Case{130, 100}, Case{80, 80}}) {
        SetVariable(m_player, var::player_hp, c.before);
        SetVariable(m_player, var::player_stamina, c.before);
        Rebuild();
        EXPECT_EQ(Player(var::player_hp).real(), c.after) << c.before;
        EXPECT_EQ(Player(var::player_stamina).real(), c.after) << c.before;
    }
}

TEST_F(PlayerStatsTest, TheActiveLoadoutChoosesTheWeaponsAndSwappingTwiceRestoresIt) {
    // Slots 1 and 2 hold the melee weapons of the two sets and slot 3 the ranged weapon of the
    // first. Keys 28, 29 and 30 fill damage entries 0, 1 and 2, so the first weapon totals 20 + 5
    // = 25 and the bare hands' 15 is not added.
    Equip(1, Weapon({{1, Value(1)}, {17, Value(300)}, {28, Value(20)}, {29, Value(5)}, {20, Value(1.5)}}));
    Equip(2, Weapon({{1, Value(2)}, {17, Value(301)}, {30, Value(8)}}));
    Equip(3, Weapon({{1, Value(3)}, {17, Value(302)}, {28, Value(30)}, {61, Value(400)}}));
    Rebuild();
    EXPECT_EQ(Player(var::weapon_sprite).real(), 300);
    EXPECT_EQ(Player(var::melee_damage_total).real(), 25);
    EXPECT_EQ(Player(var::weapon_range).real(), 1.5);
    EXPECT_EQ(Player(var::ranged_sprite).real(), 302);
    EXPECT_EQ(Player(var::ranged_length).real(), 400);

    // No Rebuild follows, so the swap itself has to refresh the stats. The second set has no
    // ranged weapon, and its sprite must return to -1 instead of keeping 302.
    Script(scr_player_swap_loadout);
    EXPECT_EQ(GetGlobal(var::player_equipment_set).real(), 2);
    EXPECT_EQ(Player(var::weapon_sprite).real(), 301);
    EXPECT_EQ(Entry(var::melee_damage, 2), 8);
    EXPECT_EQ(Player(var::ranged_sprite).real(), -1);

    Script(scr_player_swap_loadout);
    EXPECT_EQ(GetGlobal(var::player_equipment_set).real(), 1);
    EXPECT_EQ(Player(var::weapon_sprite).real(), 300);
    EXPECT_EQ(Entry(var::melee_damage, 0), 20);
    EXPECT_EQ(Entry(var::melee_damage, 1), 5);
    EXPECT_EQ(Player(var::ranged_length).real(), 400);
}

TEST_F(PlayerStatsTest, WithoutTheKrombiCardItsRecordedGrantIsTakenBackOnce) {
    // A recorded grant of 2 lowers max_gas from 5 to 3. The player holds just 1 tank, so the count
    // stops at 0 instead of going to -1.
    Store("krombi_used", 2);
    Store("max_gas", 5);
    SetVariable(m_player, var::gas_tanks, 1);
    Rebuild();
    EXPECT_EQ(Player(var::gas_tanks).real(), 0);
    EXPECT_EQ(Stored("max_gas"), 3);
    EXPECT_EQ(Stored("krombi_used"), -100);
    // The record was deleted along with the grant; if it had stayed, this second rebuild would
    // lower max_gas again, to 1.
    Rebuild();
    EXPECT_EQ(Stored("max_gas"), 3);
}

TEST_F(PlayerStatsTest, WithoutAPlayerTheRebuildChangesNothing) {
    CallBuiltin("instance_destroy", m_player);
    Store("krombi_used", 2);
    // The rebuild must neither fail nor touch the stored grant here, so the record of 2 remains
    // for a later player's rebuild to settle.
    EXPECT_EQ(ErrorOf([] { Script(scr_player_stats_update); }), "");
    EXPECT_EQ(Stored("krombi_used"), 2);
}

} // namespace
} // namespace vornak::game::testing
