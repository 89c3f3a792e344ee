/*
 * Tests what her Create sets up, including the full wave table, and then steps her through the
 * start of the fight, hits, the end of an open phase, her death, a reload and her clean-up. The
 * level is not loaded: a test puts her directly into an act, an animation or a health value, and
 * StepEnemy then shows what her step makes of it. Act and animation are set separately because her
 * reactions depend on the two together. Steps beyond the first are used to show that something
 * happens once and is not repeated.
 */
#include <string>

#include "tests/game/bosses/vulgus/vulgus_calia_test.h"

namespace vornak::game::testing {
namespace {

class VulgusCaliaEncounterTest : public VulgusCaliaTest {
  protected:
    double Blessing(const char* key) const { return Script(scr_data_read, "blessing", key, 0, 2).real(); }
    /// The damage a blow takes off her, measured once on a fresh health.
    double BlowDamage() {
        // The two readings enclose both the blow and the step that follows it, so the difference
        // is the damage that really arrives after her resistances.
        const double before = GetVariable(m_id, var::hp).real();
        Blow(0);
        StepEnemy();
        return before - GetVariable(m_id, var::hp).real();
    }
};

TEST_F(VulgusCaliaEncounterTest, HerCreateSetsHerUpOpenAndWaiting) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 2500);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 6000);
    EXPECT_EQ(GetVariable(m_id, var::boss_name).text(), "[Bosses | calia_name]");
    EXPECT_EQ(GetVariable(m_id, var::damage_limit).real(), 300);
    // The first open phase ends once she is down by the damage limit: 2500 - 300 = 2200.
    EXPECT_EQ(GetVariable(m_id, var::closing_hp).real(), 2200);
    EXPECT_EQ(GetVariable(m_id, var::open_timer).real(), 10);
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 180);
    // Enum values are 64-bit integers in the game's language. A plain real of the same value would
    // pass the comparison below, so the kind is checked as well.
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).kind(), KIND_INT64);
    EXPECT_EQ(Act(), kCaliaIntro);
    EXPECT_EQ(Entry(), kCaliaAnimOpenIdle);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1) << "the open idle's first keyframe";
    EXPECT_EQ(GetVariable(m_id, var::resistance, 5).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 0).real(), 0.5);
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_x).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::camera_need_y).real(), kY);
    EXPECT_EQ(GetVariable(m_id, var::current_wave_number).real(), 0);
    EXPECT_EQ(ListSize(var::minion_list), 0);
}

/// Each wave as its count, its first and last record as "object dx dy", and the marks of its
/// records in order: "-" a plain minion, "s" a shadow, "s3" a shadow of level 3.
struct WaveRow {
    // The header is not counted, so the wave's array is one longer and its last record sits at
    // index `count`.
    int32_t count;
    int32_t firstObject;
    double firstDx, firstDy;
    int32_t lastObject;
    double lastDx, lastDy;
    const char* marks;
};

constexpr int32_t kGhost = obj::obj_enemy_ghost_of_terror, kBeast = obj::obj_enemy_fishbeast,
                  kLeech = obj::obj_enemy_leech, kFish = obj::obj_enemy_fishpeople,
                  kShaman = obj::obj_enemy_fishshaman, kCrow = obj::obj_enemy_crow,
                  kGardener = obj::obj_enemy_gardener, kFlora = obj::obj_enemy_florasoul;

