/*
 * Drives the beast's Step event one step at a time and reads the outcome back from its variables,
 * the global cutscene flag, the link queue and the instances it leaves behind. Most tests place
 * the player first, then write an act into `current_act` through `Fighting`, and let the next step
 * run that act's entry. Except where a test sets another delta, time advances by 0.5 a step, so a
 * timer of 60 takes 120 steps. `StepFrame` also wraps the animation before stepping, while
 * `StepEnemy` runs the event alone.
 */
#include <cmath>

#include <vector>

#include "engine/world/instances/instance_id_map.h"
#include "game/enemies/minibosses/mammoth_beast.h"
#include "tests/game/enemies/minibosses/miniboss_test.h"

namespace vornak::game::testing {
namespace {

/// The mammoth beast on its own events, its links queued on a link holder, and a level-up
/// handler that counts its rewards.
class MammothBeastTest : public MinibossTest {
  protected:
    void SetUp() override {
        // The order matters: `LinkAndReward` writes the link list into the beast behind `m_id`, so
        // the beast has to be made first.
        MinibossTest::SetUp();
        MakeMiniboss(obj::obj_enemy_mammothbeast, obj_enemy_mammothbeast_Step_0);
        LinkAndReward();
    }
    /// Past its introduction, it has seen the player and is in `act`.
    void Fighting(int32_t act) {
        // The Create event leaves `intro` at 1. Without this reset the beast would still have its
        // introduction to play, and hits on it would be ignored.
        SetVariable(m_id, var::intro, 0);
        Awake(act);
    }
    /// An idle period that ends on the next step, at the end of the idle animation.
    void IdleEnding() {
        Fighting(kMammothIdle);
        // `Awake` writes only the act, so the sprite is set here too; otherwise frame 5.9 would be
        // measured against whichever sprite the last act left. The timer of 0.5 is used up by
        // exactly one step at delta 0.5.
        SetVariable(m_id, var::sprite_index, spr::spr_1364);
        SetVariable(m_id, var::image_index, 5.9);
        SetVariable(m_id, var::idle_timer, 0.5);
    }
    // The reach of the introduction is measured from this edge and not from `y`, so the tests
    // place the player relative to it.
    double BoxBottom() const { return GetVariable(m_id, var::bbox_bottom).real(); }
    /// The distance from the camera point to the point 16 px above the beast.
    double CameraGap() const {
        // Both points are read afresh on each call, so the gap stays right if the beast has moved
        // between two calls.
        return std::hypot(GetVariable(m_id, var::camerax).real() - GetVariable(m_id, var::x).real(),
                          GetVariable(m_id, var::cameray).real() - (GetVariable(m_id, var::y).real() - 16));
    }
    /// Every plant of the beast's, counted.
    static int32_t Plants() { return InstanceCount(obj::obj_enemy_fleshplant); }
};

TEST_F(MammothBeastTest, TheCreateEventGivesItItsNumbersAndItsName) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 3000);
    EXPECT_EQ(GetVariable(m_id, var::boss_name).text(), "[Enemies | undead_mammoth_beast]");
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 5000);
    EXPECT_EQ(GetVariable(m_id, var::intro).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::move_speed).real(), 3);
    EXPECT_EQ(GetVariable(m_id, var::bull_speed).real(), 6);
    EXPECT_EQ(GetVariable(m_id, var::puke_amount).real(), 2);
    EXPECT_EQ(GetVariable(m_id, var::attack_width_goal).real(), 60);
    EXPECT_EQ(GetVariable(m_id, var::attack_height_goal).real(), 16);
    // `sprite` and `anim_speed` are arrays indexed by act, so the act constants double as array
    // positions.
    EXPECT_EQ(GetVariable(m_id, var::sprite, kMammothPuke).real(), 1370);
    EXPECT_EQ(GetVariable(m_id, var::anim_speed, kMammothSwipe).real(), 0.5);
}

