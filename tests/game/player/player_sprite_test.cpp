/*
 * Checks which sprite scr_player_sprite chooses from the player's act, acceleration, facing and
 * current sprite, and what it changes on the way. The fixture puts the player in a neutral
 * side-facing state, Face moves it between the facing classes, and Sprite runs the script and
 * returns its choice. The script also writes variables such as the sneak flags, the image index
 * and the cached shadow flag, so tests that repeat calls set these again. A further test holds the
 * poses to one common collision box, and the last covers the image numbers of a combo.
 */
#include <set>
#include <vector>

#include "game/animation/animation_rows.h"
#include "game/player/player_acts.h"
#include "tests/game/player/combat_test.h"

namespace vornak::game::testing {
namespace {

/// The player facing right (the side class) with its facing flags unchanged since the last step.
class PlayerSpriteTest : public CombatTest {
  protected:
    // The base fixture is set up first because m_player must exist before its variables are
    // written. Zero acceleration means standing, and update_sprite_direction starts at 1 so that a
    // test can see the script clear it.
    void SetUp() override {
        CombatTest::SetUp();
        Face(1, 1);
        SetVariable(IdOf(m_player), var::acceleration, 0);
        SetVariable(IdOf(m_player), var::intro_phase, 0);
        SetVariable(IdOf(m_player), var::sneak_crouch, 0);
        SetVariable(IdOf(m_player), var::sneak_stand, 0);
        SetVariable(IdOf(m_player), var::update_sprite_direction, 1);
        SetVariable(IdOf(m_player), var::shadow_use_ram, 1);
        SetVariable(IdOf(m_player), var::sprite_index, spr::spr_1127);
    }
    // Writes the current and the previous flags alike, so the script sees no change of facing. A
    // test that needs a change sets just one of them afterwards.
    void Face(double vertical, double horizontal) const {
        for (const int32_t slot : {var::vertical_dir, var::prev_vertical_dir})
            SetVariable(IdOf(m_player), slot, vertical);
        for (const int32_t slot : {var::horizontal_dir, var::prev_horizontal_dir})
            SetVariable(IdOf(m_player), slot, horizontal);
    }
    // Not a plain read: the script may end a sneak transition or reset the image index, so a
    // second call can start from a different state.
    double Sprite() const { return RunAs(m_player, scr_player_sprite).real(); }
};

/// The four facing classes as (vertical_dir, horizontal_dir): side, down, up-side, up.
constexpr double kClasses[4][2] = {{1, -1}, {1, 0}, {0, 1}, {0, 0}};

TEST_F(PlayerSpriteTest, EachStateShowsItsSpriteForTheFacingClass) {
    // The sprites stand in the order of kClasses. Act 8 has two rows because sneaking and standing
    // in sneak differ only by acceleration. A 0 means that the script names no sprite for that
    // act.
    const struct {
        double act, acceleration;
        double sprites[4];
    } cases[] = {
        {0, 0, {1127, 1129, 1128, 1130}},
        {19, 0, {1127, 1129, 1128, 1130}},
        {1, 1, {1105, 1116, 1104, 1117}},
        {2, 1, {1108, 1118, 1109, 1119}},
        {18, 0, {1219, 1219, 1219, 1219}},
        {17, 0, {1222, 1222, 1222, 1222}},
        {3, 0, {1106, 1106, 1107, 1107}},
        {6, 0, {1764, 1764, 1764, 1764}},
        {7, 0.5, {1767, 1767, 1767, 1767}},
        {9, 0, {1131, 1131, 1131, 1131}},
        {10, 0, {1136, 1136, 1136, 1136}},
        {14, 0, {1139, 1139, 1139, 1139}},
        {15, 0, {1220, 1220, 1220, 1220}},
        {16, 0, {1221, 1221, 1221, 1221}},
        {8, 1, {1110, 1120, 1112, 1123}},
        {8, 0, {1111, 1121, 1113, 1125}},
        {4, 0, {0, 0, 0, 0}},
        {13, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        for (int facing = 0; facing < 4; ++facing) {
            Face(kClasses[facing][0], kClasses[facing][1]);
            SetVariable(IdOf(m_player), var::current_act, c.act);
            SetVariable(IdOf(m_player), var::acceleration, c.acceleration);
            // The choice can depend on the sprite already shown, as sneaking does after 1121, so
            // each lookup starts from the same one.
            SetVariable(IdOf(m_player), var::sprite_index, spr::spr_1127);
            EXPECT_EQ(Sprite(), c.sprites[facing]) << "act " << c.act << " class " << facing;
        }
    }
}

/// What a sprite gives the player's box and its drawing: its height, its origin's height and the
/// bounding box about the origin.
std::vector<double> Shape(double sprite) {
    // Edges are taken relative to the origin, so a wider frame with the same body box compares
    // equal. The origin's x is not part of the result and has to be checked separately.
    const double x = CallBuiltin("sprite_get_xoffset", sprite).real();
    const double y = CallBuiltin("sprite_get_yoffset", sprite).real();
    return {CallBuiltin("sprite_get_height", sprite).real(),
            y,
            CallBuiltin("sprite_get_bbox_left", sprite).real() - x,
            CallBuiltin("sprite_get_bbox_top", sprite).real() - y,
            CallBuiltin("sprite_get_bbox_right", sprite).real() - x,
            CallBuiltin("sprite_get_bbox_bottom", sprite).real() - y};
}

// The player has no mask: the sprite shown is his box. A pose of the default 64 x 64 at (32, 32)
// would put it 18 px lower and 12 px wider on each side than the walking pose's 40 x 64 at
// (20, 50) while it is shown. The attack and parry poses' frames reach further right, for the arm
// and blade, with the same box and origin in them.
TEST_F(PlayerSpriteTest, EveryPoseThePlayerShowsHasTheWalkingPosesBox) {
    // Item use shows whatever item_use_sprite holds, and the loops below run with the drink sprite
    // alone, so the eating sprite is added by hand.
    std::set<double> shown{spr::spr_player_eat, spr::spr_player_drink};
    SetVariable(IdOf(m_player), var::item_use_sprite, spr::spr_player_drink);
    for (double act = 0; act < kPlayerActCount; ++act)
        for (const double acceleration : {0, 1})
            for (const double crouch : {0, 1})
                for (const auto& [vertical, horizontal] : kClasses) {
                    // Everything the choice depends on here is written again for each combination,
                    // because the previous call may have cleared the crouch flag.
                    Face(vertical, horizontal);
                    SetVariable(IdOf(m_player), var::current_act, act);
                    SetVariable(IdOf(m_player), var::acceleration, acceleration);
                    SetVariable(IdOf(m_player), var::sneak_crouch, crouch);
                    // 0 is no sprite and has no shape to compare. The set keeps a pose shared by
                    // several states just once.
                    if (const double sprite = Sprite(); sprite != 0) shown.insert(sprite);
                }
    // The attacks and the parry play their animation rows' sprites.
    for (const AnimationRow& row : PlayerAnimationRows())
        shown.insert(row.sprite);
    const std::vector<double> walking = Shape(spr::spr_1105);
    // Fixed numbers, so that the poses cannot all change together unnoticed. The edges are
    // inclusive: -20 to 19 is 40 pixels wide, and the bottom at 13 is row 63 of the 64 with the
    // origin at 50.
    EXPECT_EQ(walking, (std::vector<double>{64, 50, -20, -50, 19, 13}));
    EXPECT_EQ(CallBuiltin("sprite_get_xoffset", spr::spr_1105).real(), 20);
    for (const double sprite : shown) {
        EXPECT_EQ(Shape(sprite), walking) << "sprite " << sprite;
        // The weapon poses' points are pixels of the frame, taken about its origin.
        EXPECT_EQ(CallBuiltin("sprite_get_xoffset", sprite).real(), 20) << "sprite " << sprite;
    }
    // Shape leaves the frame's width out, so this confirms that a blow's frame really is wider
    // while its box stays the same.
    EXPECT_GT(CallBuiltin("sprite_get_width", spr::spr_1157).real(), 40) << "a blow's reach";
    // Guards against the loops collecting too little, which would let the comparison above pass
    // with hardly any sprites.
    EXPECT_GE(shown.size(), 70u) << "the states, the rows and the item uses";
}

TEST_F(PlayerSpriteTest, ItemUseAndSpecialStatesDropTheCachedShadow) {
    SetVariable(IdOf(m_player), var::item_use_sprite, spr::spr_1500);
    // Act 12 returns the item's own sprite and clears shadow_use_ram. Act 9, checked afterwards
    // with the flag set again, leaves it at 1.
    SetVariable(IdOf(m_player), var::current_act, 12);
    EXPECT_EQ(Sprite(), 1500);
    EXPECT_EQ(GetVariable(m_player, var::shadow_use_ram).real(), 0);
    SetVariable(IdOf(m_player), var::shadow_use_ram, 1);
    SetVariable(IdOf(m_player), var::current_act, 9);
    Sprite();
    EXPECT_EQ(GetVariable(m_player, var::shadow_use_ram).real(), 1);
}

TEST_F(PlayerSpriteTest, TheOpeningSequenceStandsFromPhaseSeven) {
    // 6 and 7 sit on both sides of the boundary: up to 6 the act keeps its own sprite 1222, from 7
    // on the standing sprite 1127 appears.
    SetVariable(IdOf(m_player), var::current_act, 17);
    for (const auto& [phase, sprite] :
         {std::pair{6.0, 1222.0}, std::pair{7.0, 1127.0}, std::pair{9.0, 1127.0}}) {
        SetVariable(IdOf(m_player), var::intro_phase, phase);
        EXPECT_EQ(Sprite(), sprite) << phase;
    }
}

TEST_F(PlayerSpriteTest, WalkingKeepsItsSpriteForTheStepInWhichTheFacingChanged) {
    SetVariable(IdOf(m_player), var::current_act, 1);
    SetVariable(IdOf(m_player), var::sprite_index, spr::spr_1105);
    // Only the current flag changes, so it differs from the previous one and the old side sprite
    // 1105 stays. Once the previous flag matches below, the up-side sprite 1104 is chosen.
    SetVariable(IdOf(m_player), var::vertical_dir, 0);
    EXPECT_EQ(Sprite(), 1105);
    SetVariable(IdOf(m_player), var::prev_vertical_dir, 0);
    EXPECT_EQ(Sprite(), 1104);
}

TEST_F(PlayerSpriteTest, SneakingAfterTheStandingDownSpriteMovesDownward) {
    SetVariable(IdOf(m_player), var::current_act, 8);
    SetVariable(IdOf(m_player), var::acceleration, 1);
    // The player still faces sideways, where sneaking would show 1110. The standing-down sprite
    // 1121 is what makes it 1120.
    SetVariable(IdOf(m_player), var::sprite_index, spr::spr_1121);
    EXPECT_EQ(Sprite(), 1120);
}

TEST_F(PlayerSpriteTest, StandingInSneakHoldsTheFacing) {
    SetVariable(IdOf(m_player), var::current_act, 8);
    // Acceleration is 0 from SetUp, so this is the standing branch of sneaking; it turns the flag
    // from 1 to 0.
    Sprite();
    EXPECT_EQ(GetVariable(m_player, var::update_sprite_direction).real(), 0);
}

TEST_F(PlayerSpriteTest, SneakTransitionsStartOnTheirFrameAndEndWhenPlayedOut) {
    // A transition coming from another sprite sets its first frame: 0 for crouching, 1 for
    // standing up, and standing up wins if both flags are set. With 1114 already shown the frame
    // is kept. Crouching ends at frame 3 and standing up ends near 0, where 0.25 is enough; the
    // flag is then cleared, though 1114 is still returned for that step.
    const struct {
        const char* what;
        double crouch, stand, sprite, frame;
        double frameAfter, crouchAfter, standAfter;
    } cases[] = {
        {"crouch starts", 1, 0, 1137, 3, 0, 1, 0},     {"stand starts", 0, 1, 1137, 3, 1, 0, 1},
        {"both start", 1, 1, 1137, 3, 1, 1, 1},        {"crouch again mid-way", 1, 0, 1114, 2, 2, 1, 0},
        {"crouch played out", 1, 0, 1114, 3, 3, 0, 0}, {"stand back at 0", 0, 1, 1114, 0.25, 0.25, 0, 0},
    };
    SetVariable(IdOf(m_player), var::current_act, 8);
    for (const auto& c : cases) {
        SetVariable(IdOf(m_player), var::sneak_crouch, c.crouch);
        SetVariable(IdOf(m_player), var::sneak_stand, c.stand);
        SetVariable(IdOf(m_player), var::update_sprite_direction, 1);
        SetVariable(IdOf(m_player), var::sprite_index, c.sprite);
        SetVariable(IdOf(m_player), var::image_index, c.frame);
        EXPECT_EQ(Sprite(), 1114) << c.what;
        EXPECT_DOUBLE_EQ(GetVariable(m_player, var::image_index).real(), c.frameAfter) << c.what;
        EXPECT_EQ(GetVariable(m_player, var::sneak_crouch).real(), c.crouchAfter) << c.what;
        EXPECT_EQ(GetVariable(m_player, var::sneak_stand).real(), c.standAfter) << c.what;
        EXPECT_EQ(GetVariable(m_player, var::update_sprite_direction).real(), 0) << c.what;
    }
}

TEST_F(PlayerSpriteTest, ComboImagesFollowTheStage) {
    SetVariable(IdOf(m_player), var::sprite_index, spr::spr_1137); // nine frames
    const struct {
        // The stage read from combo_image sets the images for the effect, the damage and the two
        // ends of the leap; the return value is the following stage, 0 to 3 to 7. After 7 comes 8,
        // the last index of a nine-frame sprite.
        double stage, fx, damage, leap0, leap1, next;
    } cases[] = {{0, 1, 2, 1, 1, 3}, {3, 4, 5, 5, 5, 7}, {7, 12, 14, -1, 2, 8}};
    for (const auto& c : cases) {
        SetVariable(IdOf(m_player), var::combo_image, c.stage);
        EXPECT_EQ(RunAs(m_player, scr_player_combo_image).real(), c.next) << c.stage;
        EXPECT_EQ(GetVariable(m_player, var::melee_fx_img).real(), c.fx);
        EXPECT_EQ(GetVariable(m_player, var::melee_damage_img).real(), c.damage);
        EXPECT_EQ(GetVariable(IdOf(m_player), var::melee_leap_img, 0).real(), c.leap0);
        EXPECT_EQ(GetVariable(IdOf(m_player), var::melee_leap_img, 1).real(), c.leap1);
    }
    // 5 is none of the known stages, so the script returns 0 and writes nothing: the 12 below is
    // left from the loop's last round.
    SetVariable(IdOf(m_player), var::combo_image, 5);
    EXPECT_EQ(RunAs(m_player, scr_player_combo_image).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::melee_fx_img).real(), 12) << "unchanged";
}

} // namespace
} // namespace vornak::game::testing
