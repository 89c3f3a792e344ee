/*
 * Follows the boss from his first sight of the player through conversation, fight and death to the
 * corpse found on a later visit. The fixture can skip the conversation with Fighting, force a
 * single decision with DecisionFor or play one attack to its end with RunAttack. First sight
 * either opens a dialogue box that holds the game until it is closed or, without quest data, leads
 * straight to a slam. The tests follow that hold through the cutscene flag and the display's fade
 * target, which are shared with the rest of the game, so SetUp gives both a known value.
 */
#include <cmath>

#include <string>
#include <vector>

#include "game/enemies/minibosses/zar_uzurad.h"
#include "tests/game/enemies/minibosses/miniboss_test.h"

namespace vornak::game::testing {
namespace {

/// Zar Uzurad on his own events, his links queued on a link holder, a level-up handler that
/// counts his rewards and the heads-up display whose fade he sets.
class ZarUzuradTest : public MinibossTest {
  protected:
    void SetUp() override {
        MinibossTest::SetUp();
        MakeMiniboss(obj::obj_enemy_fatconrad, obj_enemy_fatconrad_Step_0);
        LinkAndReward();
        if (InstanceCount(obj::obj_UI) == 0) Instance_CreateDepth(obj::obj_UI, 0, 0, 0);
        // The hold sets this target to 0 and gives back 1 at its end, so starting at 1 makes both
        // changes visible.
        SetVariable(obj::obj_UI, var::ui_alpha_target, 1);
        SetGlobal(var::in_cutscene, 0);
    }
    /// Past his conversation, he has seen the player and is in `act`.
    void Fighting(int32_t act) {
        // With this set, seeing the player no longer starts the conversation, so a test lands
        // directly in the state it asks for.
        SetVariable(m_id, var::talked, 1);
        Awake(act);
    }
    /// The decision after an idle that ends on this step, with the player at (dx, dy) from him.
    int32_t DecisionFor(double dx, double dy, double slams) {
        Player(kX + dx, kY + dy);
        Fighting(kZarIdle);
        // Turns him away from the player: he faces right at -1 and left at 1. A decision to attack
        // must turn him round, and the checks on image_xscale would mean nothing if he already
        // faced the right way.
        SetVariable(m_id, var::image_xscale, dx > 0 ? 1 : -1);
        SetVariable(m_id, var::swipe_attacks, slams);
        // Used up by the single step that follows, so Act() returns the fresh decision.
        SetVariable(m_id, var::idle_timer, 0.5);
        StepEnemy();
        return Act();
    }
    /// The quest database as the game builds it, or none.
    static void QuestData(bool present) {
        // Any handler already there is removed first, so the call leaves exactly one or none.
        CallBuiltin("instance_destroy", obj::obj_quest_handler);
        if (present) Instance_CreateDepth(obj::obj_quest_handler, 0, 0, 0);
    }
    static double Display() { return GetVariable(obj::obj_UI, var::ui_alpha_target).real(); }
    static double Cutscene() { return GetGlobal(var::in_cutscene).real(); }
    /// The player in sight in front of him, the next look due this step.
    void InSight() {
        Player(kX - 100, kY);
        // 180 degrees points left, towards the player placed 100 px to that side, so he falls
        // within the view.
        SetVariable(m_id, var::direction, 180);
        SetVariable(m_id, var::update_distance, 0.5);
    }
    /// Runs an attack to its end; the number of steps, or -1 when it never ended.
    int RunAttack(int32_t act) {
        Fighting(act);
        // The limit turns an attack that does not end into a result of -1 instead of an endless
        // loop.
        for (int i = 1; i <= 400; ++i) {
            StepEnemy();
            if (Act() != act) return i;
        }
        return -1;
    }
};

TEST_F(ZarUzuradTest, TheCreateEventGivesHimHisNumbersAndHisName) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 2800);
    EXPECT_EQ(GetVariable(m_id, var::attack_distance).real(), 128);
    EXPECT_EQ(GetVariable(m_id, var::view_size).real(), 90);
    EXPECT_EQ(GetVariable(m_id, var::boss_name).text(), "[BATCH2 | fatconrad_boss_name]");
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 2000);
    EXPECT_EQ(GetVariable(m_id, var::wandering_allowed).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 2);
    EXPECT_EQ(GetVariable(m_id, var::swipe_attacks).real(), 2);
    // No dialogue box is open at first; the same -1 returns once his box has been closed.
    EXPECT_EQ(GetVariable(m_id, var::my_dialogue).real(), -1);
    EXPECT_EQ(GetVariable(m_id, var::attack_width_goal).real(), 56);
    EXPECT_EQ(GetVariable(m_id, var::attack_height_goal).real(), 8);
    EXPECT_EQ(GetVariable(m_id, var::sprite, kZarSlam).real(), 1492);
    EXPECT_EQ(GetVariable(m_id, var::anim_speed, kZarTwoBlows).real(), 0.4);
}