TEST_F(MammothBeastTest, ItsIntroductionStartsOnceWithinReachHoldsTheCameraAndEndsInTheRoarsCharge) {
    // The reach is exclusive: at exactly 320 px nothing starts even after 100 steps, and one pixel
    // nearer a single step is enough.
    Player(kX, BoxBottom() + 320);
    SetVariable(m_id, var::damaged, 1);
    SetVariable(m_id, var::damage_received, 100);
    StepFrame(100);
    EXPECT_EQ(GetVariable(m_id, var::update_camera).real(), 0) << "320 from its box";
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 3000) << "it cannot be hurt before its introduction";

    Player(kX, BoxBottom() + 319);
    StepFrame();
    ASSERT_EQ(GetVariable(m_id, var::update_camera).real(), 1);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    // A request with a copied value and an event, here 0 and 11. The links fired at its death
    // carry neither and read as -1, -1.
    EXPECT_EQ(LinkRequests(), (std::vector<std::vector<double>>{{m_links, kX, 0, 11}}));
    // The step that started the introduction counts as the first.
    int steps = 1;
    while (Act() != kMammothRoar && steps < 400) {
        // The player's camera flag is raised again before each step, so finding it at 0 afterwards
        // shows that this very step cleared it. The damage is renewed for the same reason: every
        // step has a hit to ignore.
        SetVariable(IdOf(m_player), var::update_camera, 1);
        SetVariable(m_id, var::damaged, 1);
        SetVariable(m_id, var::damage_received, 100);
        const double gap = CameraGap();
        StepFrame();
        ++steps;
        ASSERT_EQ(GetVariable(m_player, var::update_camera).real(), 0) << "on every step of it";
        // The share closed grows linearly with delta: 1 - 0.15 * 0.5 = 0.925. Compounding would
        // give the square root of 0.85, about 0.922, which the tolerance tells apart on a wide
        // enough gap.
        EXPECT_NEAR(CameraGap(), gap * 0.925, 1e-3) << "92.5 % of its gap kept";
    }
    EXPECT_GE(steps, 120) << "the roar waits 60 at delta 0.5";
    EXPECT_LT(CameraGap(), 16);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 3000) << "hits during it change nothing";
    EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 0);
    // The roar has to play out before the camera and the cutscene flag are given back, which is
    // why these are checked only once the charge has begun.
    for (int i = 0; i < 200 && Act() != kMammothCharge; ++i)
        StepFrame();
    ASSERT_EQ(Act(), kMammothCharge);
    EXPECT_EQ(GetVariable(m_id, var::update_camera).real(), 0);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::intro).real(), 0);
    StepFrame(100);
    EXPECT_EQ(LinkRequests().size(), 1u) << "exactly one introduction";
}

TEST_F(MammothBeastTest, AtDeltaOneTheCameraKeeps85PercentOfItsGap) {
    // Set before the first step, so that both the start and the measured step run at delta 1,
    // where the kept share is 1 - 0.15 * 1 = 0.85.
    SetGlobal(var::delta, 1);
    Player(kX, BoxBottom() + 200);
    StepEnemy();
    ASSERT_EQ(GetVariable(m_id, var::update_camera).real(), 1);
    const double gap = CameraGap();
    StepEnemy();
    EXPECT_NEAR(CameraGap(), gap * 0.85, 1e-3);
}

// It has no clean-up event of its own: only its roar ends the introduction's cutscene.
TEST_F(MammothBeastTest, DestroyedInTheMiddleOfItsIntroductionItLeavesTheCutsceneOn) {
    Player(kX, BoxBottom() + 200);
    StepEnemy();
    ASSERT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    // The flag is a global and not a variable of the beast, so it outlives the instance that
    // raised it.
    CallBuiltin("instance_destroy", m_id);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
}

