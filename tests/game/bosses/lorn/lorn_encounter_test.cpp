/*
 * Checks a boss's encounter one Step event at a time: his starting values, the trigger of his
 * intro, his camera, hearing and hits, his two-stage death, and how he plans and follows a route.
 * Tests put the boss, the player and the view where a rule has its edge, step him, and read his
 * variables or the handlers he writes to. The first fixture can drop him straight into the fight,
 * and the second, built on it, puts him on a synthetic path grid already hunting. State carries
 * over from step to step, so the order of rows and calls inside a test matters.
 */
#include <cmath>

#include "game/facade/array_element.h"
#include "tests/game/bosses/lorn/lorn_test.h"

namespace vornak::game::testing {
namespace {

class LornEncounterTest : public LornTest {
  protected:
    // Reads the stored progress, so tests compare a value taken before an event with one taken
    // after it, whatever the starting number was.
    double Blessing(const char* key) const { return Script(scr_data_read, "blessing", key, 0, 2).real(); }
    /// Requests queued in the draw handler's queue; the handler is made on the first call.
    static double Queued() {
        if (InstanceCount(obj::obj_draw_handler) == 0) Instance_CreateDepth(obj::obj_draw_handler, 0, 0, 0);
        return CallBuiltin("ds_priority_size", GetVariable(obj::obj_draw_handler, var::draw_queue)).real();
    }
    /// Fighting from the pause, with the player out of his hearing.
    void Fighting() {
        // At 600 pixels the player is far beyond the 50 at which act 1 is heard, so hearing cannot
        // change his behaviour during the test.
        PlayerIn(1, kX - 600, kY);
        // Being active and engaging is set directly, which skips the trigger and the walk of the
        // intro.
        SetVariable(m_id, var::active, 1);
        SetBehaviour(kLornEngaging);
        Animate(kLornAnimPause);
    }
};

TEST_F(LornEncounterTest, HisCreateSetsHimUpAsHisTableGivesIt) {
    const struct {
        int32_t slot;
        double value;
    } rows[] = {{var::hp, 1500},
                {var::full_hp, 1500},
                {var::update_distance, 5},
                {var::attack_distance, 640},
                {var::view_size, 45},
                {var::uses_deactivation, 1},
                {var::give_xp, 2500},
                {var::health_sprite, -1},
                {var::original_hp, 1500},
                {var::original_update_distance, 5},
                {var::walk_speed, 1.5},
                {var::flying_speed, 0},
                {var::active, 0},
                {var::intro_timer, 2},
                {var::intro_phase, 0},
                {var::smell_range, 140},
                {var::intro_start_x, 500},
                {var::intro_start_y, 1350},
                {var::update_camera, 0},
                {var::camerax, kX},
                {var::cameray, kY},
                {var::camera_need_x, kX},
                {var::camerazoom, 1},
                {var::camera_lerp_x, 1},
                {var::camera_lerp_y, 1},
                {var::target_x, 203},
                {var::target_y, 1088},
                {var::basic_melee_range, 80},
                {var::leap_min_range, 110},
                {var::dialog_started, 0},
                {var::dialog, -4},
                {var::path_progress, 0},
                {var::pathing_timer, 30},
                {var::path_step, 0.1},
                {var::intro_initiated, 0}};
    // The slot number is printed on a failure, as it is the only thing that tells one row from
    // another.
    for (const auto& row : rows)
        EXPECT_EQ(GetVariable(m_id, row.slot).real(), row.value) << row.slot;
    EXPECT_EQ(GetVariable(m_id, var::boss_name).text(), "[Bosses | lorn_name]");
    // The other checks convert to a real and would pass for any numeric kind; this one pins the
    // behaviour as a 64-bit integer.
    EXPECT_EQ(GetVariable(m_enemy, var::current_behaviour).kind(), KIND_INT64);
    EXPECT_EQ(Behaviour(), kLornIntro);
    // Element 1 is the second way point, (394, 1253). The first, (203, 1088), is already in
    // target_x and target_y, as the table above checks.
    EXPECT_EQ(GetVariable(m_id, var::intro_x, 1).real(), 394);
    EXPECT_EQ(GetVariable(m_id, var::intro_y, 1).real(), 1253);
    EXPECT_EQ(GetVariable(m_id, var::weapon_animation, 1).real(), kX);
    EXPECT_EQ(Entry(), kLornAnimWalk);
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1538);
    EXPECT_TRUE(CallBuiltin("path_exists", GetVariable(m_id, var::my_path).real()).real() > 0.5)
        << "a path of his own";
}

TEST_F(LornEncounterTest, TheIntroStartsOnceBelowAHundredPixelsFromTheArenaCentre) {
    // The rows come closer in turn, because the flag stays up once raised. Exactly 100 must not
    // start the intro while 99.9 must, so the comparison is strict.
    const struct { double distance, active; } steps[] = {{150, 0}, {100, 0}, {99.9, 1}};
    for (const auto& s : steps) {
        PlayerIn(1, kTriggerX, kTriggerY + s.distance);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::active).real(), s.active) << s.distance;
    }
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::update_camera).real(), 1);
    EXPECT_EQ(GetVariable(IdOf(m_player), var::update_camera).real(), 0) << "the camera is his";
    // The flag is lowered by hand while the player still stands inside the trigger; a start that
    // ran again would raise it.
    SetGlobal(var::in_cutscene, 0);
    StepEnemy();
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0) << "once";
}