TEST_F(ZarUzuradTest, WithoutQuestDataHisFirstSightWarnsOnceAndOpensTheFightAtOnce) {
    // The missing handler is the case under test: he counts as having talked, skips the hold and
    // slams in the very step that sees the player.
    QuestData(false);
    InSight();
    StepEnemy();
    ASSERT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::talked).real(), 1);
    EXPECT_EQ(Act(), kZarSlam);
    EXPECT_EQ(Cutscene(), 0);
    EXPECT_EQ(Display(), 1);
    EXPECT_EQ(InstanceCount(obj::obj_active_dialog), 0);
    EXPECT_EQ(LinkRequests(), (std::vector<std::vector<double>>{{m_links, kX, 0, 11}}));
    // Sixty more steps give the warning every chance to repeat before the log is searched; it must
    // still appear once.
    StepEnemy(60);
    EXPECT_EQ(CountOf(Log(), "[Warning] Zar Uzurad: no dialogue for quest 17"), 1u);
}

TEST_F(ZarUzuradTest, HisLineHoldsTheGameOnHimUntilItsBoxIsClosedAndThenHeSlams) {
    QuestData(true);
    InSight();
    StepEnemy();
    ASSERT_EQ(GetVariable(m_id, var::talked).real(), 1);
    // The box's instance id is kept as a number in my_dialogue. His step uses it to tell whether
    // the box still exists.
    const int32_t box = static_cast<int32_t>(GetVariable(m_id, var::my_dialogue).real());
    ASSERT_EQ(CallBuiltin("instance_exists", box).real(), 1);
    // The dialogue trees of quest 17 sit in a list under this key, and he opens the one at index
    // 2, the third.
    const Value trees =
        CallBuiltin("ds_map_find_value", GetVariable(obj::obj_quest_handler, var::quest_data), "17Dialog");
    EXPECT_EQ(GetVariable(box, var::active_dialog_tree).real(),
              CallBuiltin("ds_list_find_value", trees, 2).real());
    EXPECT_EQ(GetVariable(box, var::icon_sprite_strip).real(), -1);
    EXPECT_EQ(GetVariable(box, var::destroy_after).real(), 0);
    EXPECT_EQ(GetVariable(box, var::can_be_destroyed).real(), 1);
    EXPECT_EQ(GetVariable(box, var::max_width).real(), 960);
    EXPECT_EQ(LinkRequests(), (std::vector<std::vector<double>>{{m_links, kX, 0, 11}}));
    for (int i = 0; i < 30; ++i) {
        // The camera flag is switched back on before each step, so finding it at 0 shows that the
        // hold clears it again every time and not just when it begins.
        SetVariable(IdOf(m_player), var::update_camera, 1);
        StepEnemy();
        ASSERT_EQ(Act(), kZarIdle);
        ASSERT_EQ(GetVariable(m_player, var::update_camera).real(), 0);
        ASSERT_EQ(Cutscene(), 1);
        ASSERT_EQ(Display(), 0);
    }
    // Closing the box means destroying its instance. His next step finds it gone, gives back the
    // cutscene flag and the display, and goes to the slam.
    CallBuiltin("instance_destroy", box);
    StepEnemy();
    EXPECT_EQ(Act(), kZarSlam);
    EXPECT_EQ(GetVariable(m_id, var::interact_timer).real(), 30);
    EXPECT_EQ(GetVariable(m_id, var::my_dialogue).real(), -1);
    EXPECT_EQ(Cutscene(), 0);
    EXPECT_EQ(Display(), 1);

    // He is made to see the player for the first time again. Since he has already talked, neither
    // the box nor the request to his links comes a second time.
    SetVariable(m_id, var::seen_player, 0);
    InSight();
    StepEnemy(40);
    EXPECT_EQ(InstanceCount(obj::obj_active_dialog), 0) << "no second conversation";
    EXPECT_EQ(LinkRequests().size(), 1u);
}