TEST_F(MammothBeastTest, AChargeSteersFor240StepsThenSlowsIntoAPuke) {
    // Far enough that the charge cannot arrive: 240 steps of 4 px cover 960 px. A touch would
    // suspend the steering and spoil the count. The offset in y gives it an angle to turn through
    // from direction 0.
    Player(kX + 3000, kY + 600);
    Fighting(kMammothCharge);
    SetVariable(m_id, var::direction, 0);
    StepEnemy();
    // The Create event gives a speed of 6; entering the charge raises it to 8.
    EXPECT_EQ(GetVariable(m_id, var::bull_speed).real(), 8);
    int steered = 1;
    // The loop ends on the step that first lowers the speed, and that step is counted too.
    while (GetVariable(m_id, var::bull_speed).real() == 8 && steered < 1000) {
        const double before = GetVariable(m_id, var::direction).real(), x = GetVariable(m_id, var::x).real(),
                     y = GetVariable(m_id, var::y).real();
        StepEnemy();
        ++steered;
        if (steered < 20) {
            EXPECT_NEAR(
                std::hypot(GetVariable(m_id, var::x).real() - x, GetVariable(m_id, var::y).real() - y), 4,
                1e-3)
                << "8 at delta 0.5";
        }
        if (steered == 2) {
            // The steering turns from where the move has taken it, towards the player.
            const double to = std::atan2(-(kY + 600 - GetVariable(m_id, var::y).real()),
                                         kX + 3000 - GetVariable(m_id, var::x).real()) *
                              180 / M_PI;
            // `atan2` gives -180 to 180 while a direction may run from 0 to 360, so both
            // differences go through `remainder`: 348.7 against -11.3 differs by 360, which
            // becomes 0. The factor is 1 - 0.25 * 0.5 = 0.875.
            EXPECT_NEAR(std::remainder(GetVariable(m_id, var::direction).real() - to, 360),
                        std::remainder(before - to, 360) * 0.875, 0.05)
                << "a quarter of the angle at delta 1";
        }
    }
    EXPECT_EQ(steered, 240) << "120 at delta 1, the last of them the first slowing down";
    int slowing = 0;
    while (Act() == kMammothCharge && slowing < 1000) {
        const double direction = GetVariable(m_id, var::direction).real();
        StepEnemy();
        ++slowing;
        EXPECT_EQ(GetVariable(m_id, var::direction).real(), direction) << "no steering while it slows";
    }
    // The first loop already took one step off, down to 7.875. Another 39 * 0.125 = 4.875 brings
    // it to 3.
    EXPECT_EQ(slowing, 39) << "from 8 to 3 at 0.125 a step";
    EXPECT_EQ(Act(), kMammothPuke);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
}

TEST_F(MammothBeastTest, TouchingThePlayerLeavesTheCharge40StepsUnsteeredAndAHitEndsTheSteering) {
    Player(kX, kY);
    // Dodging lets the touch register without a hit, which keeps the two effects apart: a touch
    // only pauses the steering, while a hit ends it.
    SetVariable(IdOf(m_player), var::dodging, 1);
    Fighting(kMammothCharge);
    SetVariable(m_id, var::direction, 0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::update_direction).real(), 20);
    // Moved away so that no new touch renews the pause, and off the beast's line so that the first
    // steered step must change the direction from 0.
    Place(m_player, kX + 2000, kY + 1000);
    int unsteered = 0;
    while (GetVariable(m_id, var::direction).real() == 0 && unsteered < 100) {
        StepEnemy();
        ++unsteered;
    }
    // The step that turns it is included: 39 steps go straight on, and the 40th uses up the timer
    // and steers.
    EXPECT_EQ(unsteered, 40) << "20 at delta 0.5";

    SetVariable(IdOf(m_player), var::dodging, 0);
    // A step spent idle makes the next assignment of the charge a real change of act, so its entry
    // starts it afresh with its timer and its speed of 8.
    Fighting(kMammothIdle);
    StepEnemy();
    // The charge has carried the beast away from its starting point, so the player is put where it
    // stands now.
    Place(m_player, GetVariable(m_id, var::x).real(), GetVariable(m_id, var::y).real());
    Fighting(kMammothCharge);
    StepEnemy();
    EXPECT_LE(GetVariable(m_id, var::idle_timer).real(), 0) << "the hit ends the steering";
    // The slowing begins in the same step as the hit, so one decrement is already off the speed of
    // 8.
    EXPECT_EQ(GetVariable(m_id, var::bull_speed).real(), 8 - 0.125);
    EXPECT_GT(PlayerHurt(), 0);
}