TEST_F(LornEncounterTest, WhileDormantHeIsDrawnInViewAndHearsButNeitherPlaysNorMoves) {
    // Forty pixels is inside the 50 of act 1, so he hears the player without being active.
    PlayerIn(1, kX - 40, kY);
    ViewAt(5000, 5000); // the player's Create brought the view to the player
    // This first call also makes the draw handler, so it has to come before the steps whose
    // requests are counted.
    const double before = Queued();
    StepEnemy();
    EXPECT_EQ(Queued(), before) << "out of view";
    ViewAt(kX - 300, kY - 200);
    // Thirty steps would be enough to show an animation or a walk, yet his frame and position must
    // still be the starting ones.
    StepEnemy(30);
    EXPECT_GT(Queued(), before) << "in view";
    EXPECT_EQ(GetVariable(m_id, var::player_located).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::heard_player_x).real(), kX - 40);
    EXPECT_EQ(GetVariable(m_id, var::image_index).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::x).real(), kX);
    EXPECT_EQ(GetVariable(m_id, var::active).real(), 0);
}

TEST_F(LornEncounterTest, HisCameraSitsOnThePlayerUntilItAimsBetweenThePlayerAndHim) {
    PlayerIn(1, kX - 400, kY - 100); // 250 pixels from the trigger
    SetVariable(IdOf(m_player), var::camera_xoffset, 20);
    SetVariable(IdOf(m_player), var::camera_yoffset, -10);
    SetVariable(IdOf(m_player), var::update_camera, 1);
    // With his camera off, this step puts it on the player, which gives the next step a known
    // place to start from.
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::camerax).real(), kX - 400) << "off: on the player";
    EXPECT_EQ(GetVariable(m_id, var::cameray).real(), kY - 100);
    SetVariable(m_id, var::update_camera, 1);
    SetVariable(m_id, var::camera_lerp_x, 0.5);
    SetVariable(m_id, var::camera_lerp_y, 0.5);
    StepEnemy();
    // The aim is the midpoint of the two, with the player's offsets inside the halved sum, so an
    // offset of 20 shifts it by 10. Here it lies 210 pixels right of the player and 45 below.
    const double needX = (kX - 400 + kX + 20) / 2, needY = (kY - 100 + kY - 10) / 2;
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::camera_need_x).real(), needX);
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::camera_need_y).real(), needY);
    // A lerp value of 0.5 moves the camera 0.075 of the way in this step, so it covers 210 * 0.075
    // = 15.75 pixels.
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::camerax).real(), kX - 400 + (needX - (kX - 400)) * 0.075);
    EXPECT_EQ(GetVariable(IdOf(m_player), var::update_camera).real(), 0) << "the camera is his";
}

