/*
 * Tests how her summoning hands the entries of a wave to the free grids, and how far her sanity
 * strike reaches. A wave is an array with -1 in slot 0 and its entries from slot 1 on, each an
 * array made by scr_wave_spawn_create. OneWave swaps her table for a single short wave, Summon
 * runs the script once, and the helpers read the outcome from the grids' own variables. The tests
 * do not step the grids after a summoning, so the entries can be read where the script put them.
 */
#include <utility>
#include <vector>

#include "tests/game/bosses/vulgus/vulgus_calia_test.h"

namespace vornak::game::testing {
namespace {

class MinionWavesTest : public VulgusCaliaTest {
  protected:
    /// Her waves replaced by one wave of the given entries.
    void OneWave(const std::vector<Value>& entries) const {
        Value wave = CallBuiltin("array_create", 0);
        // Slot 0 is the header, so entry i goes to slot i + 1. An entry in slot 0 would be taken
        // for the header.
        wave.set(0, -1);
        for (size_t i = 0; i < entries.size(); ++i)
            wave.set(static_cast<int32_t>(i + 1), entries[i]);
        Value waves = CallBuiltin("array_create", 0);
        waves.set(0, wave);
        SetVariable(m_id, var::waves, 0);
        // Her wave number starts at 0, so the first Summon takes this wave. It is also the last
        // one, so a second Summon takes it again.
        SetVariable(m_id, var::waves, waves);
    }
    static Value Entry(double dx, double dy, int32_t object = kFixtureEnemy) {
        return Script(scr_wave_spawn_create, object, dx, dy);
    }
    static double DxOf(int32_t grid) { return GetVariable(grid, var::wave_spawn).at(kEntryDx).real(); }
    // An assigned entry is an array, while an idle grid holds the number -1, so the kind of the
    // value is enough to tell them apart.
    static bool Free(int32_t grid) { return GetVariable(grid, var::wave_spawn).kind() != KIND_ARRAY; }
    /// The grids in the order a with loop visits them: the engine's list from its end.
    static std::vector<int32_t> GridsInOrder() {
        std::vector<int32_t> grids;
        const int32_t count = CallBuiltin("instance_number", obj::obj_metal_grid).int32();
        for (int32_t i = count - 1; i >= 0; --i)
            grids.push_back(CallBuiltin("instance_find", obj::obj_metal_grid, i).int32());
        return grids;
    }
    void Summon() const { Run(scr_boss_vulgus_calia_spawn_minions); }
};

TEST_F(MinionWavesTest, AnEntryHoldsItsOffsetsThenItsObjectShadowAndLevel) {
    // The object is the first argument but is stored third, after the two offsets. The level is
    // left out here and is stored as 0.
    const Value full = Script(scr_wave_spawn_create, 64, -130, -90, 1);
    ASSERT_EQ(CallBuiltin("array_length_1d", full).real(), 5);
    const double expected[] = {-130, -90, 64, 1, 0};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(full.at(i).real(), expected[i]) << i;
    const Value plain = Script(scr_wave_spawn_create, 64, 5, 6);
    EXPECT_EQ(plain.at(kEntryShadow).real(), 0);
    EXPECT_EQ(plain.at(kEntryLevel).real(), 0);
    EXPECT_EQ(Script(scr_wave_spawn_create, 64, 5, 6, 1, 3).at(kEntryLevel).real(), 3);
}

TEST_F(MinionWavesTest, EachEntryTakesTheNearestFreeGridInItsOrderFifteenStepsApart) {
    const int32_t near = Grid(kX + 100, kY);
    const int32_t far = Grid(kX + 300, kY);
    // The first entry is nearer to `far` than the second is, but the second is nearer to `near`:
    // greedy in entry order, the first takes `near`.
    OneWave({Entry(150, 0), Entry(90, 0, obj::obj_enemy_ghost_of_terror)});
    // The first entry is 50 from `near` and 150 from `far`, the second 10 and 210. Greedy order
    // gives 50 + 210 = 260 in all, where the other pairing would give 150 + 10 = 160, so this
    // layout tells the two rules apart.
    Summon();
    EXPECT_EQ(DxOf(near), 150);
    // The delay is 15 times the entry's place in the wave: 15 for the first, 30 for the second.
    EXPECT_EQ(GetVariable(near, var::spawn_delay).real(), 15);
    EXPECT_EQ(GetVariable(near, var::sprite_index).real(), spr::spr_1594);
    EXPECT_EQ(DxOf(far), 90);
    EXPECT_EQ(GetVariable(far, var::spawn_delay).real(), 30);
    EXPECT_EQ(GetVariable(far, var::sprite_index).real(), spr::spr_1595) << "a ghost's opening";
    EXPECT_EQ(GetVariable(far, var::image_index).real(), 0);
}

TEST_F(MinionWavesTest, OfTwoGridsAtOneDistanceTheFirstInInstanceOrderWins) {
    Grid(kX, kY - 100);
    Grid(kX, kY + 100);
    // Both grids are 100 away, so the tie is settled by the visiting order. That order is read
    // from the engine and not assumed from the order of creation.
    const std::vector<int32_t> order = GridsInOrder();
    const int32_t first = order[0], second = order[1];
    OneWave({Entry(0, 0)});
    Summon();
    EXPECT_FALSE(Free(first));
    EXPECT_TRUE(Free(second));
}

TEST_F(MinionWavesTest, EntriesBeyondTheFreeGridsAreLostAndBusyGridsAreSkipped) {
    // This grid lies exactly on the first entry's spot, so distance alone would choose it; the
    // entry it already holds rules it out.
    const int32_t busy = Grid(kX, kY);
    const int32_t free = Grid(kX + 500, kY);
    const Value earlier = Entry(7, 7);
    SetVariable(busy, var::wave_spawn, earlier);
    OneWave({Entry(0, 0), Entry(1, 0), Entry(2, 0)});
    Summon();
    EXPECT_EQ(GetVariable(busy, var::wave_spawn).at(kEntryDx).real(), 7) << "kept its earlier entry";
    EXPECT_EQ(DxOf(free), 0) << "the first entry";
    // The same wave comes again, but now both grids are taken. The first entry stays in `free`,
    // and the two that found no grid have not been kept for later.
    Summon();
    EXPECT_EQ(DxOf(free), 0) << "nothing retried";
}

TEST_F(MinionWavesTest, AHeaderOnlyWaveSummonsNothingButTheNumberAdvances) {
    const int32_t grid = Grid(kX, kY);
    SetVariable(m_id, var::current_wave_number, 3);
    const Value waves = GetVariable(m_id, var::waves);
    Value header = CallBuiltin("array_create", 0);
    header.set(0, -1);
    CallBuiltin("array_set", waves, 3, header);
    // A made-up id gives the list one item, so that the size of 0 below shows the summoning
    // cleared it.
    CallBuiltin("ds_list_add", GetVariable(m_id, var::minion_list), 12345);
    Summon();
    EXPECT_TRUE(Free(grid));
    EXPECT_EQ(GetVariable(m_id, var::current_wave_number).real(), 4);
    EXPECT_EQ(ListSize(var::minion_list), 0) << "the last wave's list cleared";
}

TEST_F(MinionWavesTest, AfterTheLastWaveTheLastWaveComesAgainAndAgain) {
    // The table ends at wave 15. The first 15 calls bring the number there, and the other 5 leave
    // it in place instead of running past the end.
    for (int i = 0; i < 20; ++i)
        Summon();
    EXPECT_EQ(GetVariable(m_id, var::current_wave_number).real(), 15);
}

TEST_F(MinionWavesTest, EveryGridsGasIsRolledAgainForEachEntryHandedOut) {
    Grid(kX, kY);
    Grid(kX + 500, kY);
    Grid(kX - 500, kY);
    OneWave({Entry(0, 0), Entry(500, 0)});
    CallBuiltin("random_set_seed", 7);
    Summon();
    std::vector<double> gas;
    for (const int32_t grid : GridsInOrder())
        gas.push_back(GetVariable(grid, var::gas).real());
    // The same seed replays the draws: one choose for each of 3 grids and 2 entries, 6 in all. The
    // second entry's pass overwrites the first, so rolls 3 to 5 are what the grids keep. Another
    // random draw inside the summoning would shift this sequence.
    CallBuiltin("random_set_seed", 7);
    std::vector<double> rolls;
    for (int entry = 0; entry < 2; ++entry)
        for (int grid = 0; grid < 3; ++grid)
            rolls.push_back(CallBuiltin("choose", 1, 0, 0, 0).real());
    EXPECT_EQ(gas, std::vector<double>(rolls.begin() + 3, rolls.end())) << "the second entry's rolls";
}

TEST_F(MinionWavesTest, HerMadnessStrikesWithinNinetyPixelsOfHerBoxEvenThroughEyeFrames) {
    const double left = GetVariable(m_id, var::bbox_left).real();
    // The limit is strict: a gap of 89 costs 10 sanity, a gap of 90 costs nothing. The eye frames
    // are set in both cases and do not stop the loss.
    for (const auto& [gap, sanity] : {std::pair{89.0, 90.0}, std::pair{90.0, 100.0}}) {
        SCOPED_TRACE(gap);
        Player(left - gap, kY);
        const int32_t player = IdOf(m_player);
        SetVariable(player, var::player_sanity, 100);
        SetVariable(player, var::eye_frames, 30);
        Run(scr_boss_vulgus_calia_sanity_attack);
        EXPECT_EQ(GetVariable(player, var::player_sanity).real(), sanity);
    }
}

} // namespace
} // namespace vornak::game::testing