TEST_F(VulgusCaliaEncounterTest, HerWaveTableHoldsSixteenWavesOfOneHundredThirteenMinions) {
    const WaveRow rows[] = {
        {2, kGhost, -100, 0, kGhost, 100, 0, "- -"},
        {3, kGhost, 0, 130, kGhost, -100, 100, "- - -"},
        {4, kGhost, 0, -150, kGhost, -150, 0, "- - - -"},
        {4, kBeast, -70, 90, kGhost, -100, 70, "s3 s3 - -"},
        {7, kBeast, -200, 10, kGhost, 100, -10, "s3 s3 s3 - - - -"},
        {8, kLeech, -180, 90, kGhost, 80, -80, "s3 s3 s s - - - -"},
        {6, kGhost, -180, -80, kGhost, 180, 50, "- - - - - -"},
        {6, kFish, 150, 100, kGhost, 180, 0, "s s s s - -"},
        {11, kFish, 150, -30, kShaman, 0, 200, "s s s s s s s s - - s"},
        {8, kGhost, -120, 120, kShaman, -80, 180, "- - - - s2 s2 s2 s2"},
        {6, kGhost, -180, -80, kGhost, 180, 50, "- - - - - -"},
        {8, kCrow, -180, -80, kGhost, 180, 50, "s s s s - - - -"},
        {9, kGardener, 0, -100, kGhost, -150, -30, "s s s s3 s3 s3 s3 - -"},
        {10, kCrow, -180, -50, kGhost, -90, 20, "s s s s s2 s2 s3 s3 - -"},
        {8, kGhost, 0, -150, kGhost, -150, -150, "- - - - - - - -"},
        {13, kGhost, 200, 0, kFish, 120, 80, "- - - - - - s3 s3 s3 s3 s5 s5 s5"},
    };
    const Value waves = GetVariable(m_id, var::waves);
    ASSERT_EQ(CallBuiltin("array_length_1d", waves).real(), 16);
    int records = 0;
    for (int32_t w = 0; w < 16; ++w) {
        SCOPED_TRACE("wave " + std::to_string(w));
        const WaveRow& row = rows[w];
        const Value wave = waves.at(w);
        // A wave of 2 minions is an array of 3, with the header in slot 0.
        ASSERT_EQ(CallBuiltin("array_length_1d", wave).real(), row.count + 1);
        EXPECT_EQ(wave.at(0).real(), -1);
        const Value first = wave.at(1), last = wave.at(row.count);
        EXPECT_EQ(first.at(kEntryObject).real(), row.firstObject);
        EXPECT_EQ(first.at(kEntryDx).real(), row.firstDx);
        EXPECT_EQ(first.at(kEntryDy).real(), row.firstDy);
        EXPECT_EQ(last.at(kEntryObject).real(), row.lastObject);
        EXPECT_EQ(last.at(kEntryDx).real(), row.lastDx);
        EXPECT_EQ(last.at(kEntryDy).real(), row.lastDy);
        std::string marks;
        // A shadow entry of level 3 becomes "s3" and a plain one of level 0 becomes "-". A level
        // on a plain entry would show as "-3", which no row contains, so it could not pass
        // unnoticed.
        for (int32_t i = 1; i <= row.count; ++i) {
            const Value entry = wave.at(i);
            const double level = entry.at(kEntryLevel).real();
            std::string mark = entry.at(kEntryShadow).real() == 1 ? "s" : "-";
            if (level != 0) mark += std::to_string(static_cast<int>(level));
            marks += (i > 1 ? " " : "") + mark;
        }
        EXPECT_EQ(marks, row.marks);
        records += row.count;
    }
    EXPECT_EQ(records, 113);
    // The rows compare the positions of the first and last record of a wave, so these records in
    // the middle are checked one by one.
    EXPECT_EQ(waves.at(6).at(4).at(kEntryDy).real(), -80) << "wave 6's lone ghost at (220, -80)";
    EXPECT_EQ(waves.at(11).at(3).at(kEntryDx).real(), 150) << "wave 11's first gardener";
    EXPECT_EQ(waves.at(11).at(4).at(kEntryDx).real(), 150) << "and its second on the same spot";
}