TEST_F(LornEncounterTest, ALungeGlidesHimAlongHisDirectionBackwardsForANegativeSpeed) {
    Fighting();
    Animate(kLornAnimBackStep);
    SetVariable(m_id, var::direction, 0);
    // Positions add up from row to row, and one step covers half the speed: 20 gives +10, then -10
    // takes 5 back, then 0 leaves him there. Direction 0 points right, so y must not change.
    const struct { double speed, x; } glides[] = {{20, kX + 10}, {-10, kX + 5}, {0, kX + 5}};
    for (const auto& g : glides) {
        SetVariable(m_id, var::flying_speed, g.speed);
        StepEnemy();
        EXPECT_NEAR(GetVariable(m_id, var::x).real(), g.x, 0.001) << g.speed;
        EXPECT_EQ(GetVariable(m_id, var::y).real(), kY);
    }
}

TEST_F(LornEncounterTest, HeHearsThePlayerByWhatThePlayerDoes) {
    const struct { double act, reach; } rows[] = {{8, 20}, {0, 30}, {2, 120}, {3, 150}, {1, 50}};
    for (const auto& row : rows) {
        // Each reach is tried half a pixel inside and exactly on it; the exact distance is not
        // heard, so act 8 hears 19.5 but not 20.
        for (const double distance : {row.reach - 0.5, row.reach}) {
            // Both flags are lowered before each try, otherwise an earlier row's success would
            // count for this one.
            SetVariable(m_id, var::player_located, 0);
            SetVariable(m_id, var::heard_player, 0);
            PlayerIn(row.act, kX, kY + distance);
            StepEnemy();
            const double heard = distance < row.reach ? 1 : 0;
            EXPECT_EQ(GetVariable(m_id, var::heard_player).real(), heard) << row.act << " at " << distance;
            EXPECT_EQ(GetVariable(m_id, var::player_located).real(), heard) << row.act << " at " << distance;
        }
    }
}

TEST_F(LornEncounterTest, AHitWhileHeSniffsDoesFourTimesItsDamageAndStaggersHim) {
    Fighting();
    Animate(kLornAnimWalk);
    Blow(0);
    StepEnemy();
    // The plain damage is measured and not written down, so the test holds whatever Blow deals; it
    // only has to be above zero for the factor to mean anything.
    const double plain = 1500 - GetVariable(m_id, var::hp).real();
    ASSERT_GT(plain, 0);
    EXPECT_EQ(Entry(), kLornAnimWalk) << "no stagger while he walks";
    EXPECT_EQ(GetVariable(m_id, var::rest).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::player_located).real(), 1) << "every hit locates the player";
    Animate(kLornAnimSniff);
    Blow(0);
    StepEnemy();
    // His health has already lost the plain blow, so that is taken off first. If a plain blow took
    // 10, this one would have to leave 1500 - 10 - 40 = 1450.
    EXPECT_DOUBLE_EQ(1500 - plain - GetVariable(m_id, var::hp).real(), 4 * plain);
    EXPECT_EQ(Entry(), kLornAnimStagger);
    EXPECT_EQ(GetVariable(m_id, var::rest).real(), 1);
}