TEST_F(MammothBeastTest, ItChoosesTheSwipeTheWalkOrTheRoarByThePlayersDistance) {
    const struct {
        double dx, dy;
        // The bounds differ by axis: 200 px sideways is still a walk, whereas 128 px up or down is
        // already a roar.
        int32_t act;
    } cases[] = {{100, 10, kMammothSwipe}, {-100, -10, kMammothSwipe}, {200, 0, kMammothWalk},
                 {0, 100, kMammothWalk},   {300, 0, kMammothRoar},     {0, 128, kMammothRoar}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        // Each case starts from the same place, since a step of the case before may have moved the
        // beast.
        SetVariable(m_id, var::x, kX);
        SetVariable(m_id, var::y, kY);
        Player(kX + c.dx, kY + c.dy);
        IdleEnding();
        StepEnemy();
        EXPECT_EQ(Act(), c.act);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
        if (c.act == kMammothSwipe) {
            // A scale of 1 faces left and -1 faces right.
            EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), c.dx > 0 ? -1 : 1)
                << "turned to the player";
        }
        if (c.act == kMammothWalk) {
            // It walks to a spot beside the player, not onto it: 60 px to the near side and 16 px
            // above, the two goals from its Create event. For a player 200 px to the right that is
            // 140 across and 16 up, about 6.5 degrees; for one straight below, 84 down, so 270.
            const double tx = kX + c.dx + (c.dx > 0 ? -60 : c.dx < 0 ? 60 : 0), ty = kY + c.dy - 16;
            const double expected = std::fmod(std::atan2(-(ty - kY), tx - kX) * 180 / M_PI + 360, 360);
            EXPECT_NEAR(GetVariable(m_id, var::direction).real(), expected, 1e-4);
        }
    }
}

TEST_F(MammothBeastTest, AgainstThePlayerItPukesWhilePukesLastThenRoars) {
    Player(kX + 20, kY);
    std::vector<int32_t> acts;
    for (int i = 0; i < 3; ++i) {
        // Forcing the idle period again means each pass runs only the step that chooses. The acts
        // and the puke count therefore follow from the choices alone, with no act played through.
        IdleEnding();
        StepEnemy();
        acts.push_back(Act());
    }
    EXPECT_EQ(acts, (std::vector<int32_t>{kMammothPuke, kMammothRoar, kMammothPuke}));
    EXPECT_EQ(GetVariable(m_id, var::puke_amount).real(), 1) << "2 again after the roar, then one used";
}

TEST_F(MammothBeastTest, TheSwipesSecondChanceComesOnlyAfterAMissedFirst) {
    using Chances = std::vector<std::vector<double>>;
    const struct {
        double dodging;
        Chances chances;
    } cases[] = {{1, {{145, 11}, {160, 12}}}, {0, {{145, 11}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dodging);
        Player(kX - 100, kY);
        SetVariable(IdOf(m_player), var::dodging, c.dodging);
        // A step of walking first, so that each case enters the swipe anew and not from where the
        // last case left it.
        Fighting(kMammothWalk);
        StepEnemy();
        Fighting(kMammothSwipe);
        SetVariable(m_id, var::image_xscale, 1);
        Chances chances;
        for (int i = 0; i < 200 && Act() == kMammothSwipe; ++i) {
            // No chance uses -1, so any other value after the step means that the step tried one.
            SetVariable(m_id, var::attack_dir, -1);
            // Read before the step, because the step may advance the animation after it has tried
            // the chance.
            const double frame = std::floor(GetVariable(m_id, var::image_index).real());
            StepEnemy();
            if (GetVariable(m_id, var::attack_dir).real() != -1)
                chances.push_back({GetVariable(m_id, var::attack_dir).real(), frame});
        }
        // A frame lasts four steps at delta 0.5: a missed chance is tried on each.
        Chances once;
        // Only neighbours that are equal are merged, so a first chance tried again after the
        // second would still show up. At 0.5 * 0.5 = 0.25 frames a step, four entries of {145, 11}
        // shrink to one.
        for (const std::vector<double>& chance : chances)
            if (once.empty() || once.back() != chance) once.push_back(chance);
        EXPECT_EQ(once, c.chances);
        EXPECT_EQ(Act(), kMammothIdle);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 5);
    }
    EXPECT_GT(PlayerHurt(), 0);
}

TEST_F(MammothBeastTest, AParriedSwipeStaggersItIntoALongIdleAndAClosePlayerGetsAPuke) {
    Player(kX - 100, kY);
    SetVariable(IdOf(m_player), var::block_state, 3);
    SetVariable(IdOf(m_player), var::image_xscale, 1);
    Fighting(kMammothSwipe);
    // `StepUntilAct` gives -1 when the act never comes, so a result above 0 means that it was
    // reached.
    ASSERT_GT(StepUntilAct(kMammothStagger, 200), 0);
    ASSERT_GT(StepUntilAct(kMammothIdle, 200), 0);
    EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 60);
    SetVariable(IdOf(m_player), var::block_state, 0);
    const int idle = StepUntilAct(kMammothSwipe, 400);
    // An expired timer does not end the idle act by itself; the running animation loop is finished
    // first. That allows anything from 120 to 168 steps.
    EXPECT_GE(idle, 120) << "60 at delta 0.5";
    EXPECT_LE(idle, 120 + 48) << "and what is left of its idle loop";

    // At 20 px the player is too close for a swipe to be followed by the usual idle period.
    Place(m_player, GetVariable(m_id, var::x).real() - 20, GetVariable(m_id, var::y).real());
    Fighting(kMammothWalk);
    StepEnemy();
    Fighting(kMammothSwipe);
    EXPECT_GT(StepUntilAct(kMammothPuke, 200), 0) << "straight from the swipe";
}

