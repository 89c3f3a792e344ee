/*
 * Checks how an enemy's collision box is recorded for its mask sprite, shared between enemies,
 * widened for a while and put back. Masked() gives an enemy a mask and runs the saving script. The
 * tests then read the record from the enemy, the shared list from the handler and the bounding box
 * mode from the sprite.
 */
#include <string>
#include <vector>

#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kOtherMask = spr::spr_14;
constexpr double kUncachedMask = spr::spr_1229;
/// The fixture type has no sprite of its own: its mask_index is -1.
constexpr double kNoMask = -1;

class EnemyMaskDataTest : public EnemyTest {
  protected:
    // The mask is set before the script runs because entry 4 of the record takes mask_index as it
    // stands at that moment.
    static CInstance* Masked(double mask) {
        CInstance* enemy = EnemyAt(100, 100);
        SetVariable(IdOf(enemy), var::mask_index, mask);
        RunAs(enemy, scr_enemy_save_mask_data);
        return enemy;
    }
    static Value Handler(int32_t slot) { return GetVariable(obj::obj_enemy_mask_handler, slot); }
    static double Listed() { return CallBuiltin("ds_list_size", Handler(var::mask_list)).real(); }
    static double Mode(double sprite) { return CallBuiltin("sprite_get_bbox_mode", sprite).real(); }
};

TEST_F(EnemyMaskDataTest, TheFirstEnemyOfAMaskKeepsItsRecordAndTheNextSharesIt) {
    CallBuiltin("sprite_set_bbox", kOtherMask, 3, 5, 12, 30);
    CInstance* first = Masked(kOtherMask);
    CInstance* second = Masked(kOtherMask);
    EXPECT_EQ(LogStartingWith("Mask data saved ("), (std::vector<std::string>{"Mask data saved (spr_14)"}));
    // Entries 0 to 3 are left, top, right and bottom. Entries 5 and 6 are the plain differences,
    // 12 - 3 = 9 and 30 - 5 = 25, with no extra pixel for an inclusive edge.
    const std::vector<double> record{3, 5, 12, 30, kOtherMask, 9, 25};
    for (CInstance* enemy : {first, second}) {
        for (int32_t i = 0; i < 7; ++i)
            EXPECT_DOUBLE_EQ(GetVariable(IdOf(enemy), var::mask_data, i).real(),
                             record[static_cast<size_t>(i)])
                << i;
    }
    EXPECT_EQ(Listed(), 1);
}

TEST_F(EnemyMaskDataTest, AnEnemyWithoutAMaskSpriteKeepsItsRecordToItself) {
    CInstance* enemy = Masked(kNoMask);
    EXPECT_DOUBLE_EQ(GetVariable(IdOf(enemy), var::mask_data, 4).real(), kNoMask);
    EXPECT_EQ(Listed(), 0);
    EXPECT_TRUE(LogStartingWith("Mask data saved (").empty()) << "no name-less sprite is logged";
}

TEST_F(EnemyMaskDataTest, Sprite1229GetsARecordButIsNeverKept) {
    CInstance* enemy = Masked(kUncachedMask);
    EXPECT_DOUBLE_EQ(GetVariable(IdOf(enemy), var::mask_data, 4).real(), kUncachedMask);
    EXPECT_EQ(Listed(), 0);
    EXPECT_TRUE(LogStartingWith("Mask data saved (").empty());
    // The widening leaves a sprite that is not in the list alone, so its mode must not become 1,
    // the full image.
    Script(scr_enemy_mask_fullimage);
    EXPECT_NE(Mode(kUncachedMask), 1);
}

TEST_F(EnemyMaskDataTest, AWideningLastsItsStepsAndANewRequestStartsTheCountAgain) {
    CallBuiltin("sprite_set_bbox", kOtherMask, 3, 5, 12, 30);
    Masked(kOtherMask);
    // A request of 10 stays wide for 9 more steps and is undone on the tenth; one without an
    // argument is undone on the second. Five requests of 10 do not add up to 50, because the last
    // one restarts the count.
    const struct {
        std::vector<double> requests; ///< steps of each request, one step apart; -1 for no argument
        int wideSteps;                ///< steps after the last request that stay wide
    } cases[] = {{{-1}, 1}, {{10}, 9}, {{10, 10, 10, 10, 10}, 9}};
    for (const auto& c : cases) {
        for (size_t i = 0; i < c.requests.size(); ++i) {
            if (i > 0) Step();
            if (c.requests[i] < 0)
                Script(scr_enemy_mask_fullimage);
            else
                Script(scr_enemy_mask_fullimage, c.requests[i]);
            ASSERT_EQ(Mode(kOtherMask), 1);
        }
        Step(c.wideSteps);
        EXPECT_EQ(Mode(kOtherMask), 1) << c.wideSteps;
        Step();
        EXPECT_EQ(Mode(kOtherMask), 2) << c.wideSteps;
        // Mode 2 only says that the box was set by hand; the right edge of 12 shows that it is the
        // recorded one.
        EXPECT_EQ(CallBuiltin("sprite_get_bbox_right", kOtherMask).real(), 12);
    }
}

TEST_F(EnemyMaskDataTest, TheRoomEndRestoresAndForgetsEverySpriteInRecordingOrder) {
    Masked(kOtherMask);
    Masked(kBoxSprite);
    // Fifty steps are far from used up when the room changes, so the restored mode below comes
    // from the room end and not from the count.
    Script(scr_enemy_mask_fullimage, 50);
    EnterRoom(512, 512);
    EXPECT_EQ(LogStartingWith("Mask data cleared ("),
              (std::vector<std::string>{"Mask data cleared (spr_14)", "Mask data cleared (spr_13)"}));
    EXPECT_EQ(Mode(kOtherMask), 2);
    EXPECT_EQ(Listed(), 0);
    EXPECT_EQ(CallBuiltin("ds_map_size", Handler(var::mask_map)).real(), 0);
}

TEST_F(EnemyMaskDataTest, WithoutTheHandlerAnEnemyStillGetsItsOwnRecord) {
    CallBuiltin("instance_destroy", IdOf(FirstOf(obj::obj_enemy_mask_handler)));
    EXPECT_TRUE(Logged("Clearing enemy_mask_handler"));
    CInstance* enemy = Masked(kOtherMask);
    EXPECT_DOUBLE_EQ(GetVariable(IdOf(enemy), var::mask_data, 4).real(), kOtherMask);
    EXPECT_TRUE(LogStartingWith("Mask data saved (").empty());
}

} // namespace
} // namespace vornak::game::testing