// He has no clean-up event of his own: only his hold, in his step, gives the game back.
TEST_F(ZarUzuradTest, DestroyedDuringTheHoldHeLeavesItAndHisBoxAsTheyAre) {
    QuestData(true);
    InSight();
    // The first step sees the player and opens the box, the second enters the hold that sets the
    // cutscene flag.
    StepEnemy(2);
    const int32_t box = static_cast<int32_t>(GetVariable(m_id, var::my_dialogue).real());
    ASSERT_EQ(Cutscene(), 1);
    CallBuiltin("instance_destroy", m_id);
    EXPECT_EQ(Cutscene(), 1);
    EXPECT_EQ(Display(), 0);
    EXPECT_EQ(CallBuiltin("instance_exists", box).real(), 1);
}

TEST_F(ZarUzuradTest, HeChoosesBlowsSlamOrApproachByWhereThePlayerStands) {
    struct Case {
        double dx, dy, slams;
        int32_t act;
    };
    // At 99 px to the side the blows reach 46 px down but not 47. At 15 px he slams if he has a
    // slam left and walks off if not, while at 10 px he slams even with none. At (60, 60), about
    // 85 px away, one slam is enough; at (99, 47), about 110 px, and at 150 px he approaches
    // although two are left.
    const Case cases[] = {
        {-99, -37, 2, kZarTwoBlows}, {99, 46, 0, kZarTwoBlows}, {99, 47, 2, kZarApproach},
        {15, 0, 1, kZarSlam},        {15, 0, 0, kZarApproach},  {10, 0, 0, kZarSlam},
        {60, 60, 1, kZarSlam},       {150, 0, 2, kZarApproach},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dx " << c.dx << " dy " << c.dy << " slams " << c.slams);
        // An earlier case may have set him walking, and the distances in the table are measured
        // from kX and kY.
        Place(m_enemy, kX, kY);
        EXPECT_EQ(DecisionFor(c.dx, c.dy, c.slams), c.act);
        if (c.act == kZarTwoBlows) {
            EXPECT_EQ(GetVariable(m_id, var::swipe_attacks).real(), 2)
                << "each two-blow attack restores two slams";
        }
        if (c.act != kZarApproach) {
            EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), c.dx > 0 ? -1 : 1)
                << "turned to the player";
        } else {
            // The goal lies on his side of the player. For a player at kX + 150 it is at kX + 94
            // and kY - 8, so he comes to stand beside the player and not on top.
            const double side = c.dx > 0 ? -1 : 1;
            const double goal =
                CallBuiltin("point_direction", kX, kY, kX + c.dx + side * 56, kY + c.dy - 8).real();
            EXPECT_NEAR(GetVariable(m_id, var::direction).real(), goal, 1e-9)
                << "56 beside the player on his side, 8 above";
        }
    }
}

TEST_F(ZarUzuradTest, AWallBetweenSendsHimOnAPathToThePlayer) {
    Player(kX + 150, kY);
    SetVariable(IdOf(m_player), var::grid_pos_x, (kX + 150) / 4);
    SetVariable(IdOf(m_player), var::grid_pos_y, kY / 4);
    // Grid cells are 4 px wide, so positions are divided by 4. The blocked cell lies 80 px along
    // the straight way of 150 px, which makes him need a path; my_path would stay -1 without one.
    Block(var::collision_grid, static_cast<int32_t>((kX + 80) / 4), static_cast<int32_t>(kY / 4));
    EXPECT_EQ(DecisionFor(150, 0, 2), kZarApproach);
    EXPECT_NE(GetVariable(m_id, var::my_path).real(), -1);
}

TEST_F(ZarUzuradTest, WithoutAPlayerHisDecisionKeepsHisState) {
    Fighting(kZarApproach);
    // The timer runs out on the first of the 300 steps, so a decision is due with nobody to aim it
    // at, and he stays in Approach.
    SetVariable(m_id, var::idle_timer, 0.5);
    StepEnemy(300);
    EXPECT_EQ(Act(), kZarApproach);
}