TEST_F(MammothBeastTest, ThePukeHitsLeavesAPoolAndSpitsPlantsUpToTwelve) {
    Player(kX - 600, kY);
    // The number spat is the smaller of 3 and what is left up to 12: with 10 alive it is 2, with
    // 12 none.
    const struct { double alive, spat; } cases[] = {{0, 3}, {10, 2}, {12, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alive);
        CallBuiltin("instance_destroy", obj::obj_enemy_fleshplant);
        CallBuiltin("instance_destroy", obj::obj_acid_blood_puddle);
        Fighting(kMammothIdle);
        StepEnemy();
        Fighting(kMammothPuke);
        // The count is written by hand, with no such plants in the room, because the limit goes by
        // this variable.
        SetVariable(m_id, var::spawn_tits, c.alive);
        std::vector<double> soundFrames;
        // The pool is watched as well as the plants, since the case with 12 alive spits none and
        // would otherwise run to the cap. `SoundsOfStep` does the stepping, so the frame noted
        // with a sound is the one after that step.
        for (int i = 0; i < 200 && Plants() == 0 && Live(obj::obj_acid_blood_puddle) < 0; ++i) {
            for (const double sound : SoundsOfStep())
                if (sound == snd::snd_214)
                    soundFrames.push_back(std::floor(GetVariable(m_id, var::image_index).real()));
        }
        EXPECT_EQ(soundFrames, std::vector<double>{8});
        EXPECT_EQ(std::floor(GetVariable(m_id, var::image_index).real()), 10) << "the hit at frame 10";
        EXPECT_EQ(GetVariable(m_id, var::attack_dir).real(), 200) << "forward, facing left";
        const int32_t pool = Live(obj::obj_acid_blood_puddle);
        ASSERT_GE(pool, 0);
        // The pool lies 64 px along the attack direction and then 10 px lower. At 200 degrees that
        // is about 60.1 to the left and 21.9 + 10 = 31.9 down.
        EXPECT_NEAR(GetVariable(pool, var::x).real(),
                    GetVariable(m_id, var::x).real() + 64 * std::cos(200 * M_PI / 180), 1e-3);
        EXPECT_NEAR(GetVariable(pool, var::y).real(),
                    GetVariable(m_id, var::y).real() - 64 * std::sin(200 * M_PI / 180) + 10, 1e-3);
        EXPECT_EQ(Plants(), c.spat);
        EXPECT_EQ(GetVariable(m_id, var::spawn_tits).real(), c.alive + c.spat);
        for (int32_t i = 0; i < Plants(); ++i)
            EXPECT_EQ(GetVariable(CallBuiltin("instance_find", obj::obj_enemy_fleshplant, i).int32(),
                                  var::spawn_parent)
                          .real(),
                      m_id);
        EXPECT_GT(StepUntilAct(kMammothIdle, 200), 0);
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10);
    }
}

TEST_F(MammothBeastTest, APlantsDeathLowersItsCountAndOneOutlivingItLowersNothing) {
    Player(kX - 600, kY);
    Fighting(kMammothPuke);
    for (int i = 0; i < 200 && Plants() == 0; ++i)
        StepEnemy();
    ASSERT_EQ(Plants(), 3);
    // Runs the plant's own Step event until the plant is gone. The instance is looked up again on
    // each pass, because a pointer kept from an earlier pass could belong to a plant that has
    // since been destroyed.
    const auto killPlant = [](int32_t plant) {
        SetVariable(plant, var::damaged, 1);
        SetVariable(plant, var::damage_received, 1000);
        for (int i = 0; i < 400 && CallBuiltin("instance_exists", plant).real() != 0; ++i) {
            CInstance* instance = Instance_FindById(plant);
            obj_enemy_fleshplant_Step_0(instance, instance);
        }
        return CallBuiltin("instance_exists", plant).real() == 0;
    };
    ASSERT_TRUE(killPlant(CallBuiltin("instance_find", obj::obj_enemy_fleshplant, 0).int32()));
    EXPECT_EQ(GetVariable(m_id, var::spawn_tits).real(), 2);
    // `Live` passes over instances that no longer exist, so this cannot pick the plant just
    // killed.
    const int32_t survivor = Live(obj::obj_enemy_fleshplant);
    CallBuiltin("instance_destroy", m_id);
    EXPECT_TRUE(killPlant(survivor)) << "no error from a parent that is gone";
}