TEST_F(LornEncounterTest, HisDeathIsRewardedAndSavedOnceAndTheFinishingBlowComesAfterHisLines) {
    // The handlers stand before the death begins, because its steps open the dialogue, queue the
    // link request and add the title through them.
    Instance_CreateDepth(obj::obj_dialog_handler, 0, 0, 0);
    Instance_CreateDepth(obj::obj_link_holder, 0, 0, 0);
    Instance_CreateDepth(obj::obj_UI, 0, 0, 0);
    // His dying lines' tree, which the dialogue handler made after his Create.
    SetVariable(m_id, var::death_dialog, CallBuiltin("ds_map_find_value", GetGlobal(var::dialog_trees), 0));
    Fighting();
    // An empty list is enough: the test only checks that its number turns up in the link request.
    const Value links = CallBuiltin("ds_list_create");
    SetVariable(m_id, var::linked_with, links.real());
    SetVariable(IdOf(m_player), var::no_damage, 0);
    const double slots = Blessing("slots");
    // Less than one blow deals, so the hit is lethal, and the later check for exactly 0 shows that
    // health does not go negative.
    SetVariable(m_id, var::hp, 5);
    Blow(0);
    StepEnemy();
    EXPECT_EQ(Behaviour(), kLornDead) << "the lethal hit starts the death in its own step";
    EXPECT_EQ(Entry(), kLornAnimDeath);
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 0);
    EXPECT_EQ(Blessing("slots"), slots + 2);
    // The entry holds the x where he died, and -1 is what the read would give if nothing had been
    // stored.
    EXPECT_EQ(Script(scr_data_read, "enemy", "obj_boss_lornx", -1, 2).real(), kX);
    EXPECT_FALSE(Logged("->Trophy perfection (6) progression: 100")) << "no perfection without no_damage";
    EXPECT_TRUE(Logged("->Trophy Lorn (19) progression: 100"));
    EXPECT_EQ(GetVariable(m_id, var::camera_lerp_x).real(), 0.9);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    // The same list is looked at twice: empty after the lethal hit, one request after the
    // finishing blow.
    const Value queue = GetVariable(obj::obj_link_holder, var::link_list);
    EXPECT_EQ(CallBuiltin("ds_list_size", queue).real(), 0) << "the lethal hit is no finishing blow";
    ASSERT_EQ(InstanceCount(obj::obj_active_dialog), 1) << "his dying lines";

    // Forty steps with the box open would repeat the reward or lift the immunity if either hung on
    // the behaviour alone.
    StepEnemy(40);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0) << "immune while he speaks";
    EXPECT_EQ(Blessing("slots"), slots + 2) << "once";
    // Destroying the box stands in for the player closing it; the next step then gives back the
    // cut-scene flag and the camera.
    CallBuiltin("instance_destroy", IdOf(FirstOf(obj::obj_active_dialog)));
    StepEnemy();
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::update_camera).real(), 0);
    // He is not open to a blow at once, so the death animation gets steps to reach the kneeling
    // before the finishing blow.
    StepEnemy(40);
    EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 1) << "kneeling, he can be struck";

    const Value quests = GetVariable(obj::obj_UI, var::quest_texts);
    const double titles = CallBuiltin("ds_list_size", quests).real();
    // The player is moved to a spot used nowhere earlier in the test, so the coordinates in the
    // request must be read when the blow is taken up.
    Player(kX - 300, kY + 20);
    Blow(0);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::image_index).real(), 9) << "the kneeling ends";
    EXPECT_EQ(GetVariable(m_id, var::animation_loop_times).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::damage_resistance).real(), 1);
    ASSERT_EQ(CallBuiltin("ds_list_size", queue).real(), 1);
    const Value request = CallBuiltin("ds_list_find_value", queue, 0);
    // A request holds the list's number first, then the target's x and y.
    EXPECT_EQ(request.at(0).real(), links.real());
    EXPECT_EQ(request.at(1).real(), kX - 300) << "fired at the player";
    EXPECT_EQ(request.at(2).real(), kY + 20);
    EXPECT_EQ(CallBuiltin("ds_list_size", quests).real(), titles + 1) << "the victory title, once";
    // The loop watches the instance count because he is destroyed at the end of the animation; 200
    // steps is only a limit for a death that does not finish.
    for (int i = 0; i < 200 && InstanceCount(obj::obj_boss_lorn) > 0; ++i)
        StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_boss_lorn), 0) << "the death played out";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(CallBuiltin("ds_list_size", quests).real(), titles + 1);
}

TEST_F(LornEncounterTest, PerfectionOnlyWithNoDamageAndAMissingTreeEndsTheDialogueAtOnce) {
    Fighting();
    SetVariable(IdOf(m_player), var::no_damage, 1);
    // Health is set to zero without any blow, so the death must follow from the health itself.
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    EXPECT_TRUE(Logged("->Trophy perfection (6) progression: 100"));
    // No dialogue handler is made in this test, and the value stays at -4, which is GameMaker's
    // noone. The next step then goes on as if a box had been closed.
    EXPECT_EQ(GetVariable(m_id, var::dialog).real(), -4) << "no tree, no box";
    StepEnemy();
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0) << "the kneeling follows";
    EXPECT_EQ(GetVariable(m_id, var::damage_resistance).real(), 0);
}