TEST_F(ZarUzuradTest, HisBlowsLandInFrontThenBehindAndASlamSendsOutItsRings) {
    Player(kX - 400, kY);
    std::vector<std::vector<double>> blows;
    Fighting(kZarTwoBlows);
    for (int i = 0; i < 400 && Act() == kZarTwoBlows; ++i) {
        // A mark that is not one of the expected directions. A step after which it has changed is
        // a step in which a blow was struck, and the frame is noted with it.
        SetVariable(m_id, var::attack_dir, -1);
        StepEnemy();
        if (GetVariable(m_id, var::attack_dir).real() != -1)
            blows.push_back({GetVariable(m_id, var::attack_dir).real(),
                             std::floor(GetVariable(m_id, var::image_index).real())});
    }
    // He faces left here, so 170 degrees is in front of him and 20 behind, struck in frames 6 and
    // 15.
    EXPECT_EQ(blows, (std::vector<std::vector<double>>{{170, 6}, {20, 15}}));
    EXPECT_EQ(Act(), kZarIdle) << "an attack is followed by idling";
    EXPECT_EQ(GetVariable(m_id, var::swipe_attacks).real(), 2);

    // Now he faces right. The slam therefore points to 0 degrees and its rings start 88 px to the
    // right of him.
    SetVariable(m_id, var::image_xscale, -1);
    ASSERT_GT(RunAttack(kZarSlam), 0);
    EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 0);
    // The two blows just before had filled the count up to 2.
    EXPECT_EQ(GetVariable(m_id, var::swipe_attacks).real(), 1) << "each slam uses one";
    ASSERT_EQ(InstanceCount(obj::obj_spike_spawner), 1);
    const int32_t rings =
        static_cast<int32_t>(CallBuiltin("instance_find", obj::obj_spike_spawner, 0).real());
    EXPECT_EQ(GetVariable(rings, var::x).real(), kX + 88);
    EXPECT_EQ(GetVariable(rings, var::y).real(), kY);
    const std::vector<std::pair<int32_t, double>> values{
        {var::spike_object, 80},  {var::spread, 360},
        {var::spike_increase, 0}, {var::radius_increase, 10},
        {var::radius, 48},        {var::spikes, 12},
        {var::wave_delay, 12},    {var::offset_anlge_increase, 0},
        {var::spike_duration, 0}, {var::random_spread, 5},
        {var::random_radius, 5}};
    for (const auto& [slot, value] : values)
        EXPECT_EQ(GetVariable(rings, slot).real(), value) << slot;
    EXPECT_EQ(GetVariable(rings, var::direction).real(), 0);
    const Value sounds = GetVariable(rings, var::sounds);
    ASSERT_EQ(CallBuiltin("array_length_1d", sounds).real(), 4);
    EXPECT_EQ((std::vector<double>{sounds.at(0).real(), sounds.at(1).real(), sounds.at(2).real(),
                                   sounds.at(3).real()}),
              (std::vector<double>{59, 56, 57, 58}));
}

TEST_F(ZarUzuradTest, AtTheLongestFrameTimeEachTriggerStillFiresOnce) {
    // Three and a half times the 0.5 used elsewhere. Two-blow frames then pass at 0.4 x 1.75 = 0.7
    // a step, still less than one, so no frame is jumped, and a trigger must not fire twice
    // either.
    SetGlobal(var::delta, 1.75);
    Player(kX - 400, kY);
    ASSERT_GT(RunAttack(kZarSlam), 0);
    EXPECT_EQ(InstanceCount(obj::obj_spike_spawner), 1);
    int blows = 0;
    Fighting(kZarTwoBlows);
    for (int i = 0; i < 400 && Act() == kZarTwoBlows; ++i) {
        SetVariable(m_id, var::attack_dir, -1);
        StepEnemy();
        if (GetVariable(m_id, var::attack_dir).real() != -1) ++blows;
    }
    EXPECT_EQ(blows, 2);
}