TEST_F(MammothBeastTest, DeathStopsAChargeLeavesTheCorpseKeepsTheDefeatAndFiresTheLinks) {
    Player(kX - 1000, kY);
    Fighting(kMammothCharge);
    StepEnemy(5);
    SetVariable(m_id, var::hp, 0);
    const double x = GetVariable(m_id, var::x).real();
    // The recorder has to exist before the dying step, or the sound calls made in that step would
    // be missed.
    CallRecorder recorder({"audio_emitter_pitch", "audio_emitter_gain"});
    StepEnemy();
    EXPECT_EQ(Act(), kMammothDying);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::x).real(), x) << "it stops at once";
    ASSERT_FALSE(recorder.CallsOf("audio_emitter_pitch").empty());
    EXPECT_EQ(recorder.CallsOf("audio_emitter_pitch").back().Numbers()[1], 1);
    // Divided by the effects volume, so that the expected 1.2 holds whatever that setting is.
    EXPECT_NEAR(recorder.CallsOf("audio_emitter_gain").back().Numbers()[1] / GetGlobal(var::gain_sfx).real(),
                1.2, 1e-6);
    for (int i = 0; i < 200 && Live(obj::obj_enemy_mammothbeast) >= 0; ++i)
        StepEnemy();
    const int32_t body = Live(obj::obj_enemy_body);
    ASSERT_GE(body, 0);
    EXPECT_EQ(GetVariable(body, var::shadow_array, 10).real(), -16);
    EXPECT_EQ(GetVariable(body, var::shadow_array, 11).real(), -8);
    // The place of death is kept under the object's name with the axis appended, and a later beast
    // of this kind looks there to learn that it was beaten.
    EXPECT_EQ(Script(scr_data_read, "enemy", "obj_enemy_mammothbeastx", -1, 2).real(), x);
    EXPECT_GE(Experience(), 5000);
    EXPECT_EQ(LinkRequests(), (std::vector<std::vector<double>>{{m_links, x, -1, -1}}))
        << "the bottle's link";
}

TEST_F(MammothBeastTest, BeatenBeforeItIsOnlyItsCorpseAndItsLinksFireFromThere) {
    SetGlobal(var::in_cutscene, 0);
    // The position is stored before the beast is made again, so the new one starts out as already
    // beaten. It differs from the spawn point at (300, 200), which shows where the corpse's place
    // comes from.
    Script(scr_data_write, "enemy", "obj_enemy_mammothbeastx", 320, 2);
    Script(scr_data_write, "enemy", "obj_enemy_mammothbeasty", 210, 2);
    CallBuiltin("instance_destroy", m_id);
    MakeMiniboss(obj::obj_enemy_mammothbeast, obj_enemy_mammothbeast_Step_0);
    // `LinkAndReward` gave the list to the first beast only, so its replacement needs it again.
    SetVariable(m_id, var::linked_with, m_links);
    // Well within reach of an introduction, so that its absence cannot be put down to distance.
    Player(330, 230);
    StepEnemy();
    EXPECT_EQ(Live(obj::obj_enemy_mammothbeast), -1);
    const int32_t body = Live(obj::obj_enemy_body);
    ASSERT_GE(body, 0);
    EXPECT_EQ(GetVariable(body, var::x).real(), 320);
    EXPECT_EQ(GetVariable(body, var::image_index).real(), 7);
    EXPECT_EQ(LinkRequests(), (std::vector<std::vector<double>>{{m_links, 320, -1, -1}}))
        << "the bottle comes to where it lies";
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0) << "no introduction";
    EXPECT_EQ(Experience(), 0);
}

} // namespace
} // namespace vornak::game::testing