/// A synthetic grid: all free but a wall of cells at column 20, rows 30 to 45, which the route
/// from (500, 1200) to (800, 1200) goes round.
class LornWalkTest : public LornEncounterTest {
  protected:
    void SetUp() override {
        LornEncounterTest::SetUp();
        ClearPathGrid();
        // Cells are 32 pixels wide, so column 20 covers x from 640 up to 672 and rows 30 to 45
        // cover y from 960 up to 1472. The straight line at y 1200 from 500 to 800 runs into it.
        for (int32_t row = 30; row <= 45; ++row)
            Block(var::path_grid, 20, row);
        // Nearly a thousand pixels from him, far out of hearing, so he keeps to the target set
        // below.
        PlayerIn(1, 100, 300);
        LornAt(500, 1200);
        SetVariable(m_id, var::active, 1);
        SetBehaviour(kLornHunting);
        Animate(kLornAnimWalk);
        SetVariable(m_id, var::walk_speed, 2);
        SetVariable(m_id, var::target_x, 800);
        SetVariable(m_id, var::target_y, 1200);
    }
    void Walk(int steps) {
        for (int i = 0; i < steps; ++i) {
            // GameMaker stores the previous position itself before a step, but here only his Step
            // event is called. Without these two lines his horizontal move would be measured from
            // a stale position and his facing would be wrong.
            SetVariable(m_id, var::xprevious, GetVariable(m_id, var::x).real());
            SetVariable(m_id, var::yprevious, GetVariable(m_id, var::y).real());
            StepEnemy();
            // The walking animation is put back after every step, so a different one chosen by the
            // step cannot interrupt the walk being measured.
            Animate(kLornAnimWalk);
        }
    }
};

// His route is empty until his first plan, and an empty route's point is (0, 0).
TEST_F(LornWalkTest, UntilHisFirstPlanHeStepsTowardTheOriginThenPlansAtTheNextStep) {
    const double path = GetVariable(m_id, var::my_path).real();
    Walk(1);
    EXPECT_EQ(CallBuiltin("path_get_number", path).real(), 0) << "no plan yet";
    EXPECT_LT(GetVariable(m_id, var::x).real(), 500) << "one step toward (0, 0)";
    EXPECT_LT(GetVariable(m_id, var::y).real(), 1200);
    EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), 1) << "moving left";
    // A timer of 0 asks for a plan at the next step, which is why the second step, not this one,
    // has a route.
    EXPECT_EQ(GetVariable(m_id, var::pathing_timer).real(), 0) << "its point is more than 50 away";
    const double x = GetVariable(m_id, var::x).real();
    Walk(1);
    EXPECT_GT(CallBuiltin("path_get_number", path).real(), 0) << "planned on the second step";
    EXPECT_EQ(GetVariable(m_id, var::pathing_timer).real(), 15);
    EXPECT_GT(GetVariable(m_id, var::x).real(), x) << "towards the target";
    const double length = CallBuiltin("path_get_length", path).real();
    // The position along a path runs from 0 to 1, so 20 / length is the share that 20 pixels take
    // up: 0.05 on a route of 400.
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::path_step).real(), 20 / length) << "points 20 pixels apart";
    EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), -1) << "moving right";
}

// A target in a wall cell has no route: the empty route stays, planned again at every step.
TEST_F(LornWalkTest, WithNoRouteEverFoundHeKeepsHeadingForTheOrigin) {
    // The centre of column 20, row 40, which is (656, 1296) and lies within the wall.
    SetVariable(m_id, var::target_x, 20 * 32 + 16);
    SetVariable(m_id, var::target_y, 40 * 32 + 16);
    Walk(4);
    EXPECT_EQ(CallBuiltin("path_get_number", GetVariable(m_id, var::my_path).real()).real(), 0);
    // The empty route has length 0, so 20 / 0 gives infinity here and not an error.
    EXPECT_TRUE(std::isinf(GetVariable(m_id, var::path_step).real())) << "a route of no length";
    EXPECT_EQ(GetVariable(m_id, var::pathing_timer).real(), 0);
    EXPECT_LT(GetVariable(m_id, var::x).real(), 500);
}