TEST_F(ZarUzuradTest, HisDeathBreaksHisWeaponDropsHisHeadAndKeepsTheDefeat) {
    Player(kX - 600, kY);
    Fighting(kZarIdle);
    SetVariable(m_id, var::image_xscale, -1);
    SetVariable(m_id, var::hp, 0);
    // -1 means not read yet. Each count is taken once, at the first step that starts half a frame
    // past its trigger, so a late drop shows up as too low a number.
    int pieces = -1, heads = -1;
    for (int i = 0; i < 400 && Live(obj::obj_enemy_fatconrad) >= 0; ++i) {
        // Read before the step, because the step may destroy him and his variables with him.
        const double frame = GetVariable(m_id, var::image_index).real();
        StepEnemy();
        if (frame >= 8.5 && pieces < 0) pieces = InstanceCount(obj::obj_breakable_asset_piece);
        if (frame >= 22.5 && heads < 0) heads = InstanceCount(obj::obj_quest_conrad_head);
        ASSERT_LE(InstanceCount(obj::obj_quest_conrad_head), 1);
    }
    EXPECT_EQ(pieces, 4) << "the weapon's four pieces by frame 8";
    EXPECT_EQ(heads, 1) << "the head by frame 22";
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset_piece), 4) << "once";
    const int32_t head = Live(obj::obj_quest_conrad_head);
    ASSERT_GE(head, 0);
    // The head falls behind him: he faces left at an image_xscale of 1 and right at -1, and the
    // offset is 32 px times the opposite sign, with 6 px added downwards.
    EXPECT_EQ(GetVariable(head, var::x).real(), kX + 32);
    EXPECT_EQ(GetVariable(head, var::y).real(), kY + 6);
    EXPECT_EQ(GetVariable(head, var::image_xscale).real(), -1);
    const int32_t body = Live(obj::obj_enemy_body);
    ASSERT_GE(body, 0);
    EXPECT_EQ(GetVariable(body, var::shadow_array, 10).real(), -14);
    EXPECT_EQ(GetVariable(body, var::shadow_array, 11).real(), -5);
    EXPECT_EQ(Script(scr_data_read, "enemy", "obj_enemy_fatconradx", -1, 2).real(), kX);
    EXPECT_GE(Experience(), 2000);
    EXPECT_EQ(LinkRequests(), (std::vector<std::vector<double>>{{m_links, kX, -1, -1}}))
        << "his own activation hands the list over; his destroy event finds none left";
}

TEST_F(ZarUzuradTest, BeatenBeforeHeIsHisCorpseAndHisHeadWhileTheQuestNeedsIt) {
    struct Case {
        double stage;
        int32_t heads;
    };
    // Stages 0 and 1 still bring the head back, while -1 and 2 leave the corpse alone.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{-1, 0}, Case{2, 0}}) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage);
        // What the last round left behind is cleared away, since the counts below cover all
        // instances of a kind.
        CallBuiltin("instance_destroy", obj::obj_quest_conrad_head);
        CallBuiltin("instance_destroy", obj::obj_enemy_body);
        CallBuiltin("instance_destroy", m_id);
        Script(scr_data_write, "Quest", "17", c.stage, 2);
        // The stored defeat has to be in place before he is made, because his Create event reads
        // it. One step then replaces him with his corpse.
        Script(scr_data_write, "enemy", "obj_enemy_fatconradx", 320, 2);
        Script(scr_data_write, "enemy", "obj_enemy_fatconrady", 210, 2);
        Script(scr_data_write, "enemy", "obj_enemy_fatconradxscale", 1, 2);
        MakeMiniboss(obj::obj_enemy_fatconrad, obj_enemy_fatconrad_Step_0);
        StepEnemy();
        EXPECT_EQ(Live(obj::obj_enemy_fatconrad), -1);
        EXPECT_GE(Live(obj::obj_enemy_body), 0);
        EXPECT_EQ(InstanceCount(obj::obj_quest_conrad_head), c.heads);
        if (c.heads == 1) {
            const int32_t head = Live(obj::obj_quest_conrad_head);
            // 320 - 32 and 210 + 6, the same offsets as at his death, taken from the stored place
            // and facing.
            EXPECT_EQ(GetVariable(head, var::x).real(), 288);
            EXPECT_EQ(GetVariable(head, var::y).real(), 216);
        }
    }
    // Four visits to a beaten boss have added nothing; the reward is given at the death itself.
    EXPECT_EQ(Experience(), 0);
}

TEST_F(ZarUzuradTest, AHitBeforeHeHasSeenThePlayerIsDiscardedAndAfterItCounts) {
    Player(kX - 600, kY);
    // The same hit of 100 is given twice. Before first sight it is cleared with no blood and no
    // loss of health, and it does not wake him; afterwards it takes 2800 to 2700 and throws two
    // blood particles.
    SetVariable(m_id, var::damaged, 1);
    SetVariable(m_id, var::damage_received, 100);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 2800);
    EXPECT_EQ(GetVariable(m_id, var::damaged).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_blood_particle), 0);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0);

    Fighting(kZarIdle);
    SetVariable(m_id, var::damaged, 1);
    SetVariable(m_id, var::damage_received, 100);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 2700) << "once he has seen the player, in full";
    EXPECT_EQ(InstanceCount(obj::obj_blood_particle), 2);
}

} // namespace
} // namespace vornak::game::testing
