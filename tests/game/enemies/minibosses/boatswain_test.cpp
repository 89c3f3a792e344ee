/*
 * Runs the miniboss through his whole life: creation, noticing the player, choosing and landing
 * attacks, walking, death, rising as a ghost, and being found already beaten. Each test puts him
 * into an act, steps him and compares his variables, sounds, link requests and the instances he
 * leaves. The kept defeat ties the last tests together: a death stores it, and his Create reads
 * it, so a test that makes him again must write or clear it first. Time runs at a delta of 0.5
 * unless a test changes it, so a timer of 10 lasts 20 steps.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/enemies/minibosses/boatswain.h"
#include "tests/game/enemies/minibosses/miniboss_test.h"

namespace vornak::game::testing {
namespace {

/// The Boatswain on his own events, his links queued on a link holder, and a level-up handler
/// that counts his rewards.
class BoatswainTest : public MinibossTest {
  protected:
    void SetUp() override {
        MinibossTest::SetUp();
        MakeMiniboss(obj::obj_enemy_sharkbeast, obj_enemy_sharkbeast_Step_0);
        LinkAndReward();
    }

    /// A new Boatswain in place of the first, made after what the test has stored.
    void Remake() {
        // The link holder and the reward handler from SetUp stay in use; only the new instance has
        // to be tied to the holder again, and that happens after his Create has run.
        CallBuiltin("instance_destroy", m_id);
        MakeMiniboss(obj::obj_enemy_sharkbeast, obj_enemy_sharkbeast_Step_0);
        SetVariable(m_id, var::linked_with, m_links);
    }

    /// Brings him to his death's last frame with the player's sanity at 19, the draw seeded with
    /// `seed`; true when he rose rather than being destroyed.
    bool DiesWithSeed(double seed) {
        Remake();
        Player(kX - 600, kY);
        SetVariable(IdOf(m_player), var::player_sanity, 19);
        Awake(kBoatswainDying);
        StepEnemy();
        SetVariable(m_id, var::image_index, 7);
        SetVariable(m_id, var::resurrect_timer, 1);
        // Seeding comes right before the deciding step, so nothing done earlier can use up the
        // draw and a given seed always gives the same outcome.
        CallBuiltin("random_set_seed", seed);
        StepEnemy();
        return CallBuiltin("instance_exists", m_id).real() != 0;
    }
    /// The book, the corpse and the kept defeat gone, for a fresh death.
    void ClearRemains() {
        CallBuiltin("instance_destroy", obj::obj_quest_borga_book);
        CallBuiltin("instance_destroy", obj::obj_enemy_body);
        // An x of -1 stands for no defeat, the same value the reads below use as their default.
        // Without this the next Boatswain would be made as one already beaten.
        Script(scr_data_write, "enemy", "obj_enemy_sharkbeastx", -1, 2);
    }
};

TEST_F(BoatswainTest, TheCreateEventGivesHimHisNumbersAndHisName) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 320);
    EXPECT_EQ(GetVariable(m_id, var::original_hp).real(), 320);
    EXPECT_EQ(GetVariable(m_id, var::attack_distance).real(), 96);
    EXPECT_EQ(GetVariable(m_id, var::view_size).real(), 80);
    EXPECT_EQ(GetVariable(m_id, var::boss_name).text(), "[Enemies | boatswain_borga]");
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 1500);
    EXPECT_EQ(GetVariable(m_id, var::wandering_allowed).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 1.5);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 30);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 1).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 3).real(), -1);
    EXPECT_EQ(GetVariable(m_id, var::resistance, 2).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::sprite, kBoatswainCombo).real(), 1304);
    EXPECT_EQ(GetVariable(m_id, var::anim_speed, kBoatswainIdle).real(), 0.2);
    EXPECT_EQ(Act(), kBoatswainIdle);
    // His Create places the book only for a kept defeat; a first meeting must not show it.
    EXPECT_EQ(InstanceCount(obj::obj_quest_borga_book), 0);
}

TEST_F(BoatswainTest, InViewHeLooksEverySixtyStepsWithinHisConeAndOutOfViewNever) {
    Player(kX - 80, kY);
    SetVariable(m_id, var::direction, 180);
    CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 5000, 5000);
    // 200 steps are long enough for three looks, so staying unseen here is due to the view and not
    // to the timer.
    StepEnemy(200);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0) << "out of view";
    CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
    SetVariable(m_id, var::direction, 0); // the player 180 degrees off his heading
    SetVariable(m_id, var::update_distance, 0.5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0) << "behind him";
    // The player is at 180, so a heading of 101 leaves 79 degrees between them, just inside his
    // view_size of 80. view_timer counts up from 0: 59 steps bring it to 29.5, and the sixtieth
    // reaches 30 and triggers the look.
    SetVariable(m_id, var::direction, 180 - 79);
    SetVariable(m_id, var::view_timer, 0);
    StepEnemy(59);
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0) << "the next look comes 30 at delta 0.5 later";
    EXPECT_TRUE(LinkRequests().empty());
    StepEnemy();
    ASSERT_EQ(GetVariable(m_id, var::seen_player).real(), 1) << "79 degrees off, inside his 80";
    // Sight and a waking hit send this same request to his links; his death sends a different one,
    // with -1 in the last two places.
    EXPECT_EQ(LinkRequests(), (std::vector<std::vector<double>>{{m_links, kX, 0, 11}}));
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 9.5)
        << "10, and his idle counted down in the same step";
}

TEST_F(BoatswainTest, AHitWakesHimAtOnceInFullWithBloodAndHisLinks) {
    Player(kX - 600, kY);
    // With the camera far off he cannot see the player, so only the hit can wake him.
    CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 5000, 5000);
    SetVariable(m_id, var::damaged, 1);
    SetVariable(m_id, var::damage_received, 50);
    const std::vector<double> sounds = SoundsOfStep();
    // 50 plus 10 takes 60 from his 320.
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 260)
        << "50, and a fifth more for a hit he did not see coming";
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
    EXPECT_EQ(InstanceCount(obj::obj_blood_particle), 4);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0] == snd::snd_259 || sounds[0] == snd::snd_260);
    EXPECT_EQ(LinkRequests(), (std::vector<std::vector<double>>{{m_links, kX, 0, 11}}));
    EXPECT_EQ(Act(), kBoatswainWalk) << "his next action chosen in the same step";
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);

    SetVariable(m_id, var::damaged, 1);
    // He has seen the player by now and has 260 left, so 300 kills him even without the extra
    // fifth. The step plays a second sound, the death's, after the one for the hit.
    SetVariable(m_id, var::damage_received, 300);
    const std::vector<double> killing = SoundsOfStep();
    ASSERT_EQ(killing.size(), 2u);
    EXPECT_EQ(killing[1], snd::snd_255);
    EXPECT_NE(Act(), kBoatswainDying) << "the death starts on the next step";
    StepEnemy();
    EXPECT_EQ(Act(), kBoatswainDying);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
}

TEST_F(BoatswainTest, HisAttacksGoComboSwipeSwipeCombo) {
    Player(kX - 40, kY);
    // A landed hit would cut a combo short, so the player dodges throughout. Moving them back to
    // 40 on his left after each step keeps him in position, and the order of attacks then depends
    // on attack_counter alone.
    SetVariable(IdOf(m_player), var::dodging, 1);
    Awake(kBoatswainIdle);
    SetVariable(m_id, var::idle_timer, 0.5);
    std::vector<int32_t> attacks;
    for (int i = 0; i < 2000 && attacks.size() < 4; ++i) {
        const int32_t before = Act();
        StepEnemy();
        Place(m_player, GetVariable(m_id, var::x).real() - 40, GetVariable(m_id, var::y).real());
        // An attack counts when he enters it, not on every step he spends in it. The two swipes in
        // a row are told apart because he returns to the idle between attacks.
        if (Act() != before && (Act() == kBoatswainSwipe || Act() == kBoatswainCombo))
            attacks.push_back(Act());
    }
    EXPECT_EQ(attacks,
              (std::vector<int32_t>{kBoatswainCombo, kBoatswainSwipe, kBoatswainSwipe, kBoatswainCombo}));
    EXPECT_EQ(GetVariable(m_id, var::attack_counter).real(), 4);
}

TEST_F(BoatswainTest, HeStartsAnAttackOnlyInPositionAndOtherwiseWalksToTheApproachPoint) {
    const struct {
        double dx, dy, counter;
        int32_t act;
    } cases[] = {
        {30, 10, 0, kBoatswainCombo}, {-30, -10, 0, kBoatswainCombo}, {30, 10, 1, kBoatswainWalk},
        {40, 0, 1, kBoatswainSwipe},  {50, 8, 2, kBoatswainSwipe},    {64, 32, 3, kBoatswainCombo},
        {20, 0, 0, kBoatswainWalk},   {-20, 0, 1, kBoatswainWalk},    {70, 0, 0, kBoatswainWalk},
    };
    // Counters 0 and 3 lead to the combo, 1 and 2 to the swipe, and each has its own reach: 30, 10
    // is good enough for the combo but makes him walk when a swipe is due. Too close fails as well
    // as too far, as 20 and 70 show.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy << " after " << c.counter);
        // One Boatswain serves all rows and may have walked in the last one, so he is put back
        // first.
        SetVariable(m_id, var::x, kX);
        SetVariable(m_id, var::y, kY);
        Player(kX + c.dx, kY + c.dy);
        Awake(kBoatswainIdle);
        SetVariable(m_id, var::attack_counter, c.counter);
        SetVariable(m_id, var::idle_timer, 0.5);
        StepEnemy();
        EXPECT_EQ(Act(), c.act);
        if (c.act == kBoatswainWalk) {
            // The approach point lies beside the player on his own side, at the player's height.
            const double side = c.dx > 0 ? -1 : 1;
            // For 30, 10 after 1 the point is 32 to the player's left, so 2 left of him and 10
            // below: atan2 gives about -101.3, and adding 360 makes 258.7. For 20, 0 after 0 it
            // lies 28 to his left, so he backs away at 180.
            const double expected = std::fmod(
                360 + std::atan2(-c.dy, c.dx + side * (c.counter == 0 ? 48 : 32)) * 180 / M_PI, 360);
            EXPECT_NEAR(GetVariable(m_id, var::direction).real(), expected, 1e-4);
            // Walking leaves the counter alone; it goes up when an attack starts, so the same
            // attack is still due once he arrives.
            EXPECT_EQ(GetVariable(m_id, var::attack_counter).real(), c.counter);
        } else {
            EXPECT_EQ(GetVariable(m_id, var::attack_counter).real(), c.counter + 1);
            EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), c.dx > 0 ? -1 : 1)
                << "turned to the player";
        }
    }
}

class BoatswainHitsTest : public BoatswainTest {
  protected:
    /// Every hit of an attack made against a player out of reach, as (direction, frame).
    std::vector<std::pair<double, double>> Hits(int32_t act, double facing) {
        Player(facing > 0 ? kX - 400 : kX + 400, kY);
        Awake(act);
        std::vector<std::pair<double, double>> hits;
        for (int i = 0; i < 400 && Act() == act; ++i) {
            // -1 is no direction he attacks in, so any other value after the step means a hit was
            // made in it. The player stands 400 away because a hit that lands ends the rest of a
            // combo.
            SetVariable(m_id, var::attack_dir, -1);
            StepEnemy();
            if (GetVariable(m_id, var::attack_dir).real() != -1)
                hits.emplace_back(GetVariable(m_id, var::attack_dir).real(),
                                  std::floor(GetVariable(m_id, var::image_index).real()));
        }
        EXPECT_EQ(Act(), kBoatswainIdle);
        EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), facing);
        StepEnemy(); // into the idle
        return hits;
    }
};

TEST_F(BoatswainHitsTest, HisHitsComeOnTheirFramesTurnedByHisFacing) {
    using HitList = std::vector<std::pair<double, double>>;
    // Facing right mirrors each direction as 180 minus the angle: 140 becomes 40, 20 becomes 160,
    // and 215 becomes -35, which is 325. The frames stay the same.
    EXPECT_EQ(Hits(kBoatswainSwipe, 1), (HitList{{140, 6}}));
    EXPECT_EQ(Hits(kBoatswainSwipe, -1), (HitList{{40, 6}}));
    EXPECT_EQ(Hits(kBoatswainCombo, 1), (HitList{{150, 6}, {215, 8}, {20, 12}, {150, 14}}));
    EXPECT_EQ(Hits(kBoatswainCombo, -1), (HitList{{30, 6}, {325, 8}, {160, 12}, {30, 14}}));
}

TEST_F(BoatswainTest, TheFirstComboHitThatLandsEndsItsHitsAndAParryStaggersHim) {
    // The first hit lands on a player beside him.
    Player(kX - 60, kY);
    Awake(kBoatswainCombo);
    int hits = 0;
    for (int i = 0; i < 400 && Act() == kBoatswainCombo; ++i) {
        SetVariable(m_id, var::attack_dir, -1);
        StepEnemy();
        if (GetVariable(m_id, var::attack_dir).real() != -1) ++hits;
    }
    // The full combo makes four hits; the three after the landed one are dropped.
    EXPECT_EQ(hits, 1);
    EXPECT_GT(PlayerHurt(), 0);
    StepEnemy(); // into the idle

    // A parried one: the player blocks at the right moment, facing him.
    SetVariable(IdOf(m_player), var::block_state, 3);
    // The player stands on his left, so a scale of 1 turns them right, towards him. His own sprite
    // works the other way: 1 faces left.
    SetVariable(IdOf(m_player), var::image_xscale, 1);
    Awake(kBoatswainCombo);
    ASSERT_GT(StepUntilAct(kBoatswainStagger, 400), 0);
    ASSERT_GT(StepUntilAct(kBoatswainIdle, 400), 0);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
    SetVariable(IdOf(m_player), var::block_state, 0);
    int idle = 0;
    while (Act() == kBoatswainIdle && idle < 100) {
        StepEnemy();
        ++idle;
    }
    EXPECT_EQ(idle, 20) << "10 at delta 0.5";
}

TEST_F(BoatswainTest, AFootstepSoundsOnceOnEnteringFramesOneAndFive) {
    Player(kX - 600, kY);
    Awake(kBoatswainWalk);
    SetVariable(m_id, var::direction, 180);
    // The long timer keeps him in the walk for the whole count.
    SetVariable(m_id, var::idle_timer, 10000);
    std::vector<double> stepsAtFrame;
    // At 0.15 a step, 60 steps cover 9 frames, one full pass and the wrapped frame 0; many more
    // steps would add the footstep of the second pass. A frame lasts six or seven steps, so a
    // sound on every step of it would show up as repeats in the list.
    for (int i = 0; i < 60; ++i) {
        const std::vector<double> sounds = SoundsOfStep();
        for (const double sound : sounds) {
            EXPECT_TRUE(sound == snd::snd_262 || sound == snd::snd_263 || sound == snd::snd_264) << sound;
            stepsAtFrame.push_back(std::floor(GetVariable(m_id, var::previous_walk_frame).real()));
        }
    }
    EXPECT_EQ(stepsAtFrame, (std::vector<double>{1, 5})) << "0.15 frames a step through the 8 frames";
    EXPECT_LT(GetVariable(m_id, var::x).real(), kX) << "he walked";
}

TEST_F(BoatswainTest, HisDeathDropsTheBookLeavesTheCorpseAndKeepsTheDefeat) {
    Player(kX - 600, kY);
    Awake(kBoatswainIdle);
    SetVariable(m_id, var::image_xscale, -1);
    SetVariable(m_id, var::hp, 0);
    CallRecorder recorder({"instance_create_layer", "ds_map_set"});
    // The wait ends with the step that makes the corpse, and the book must already be there by
    // then.
    for (int i = 0; i < 200 && InstanceCount(obj::obj_enemy_body) == 0; ++i)
        StepEnemy();
    ASSERT_EQ(InstanceCount(obj::obj_quest_borga_book), 1);
    std::vector<double> order; // what each call made: an object, or -1 for a stored value
    for (const RecordedCall& call : recorder.Calls())
        order.push_back(call.name == "ds_map_set" ? -1 : call.args[3].real());
    const auto at = [&order](double made) {
        // An entry that was not made gives the size of the list, later than everything else. That
        // the defeat really was stored is confirmed by the reads further down.
        return std::find(order.begin(), order.end(), made) - order.begin();
    };
    EXPECT_LT(at(obj::obj_quest_borga_book), at(obj::obj_enemy_body)) << ::testing::PrintToString(order);
    EXPECT_LT(at(obj::obj_enemy_body), at(-1)) << "the corpse, then the defeat kept";
    std::vector<std::vector<double>> books;
    for (const RecordedCall& call : recorder.CallsOf("instance_create_layer")) {
        if (call.args[3].real() != obj::obj_quest_borga_book) continue;
        EXPECT_EQ(call.args[2].text(), "Asset_instances");
        books.push_back({call.args[0].real(), call.args[1].real()});
    }
    // The book lies 24 below the spot where he died; the corpse and the stored position use the
    // spot itself.
    EXPECT_EQ(books, (std::vector<std::vector<double>>{{kX, kY + 24}}));
    const int32_t body = Live(obj::obj_enemy_body);
    ASSERT_GE(body, 0);
    EXPECT_EQ(GetVariable(body, var::sprite_index).real(), spr::spr_1300);
    EXPECT_EQ(std::floor(GetVariable(body, var::image_index).real()), 7) << "its last frame";
    EXPECT_EQ(Script(scr_data_read, "enemy", "obj_enemy_sharkbeastx", -1, 2).real(), kX);
    EXPECT_EQ(Script(scr_data_read, "enemy", "obj_enemy_sharkbeasty", -1, 2).real(), kY);
    EXPECT_EQ(Script(scr_data_read, "enemy", "obj_enemy_sharkbeastxscale", 0, 2).real(), -1);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_sharkbeast), 0);
    // At least his own give_xp of 1500.
    EXPECT_GE(Experience(), 1500);
    EXPECT_EQ(LinkRequests(), (std::vector<std::vector<double>>{{m_links, kX, -1, -1}}));
}

TEST_F(BoatswainTest, WithTheMindFrailHeRisesOnceAsAGhostThatVanishesWithoutASecondBook) {
    for (const double delta : {0.5, 1.0}) {
        SCOPED_TRACE(::testing::Message() << "delta " << delta);
        SetGlobal(var::delta, delta);
        // Three draws in four raise him at a sanity of 19: the first seed that does.
        double seed = 0;
        // The loop body runs only after a seed that destroyed him. It has to clear the stored
        // defeat and the corpse before the next try, or the next Boatswain would come up as
        // already beaten. The seeds are fixed, so the same one succeeds on every run.
        for (; seed < 10 && !DiesWithSeed(seed); ++seed)
            ClearRemains();
        ASSERT_LT(seed, 10);
        ASSERT_EQ(Act(), kBoatswainRising);
        EXPECT_EQ(GetVariable(m_id, var::hp).real(), 400);
        EXPECT_EQ(GetVariable(m_id, var::y).real(), kY - 1);
        // The book falls with the first death, even when he rises from it.
        EXPECT_EQ(InstanceCount(obj::obj_quest_borga_book), 1);
        const double frame = GetVariable(m_id, var::image_index).real();
        // One whole unit of time: two steps at a delta of 0.5, one at 1. By its end the frame has
        // gone down by 0.3 in both cases, and the single step after it takes off another 0.3.
        StepEnemy(static_cast<int>(1 / delta));
        EXPECT_NEAR(GetVariable(m_id, var::image_index).real(), frame - 0.3, 1e-5)
            << "0.3 a step, whatever the delta";
        EXPECT_EQ(GetVariable(m_id, var::shadow_enemy).real(), 1);
        EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1);
        StepEnemy();
        EXPECT_NEAR(GetVariable(m_id, var::image_index).real(), frame - 0.6, 1e-5);
        EXPECT_EQ(GetVariable(m_id, var::shadow_inview).real(), 1) << "as his last shadow step left it";

        // Taken after he has risen, so that only the ghost's own reward can raise it.
        const double experience = Experience();
        SetVariable(m_id, var::hp, 0);
        const std::vector<double> sounds = SoundsOfStep();
        // The ghost is gone within the step that finds his hp at 0, without a dying act or a
        // corpse.
        EXPECT_EQ(InstanceCount(obj::obj_enemy_sharkbeast), 0);
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), snd::snd_287), sounds.end()) << "the ghost's burst";
        EXPECT_GT(Experience(), experience);
        EXPECT_EQ(LinkRequests().back(), (std::vector<double>{m_links, kX, -1, -1}));
        EXPECT_EQ(InstanceCount(obj::obj_quest_borga_book), 1) << "no second book";
        ClearRemains();
        // Remake ties the next pass's Boatswain to whatever m_links holds, so the second delta
        // starts on a new list.
        m_links = CallBuiltin("ds_list_create").real();
    }
}

TEST_F(BoatswainTest, BeatenBeforeHeIsOnlyHisCorpseWithTheBookAndNoRewardNorLinks) {
    // These must be stored before Remake, since his Create already places the book from them.
    Script(scr_data_write, "enemy", "obj_enemy_sharkbeastx", 320, 2);
    Script(scr_data_write, "enemy", "obj_enemy_sharkbeasty", 210, 2);
    Script(scr_data_write, "enemy", "obj_enemy_sharkbeastxscale", -1, 2);
    Remake();
    const int32_t book = Live(obj::obj_quest_borga_book);
    ASSERT_GE(book, 0) << "placed by his Create";
    EXPECT_EQ(GetVariable(book, var::x).real(), 320);
    // 24 below the stored y of 210, the same offset as for a book dropped by his death.
    EXPECT_EQ(GetVariable(book, var::y).real(), 234);
    Player(330, 210);
    // The corpse comes with his first step, which also removes him. It takes its place and facing
    // from the stored values, not from where he was made.
    StepEnemy();
    EXPECT_EQ(Live(obj::obj_enemy_sharkbeast), -1) << "gone";
    const int32_t body = Live(obj::obj_enemy_body);
    ASSERT_GE(body, 0);
    EXPECT_EQ(GetVariable(body, var::x).real(), 320);
    EXPECT_EQ(GetVariable(body, var::y).real(), 210);
    EXPECT_EQ(GetVariable(body, var::image_xscale).real(), -1);
    EXPECT_EQ(GetVariable(body, var::image_index).real(), 7);
    EXPECT_EQ(Experience(), 0);
    EXPECT_TRUE(LinkRequests().empty());
}

} // namespace
} // namespace vornak::game::testing
