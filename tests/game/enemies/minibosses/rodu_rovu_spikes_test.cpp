/*
 * Checks how a line of spikes grows, hurts and sinks away by calling the spikes' own Step event
 * directly. A test starts a line with Line, may alter the first spike or the player, then runs
 * StepSpikes, which also records in m_spikes where each spike appeared and which way it pointed.
 * That record outlives the instances, so a line's shape can be checked after it has sunk.
 */
#include <cstdint>
#include <vector>

#include "engine/world/instances/instance_id_map.h"
#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

/// Spike lines of the Rodu Rovu, every spike stepped by its own Step event, and a player with a
/// 64 px box mask standing away from the line unless a test moves it.
class RoduRovuSpikesTest : public EnemyTest {
  protected:
    /// Instance positions are single precision.
    static constexpr double kPlace = 1e-3;

    struct Spike {
        int32_t id;
        double x, y, direction;
    };

    void SetUp() override {
        EnemyTest::SetUp();
        m_player = BoxedPlayerAt(700, 300);
    }
    static int32_t Line(double x, double y, double count) {
        const int32_t first =
            CallBuiltin("instance_create_layer", x, y, "Enemy_instances", obj::obj_enemy_yagamoer_spikes)
                .int32();
        // The count is the number of successors, not the length of the line: 12 gives thirteen
        // spikes, 0 leaves the first one alone.
        SetVariable(first, var::spikes_left, count);
        return first;
    }
    /// Steps every spike that exists, `count` times, noting each new spike with the place and
    /// direction it was given.
    void StepSpikes(int count) {
        for (int step = 0; step < count; ++step) {
            // Ids are gathered before any Step runs, because a Step can create or destroy spikes
            // and so change what an index finds. A spike raised in this round is noted at its end
            // and takes its first Step in the next.
            std::vector<int32_t> ids;
            const int32_t n = InstanceCount(obj::obj_enemy_yagamoer_spikes);
            for (int32_t i = 0; i < n; ++i)
                ids.push_back(CallBuiltin("instance_find", obj::obj_enemy_yagamoer_spikes, i).int32());
            for (const int32_t id : ids) {
                Note(id);
                if (CInstance* spike = Instance_FindById(id)) obj_enemy_yagamoer_spikes_Step_0(spike, spike);
            }
            for (int32_t i = 0; i < InstanceCount(obj::obj_enemy_yagamoer_spikes); ++i)
                Note(CallBuiltin("instance_find", obj::obj_enemy_yagamoer_spikes, i).int32());
        }
    }
    void Note(int32_t id) {
        // The first record of an id stands, so later changes to a spike do not overwrite its
        // starting values.
        for (const Spike& s : m_spikes)
            if (s.id == id) return;
        m_spikes.push_back({id, GetVariable(id, var::x).real(), GetVariable(id, var::y).real(),
                            GetVariable(id, var::direction).real()});
    }
    double PlayerHurt() const { return GetVariable(m_player, var::damaged_amount).real(); }

    CInstance* m_player = nullptr;
    std::vector<Spike> m_spikes;
};

TEST_F(RoduRovuSpikesTest, ACountOfTwelveGrowsALineOfThirteenTowardsThePlayer) {
    Line(200, 500, 12);
    StepSpikes(400);
    ASSERT_EQ(m_spikes.size(), 13u);
    EXPECT_EQ(m_spikes[0].direction, 0) << "the first spike keeps a new instance's direction";
    EXPECT_NEAR(m_spikes[1].x, 232, 1e-9) << "so its successor stands to its right";
    EXPECT_NEAR(m_spikes[1].y, 500, 1e-9);
    for (size_t i = 1; i < m_spikes.size(); ++i) {
        SCOPED_TRACE(i);
        // A spike's place comes from its predecessor's direction, its own direction from the
        // predecessor's place. Spike 1 stands at (232, 500) but aims along the line from (200,
        // 500) to (700, 300), about 21.8 degrees, which puts spike 2 near (261.7, 488.1).
        const Spike& before = m_spikes[i - 1];
        EXPECT_NEAR(m_spikes[i].x, before.x + CallBuiltin("lengthdir_x", 32, before.direction).real(),
                    kPlace);
        EXPECT_NEAR(m_spikes[i].y, before.y + CallBuiltin("lengthdir_y", 32, before.direction).real(),
                    kPlace);
        EXPECT_NEAR(m_spikes[i].direction,
                    CallBuiltin("point_direction", before.x, before.y, 700, 300).real(), 1e-6)
            << "aimed at the player from its predecessor";
    }
    EXPECT_EQ(InstanceCount(obj::obj_enemy_yagamoer_spikes), 0) << "every spike sinks away";
}

TEST_F(RoduRovuSpikesTest, ACountOfZeroRaisesNone) {
    Line(200, 500, 0);
    StepSpikes(100);
    EXPECT_EQ(m_spikes.size(), 1u);
}

TEST_F(RoduRovuSpikesTest, ASpikeHurtsThePlayerFor25OnceFromPastFrameThree) {
    const int32_t spike = Line(700, 300, 0);
    SetVariable(IdOf(m_player), var::damaged_amount, 0);
    // The step that carries the animation past frame 3 must still do no harm; the hit belongs to
    // the step after it.
    while (GetVariable(spike, var::image_index).real() <= 3) {
        StepSpikes(1);
        EXPECT_EQ(PlayerHurt(), 0) << "rising";
    }
    StepSpikes(1);
    EXPECT_GT(PlayerHurt(), 0);
    EXPECT_EQ(GetVariable(spike, var::can_hurt).real(), 0);
    SetVariable(IdOf(m_player), var::damaged_amount, 0);
    SetVariable(IdOf(m_player), var::eye_frames, 0);
    StepSpikes(3);
    EXPECT_EQ(PlayerHurt(), 0) << "once";
}

TEST_F(RoduRovuSpikesTest, ABrokenSpikeStopsHurtingButStillGrowsItsLine) {
    const int32_t spike = Line(200, 500, 1);
    SetVariable(spike, var::hp, 0);
    StepSpikes(1);
    EXPECT_EQ(GetVariable(spike, var::can_hurt).real(), 0);
    StepSpikes(100);
    EXPECT_EQ(m_spikes.size(), 2u);
}

TEST_F(RoduRovuSpikesTest, AStepThatJumpsOverFrameFourEndsTheLine) {
    SetGlobal(var::delta, 1.75);
    const int32_t spike = Line(200, 500, 12);
    // One step moves the frame from 3.9 to 5.0375, so no step finds the spike in frame 4, where
    // its successor would be raised, and the twelve left are not used.
    SetVariable(spike, var::image_index, 3.9);
    StepSpikes(40);
    EXPECT_EQ(m_spikes.size(), 1u) << "3.9 + 0.65 x 1.75 is past frame 4";
}

TEST_F(RoduRovuSpikesTest, WithoutAPlayerASuccessorRunsOnItsPredecessorsWay) {
    const int32_t spike = Line(200, 500, 2);
    SetVariable(spike, var::direction, 90);
    CallBuiltin("instance_destroy", IdOf(m_player));
    StepSpikes(100);
    ASSERT_EQ(m_spikes.size(), 3u);
    EXPECT_EQ(m_spikes[1].direction, 90);
    // Two links of 32 px straight up, since direction 90 is handed on from spike to spike.
    EXPECT_NEAR(m_spikes[2].y, 500 - 64, kPlace);
}

} // namespace
} // namespace vornak::game::testing