TEST_F(LornWalkTest, HeReplansEveryFifteenOfDeltaAndAtOnceWhenHisPointIsFar) {
    // Two steps bring him to his first plan with the timer at 15. Each later step takes half a
    // unit off, so 29 leave 15 - 14.5 = 0.5 and the thirtieth plans again.
    Walk(2);
    Walk(29);
    EXPECT_EQ(GetVariable(m_id, var::pathing_timer).real(), 0.5) << "15 less 29 halves";
    Walk(1);
    EXPECT_EQ(GetVariable(m_id, var::pathing_timer).real(), 15) << "planned again";
    // Moving him 300 pixels down leaves his route point far behind, so the timer drops to 0 long
    // before it would have run out.
    LornAt(500, 1500);
    Walk(1);
    EXPECT_EQ(GetVariable(m_id, var::pathing_timer).real(), 0) << "his point is more than 50 away";
    Walk(1);
    EXPECT_EQ(GetVariable(m_id, var::pathing_timer).real(), 15);
}

TEST_F(LornWalkTest, HeFacesByHisHorizontalMoveAndKeepsItOnAPurelyVerticalOne) {
    SetVariable(m_id, var::target_x, 300);
    Walk(2);
    EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), 1) << "moving left";
    SetVariable(m_id, var::target_x, GetVariable(m_id, var::x).real());
    SetVariable(m_id, var::target_y, 1400);
    // Forces a plan at the next step, so that he does not go on along the old route to the left.
    SetVariable(m_id, var::pathing_timer, 0);
    // He is put on the centre of a cell column, since a route through cell centres is then purely
    // vertical. From an x of about 498 the rounding gives 16, and 16 * 32 + 16 = 528.
    LornAt(CallBuiltin("round", GetVariable(m_id, var::x).real() / 32).real() * 32 + 16,
           GetVariable(m_id, var::y).real());
    // Taken again after the move, so that the target lies in exactly his column.
    SetVariable(m_id, var::target_x, GetVariable(m_id, var::x).real());
    Walk(3);
    EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), 1) << "straight down keeps it";
    EXPECT_GT(GetVariable(m_id, var::y).real(), 1200);
}

// He has no destroy or clean-up event of his own: the parent's release only lets go of his path's
// number, and the path itself outlives him, destroyed or left with his room; no pooled slot moves.
TEST_F(LornEncounterTest, HisOwnPathOutlivesHimAndThePoolStaysAsItWas) {
    const auto freeSlots = [] {
        int count = 0;
        // The second element of a pool entry is -1 while the entry is free.
        for (int32_t i = 0; i < 10; ++i)
            if (GetVariable(obj::obj_path_handler, var::path, ElementIndex(i, 1)).real() == -1) ++count;
        return count;
    };
    // Counted while the first boss is alive and compared once both are gone, so a slot taken or
    // given back by either would show.
    const int pooled = freeSlots();
    // The path's number is read before he is destroyed, as it cannot be read from him afterwards.
    const double destroyed = GetVariable(m_id, var::my_path).real();
    CallBuiltin("instance_destroy", m_id);
    EXPECT_TRUE(CallBuiltin("path_exists", destroyed).real() > 0.5) << "destroyed";
    // A second boss is needed because leaving with the room is a different end from being
    // destroyed, and the first is already gone.
    Make(obj::obj_boss_lorn, obj_boss_lorn_Step_0, kX, kY);
    const double left = GetVariable(m_id, var::my_path).real();
    EnterRoom(2048, 4096);
    EXPECT_EQ(InstanceCount(obj::obj_boss_lorn), 0);
    EXPECT_TRUE(CallBuiltin("path_exists", left).real() > 0.5) << "left with the room";
    EXPECT_EQ(freeSlots(), pooled);
}

} // namespace
} // namespace vornak::game::testing