TEST_F(VulgusCaliaEncounterTest, HerFightStartsOnceWhenSheIsWellInsideTheViewAndNotBefore) {
    Player(kX + 2000, kY);
    // Her links are queued on this holder when the fight starts, so it has to exist before the
    // step that starts it.
    Instance_CreateDepth(obj::obj_link_holder, 0, 0, 0);
    const Value links = CallBuiltin("ds_list_create");
    SetVariable(m_id, var::linked_with, links.real());
    const double frozen = GetVariable(m_id, var::animation_progress).real();
    // This view and the one set further down differ by a single pixel and lie on either side of
    // the limit, so the pair fixes it exactly.
    ViewAt(kX - 31, kY - 180);
    StepEnemy(3);
    EXPECT_EQ(GetVariable(m_id, var::active).real(), 0)
        << "her sprite overlaps the view, but not 64 pixels in";
    EXPECT_EQ(GetVariable(m_id, var::animation_progress).real(), frozen) << "her animation waits";
    EXPECT_EQ(GetVariable(m_id, var::camerax).real(), GetVariable(obj::obj_camera, var::cam_mem, 1).real())
        << "her camera follows the game camera";
    ViewAt(kX - 32, kY - 180);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::active).real(), 1) << "2000 pixels from the player: no distance test";
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::update_camera).real(), 1);
    // The view still holds her during these three steps, so a start that ran again would put more
    // requests in the queue than the one expected.
    StepEnemy(3);
    const Value queue = GetVariable(obj::obj_link_holder, var::link_list);
    ASSERT_EQ(CallBuiltin("ds_list_size", queue).real(), 1) << "her links, once";
    const Value request = CallBuiltin("ds_list_find_value", queue, 0);
    EXPECT_EQ(request.at(0).real(), links.real());
    EXPECT_EQ(request.at(1).real(), kX);
    EXPECT_EQ(request.at(4).real(), 11);
}

TEST_F(VulgusCaliaEncounterTest, AHitFlinchesHerOnlyOnHerOpenIdleWhileOpen) {
    // She must be in the open act and on the open idle at once. The second and third cases each
    // fail one of the two, the last fails both.
    Player(kX - 1000, kY);
    const struct {
        const char* what;
        int64_t act;
        int32_t playing, after;
    } cases[] = {
        {"open idle, open", kCaliaOpen, kCaliaAnimOpenIdle, kCaliaAnimFlinch},
        {"opening, open", kCaliaOpen, kCaliaAnimOpening, kCaliaAnimOpening},
        {"open idle in the intro", kCaliaIntro, kCaliaAnimOpenIdle, kCaliaAnimOpenIdle},
        {"closed idle", kCaliaClosed, kCaliaAnimClosedIdle, kCaliaAnimClosedIdle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetAct(c.act);
        Animate(c.playing);
        Blow(0);
        StepEnemy();
        EXPECT_EQ(Entry(), c.after);
        // The hit is used up whether or not she flinches; a flag left standing would count the
        // same blow again on the next step.
        EXPECT_EQ(GetVariable(m_id, var::damaged).real(), 0);
    }
}

TEST_F(VulgusCaliaEncounterTest, AnOpenPhaseEndsOnceItHasCostHerThreeHundred) {
    Player(kX - 1000, kY);
    SetAct(kCaliaOpen);
    // A hit does not flinch her out of this animation, so it stays the same through the three
    // blows.
    Animate(kCaliaAnimOpening);
    // The damage is measured and not assumed, so the closing health can be placed exactly around
    // the result of the next blow.
    const double damage = BlowDamage();
    ASSERT_GT(damage, 0);
    const double hp = GetVariable(m_id, var::hp).real();
    // A marker value: it is neither the 10 of her Create nor the 0 that ends the phase, so a write
    // to the timer would show.
    SetVariable(m_id, var::open_timer, 9);
    // If she had 2000 health and a blow took 20, the closing health would be 1979 and this blow
    // would leave 1980, one too many to end the phase.
    SetVariable(m_id, var::closing_hp, hp - damage - 1);
    Blow(0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::open_timer).real(), 9) << "one point short of her closing health";
    // Continuing the example, from 1980 the closing health becomes 1960 and the blow leaves
    // exactly that. Reaching the value is enough; she need not fall below it.
    SetVariable(m_id, var::closing_hp, GetVariable(m_id, var::hp).real() - damage);
    Blow(0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::open_timer).real(), 0) << "exactly at it";
}

TEST_F(VulgusCaliaEncounterTest, HerDeathRewardsSavesAndEndsEveryOtherEnemyAndEveryGridOnce) {
    Player(kX - 1000, kY);
    EnemyAt(kX + 100, kY);
    EnemyAt(kX - 100, kY);
    const int32_t grids[] = {Grid(kX, kY + 200), Grid(kX, kY - 200)};
    // Both grids get a waiting entry and gas, so the reset of either at her death can be seen.
    for (const int32_t grid : grids) {
        SetVariable(grid, var::wave_spawn, Script(scr_wave_spawn_create, kFixtureEnemy, 0, 0));
        SetVariable(grid, var::gas, 1);
    }
    SetAct(kCaliaOpen);
    const double slots = Blessing("slots");
    // The health is put below 0 without a blow, so her step must notice the death from the value
    // itself and bring it back up to 0.
    SetVariable(m_id, var::hp, -5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 0);
    EXPECT_EQ(Act(), kCaliaDead);
    EXPECT_EQ(Entry(), kCaliaAnimDeath);
    EXPECT_EQ(Blessing("slots"), slots + 1);
    // The saved x is her own, under a key made of her object's name and an x. The default of -1
    // would come back if nothing had been saved.
    EXPECT_EQ(Script(scr_data_read, "enemy", "obj_boss_vulgus_caliax", -1, 2).real(), kX);
    EXPECT_EQ(InstanceCount(kFixtureEnemy), 0);
    EXPECT_EQ(InstanceCount(obj::obj_boss_vulgus_calia), 1) << "she stays for her death animation";
    for (const int32_t grid : grids) {
        EXPECT_EQ(GetVariable(grid, var::wave_spawn).real(), -1);
        EXPECT_EQ(GetVariable(grid, var::gas).real(), 0);
    }
    // A reward paid on every step would make it slots + 4 by now, one for the death and three for
    // these steps.
    StepEnemy(3);
    EXPECT_EQ(Blessing("slots"), slots + 1) << "once";
    EXPECT_EQ(Act(), kCaliaDead);
}

TEST_F(VulgusCaliaEncounterTest, AReloadAfterHerDeathLeavesOnlyHerCorpse) {
    // Stands in for a real save and load: with load_state at 1 her step treats her as already
    // dead.
    SetVariable(m_id, var::load_state, 1);
    // Without a player her step ends before it reaches the corpse check, so she is still there.
    // The same step with a player replaces her by the body.
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_boss_vulgus_calia), 1) << "no player: not even the corpse check";
    Player(kX - 100, kY);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_boss_vulgus_calia), 0);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(GetVariable(IdOf(FirstOf(obj::obj_enemy_body)), var::sprite_index).real(), spr::spr_1592);
}

TEST_F(VulgusCaliaEncounterTest, HerCleanUpFreesHerMinionListOnlyAndNotTheEnemyParentsRecords) {
    const Value minions = GetVariable(m_id, var::minion_list);
    ASSERT_TRUE(CallBuiltin("ds_exists", minions, kDsTypeList).real());
    // Records calls to path_exists, which the enemy parent's clean-up would make, so an empty
    // record shows that it did not run.
    CallRecorder recorder({"path_exists"});
    CInstance* self = Instance_Find(nullptr, nullptr, m_id, 0);
    // The event is called directly, with her as both self and other, so that the recorder sees
    // this handler's calls and not those of a whole destruction.
    obj_boss_vulgus_calia_CleanUp_0(self, self);
    // The engine does not free a ds_list with the instance that holds its id, so the list would
    // leak if the event did not destroy it.
    EXPECT_FALSE(CallBuiltin("ds_exists", minions, kDsTypeList).real());
    EXPECT_TRUE(recorder.Calls().empty()) << "the enemy parent's clean-up is not run";
}

} // namespace
} // namespace vornak::game::testing
