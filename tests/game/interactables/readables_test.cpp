/*
 * Places lore texts and signs, puts a player on them and mostly calls their step events by hand,
 * so that one object moves on by exactly one step. A full Step is used where the rest of the world
 * has to follow, as when a box or a lore text has to be gone. Reading needs the loot action at
 * frame 5 or later. A sign then keeps the id of its box in `my_dialogue` and the time it stays
 * hidden in `visible_timer`, and the tests follow both.
 */
#include <string>

#include "tests/game/interactables/interactables_test.h"

// Lore texts and tutorial signs read by a player standing on them: a lore text is taken once per
// profile, a sign opens its text in a box that stays open while the reader stays near.
namespace vornak::game::testing {
namespace {

constexpr double kLootAction = 14;
// The bound is inclusive: a player at frame 4.9 takes nothing, one at exactly 5 does.
constexpr double kTakingFrame = 5;

class ReadablesTest : public ItemInteractablesTest {
  protected:
    static CInstance* Lore(const char* key, double x = 300, double y = 200) {
        CInstance* lore = Make(obj::obj_lore_text, x, y, "Asset_instances");
        SetVariable(lore, var::sprite_index, spr::spr_1905);
        // For a lore text the preset is the text key of its page; for a sign it is a number.
        SetVariable(lore, var::preset_id, Value(key));
        return lore;
    }
    static CInstance* Sign(double preset, double x = 300, double y = 200) {
        CInstance* sign = Make(obj::obj_tutorial_text, x, y, "Asset_instances");
        SetVariable(sign, var::sprite_index, spr::spr_1702);
        SetVariable(sign, var::preset_id, preset);
        return sign;
    }
    // Calls the event with the sign as both self and other. No other object runs, so the timer
    // changes by this one step.
    static void StepSign(CInstance* sign) { obj_tutorial_text_Step_0(sign, sign); }
    static double Timer(const CInstance* sign) { return GetVariable(sign, var::visible_timer).real(); }
    // This is -1 until the sign has opened a box, so check that the instance exists before reading
    // from it.
    static Value Box(const CInstance* sign) { return GetVariable(sign, var::my_dialogue); }
    /// The player at (x, y), far enough into its loot action to read.
    static CInstance* Reader(double x = 300, double y = 200) {
        return PlayerAt(x, y, kLootAction, kTakingFrame);
    }
    // The log adds up over a test, so compare with an earlier count to see whether a reading gave
    // a new notice.
    int Notices() const { return static_cast<int>(LogStartingWith("New Bestiary entry! ").size()); }
};

TEST_F(ReadablesTest, ALoreTextKnownToTheProfileLeavesOneStepAfterItsPlacement) {
    // 2 is the value that a taken page has in the profile. It is written before the lore text is
    // placed, so its first step already finds the page known.
    Script(scr_data_write, "bestiary", "World_Solya", 2, 2);
    const int32_t lore = Lore("World_Solya")->id;
    Step();
    EXPECT_FALSE(WorldObjects::Exists(lore));
}

TEST_F(ReadablesTest, StandingOnALoreTextOffersTheLootActionAndItsFifthFrameTakesIt) {
    CInstance* lore = Lore("World_Quoraths");
    // This step runs before there is a player, so the lore text sets itself up without being
    // offered or taken.
    Step();
    ASSERT_EQ(GetVariable(lore, var::setup).real(), 1);
    CInstance* player = PlayerAt(300, 200);
    // The player is in action 0 here: standing there makes the loot action available but takes
    // nothing.
    obj_lore_text_Step_0(lore, lore);
    EXPECT_EQ(GetVariable(player, var::can_loot).real(), 1);
    EXPECT_TRUE(WorldObjects::Exists(lore->id)) << "standing is not taking";
    Act(player, kLootAction, 4.9);
    obj_lore_text_Step_0(lore, lore);
    EXPECT_TRUE(WorldObjects::Exists(lore->id)) << "before frame 5";
    Act(player, kLootAction, kTakingFrame);
    // Copied before the event that takes the lore text, after which its record must not be read.
    const int32_t id = lore->id;
    obj_lore_text_Step_0(lore, lore);
    Step();
    EXPECT_FALSE(WorldObjects::Exists(id));
    EXPECT_EQ(Script(scr_data_read, "bestiary", "World_Quoraths", 0, 2).real(), 2);
    EXPECT_EQ(Notices(), 1);
}

TEST_F(ReadablesTest, ASignShowsItsTutorialsTextAndRecordsItsPage) {
    CInstance* sign = Sign(0);
    Reader();
    StepSign(sign);
    ASSERT_TRUE(WorldObjects::Exists(Box(sign).int32()));
    const int32_t box = Box(sign).int32();
    // The shown line is the localized text with its button marks converted, so the expected text
    // goes through the same two scripts. Preset 0 belongs to the key "Tutorial1".
    EXPECT_EQ(
        GetVariable(box, var::active_line).text(),
        Script(scr_text_convert_buttons, Script(scr_localization_get_text, "Tutorial_Texts", "Tutorial1"))
            .text());
    EXPECT_EQ(GetVariable(box, var::can_be_destroyed).real(), 0);
    EXPECT_EQ(GetVariable(box, var::destroy_after).real(), 1);
    EXPECT_EQ(GetVariable(box, var::max_width).real(), 960);
    EXPECT_EQ(Script(scr_data_read, "bestiary", "Tutorial1", 0, 2).real(), 2);
    EXPECT_EQ(Timer(sign), 20);
}

struct ReachRow {
    double dx, dy;
    bool open;
};

// The box stays open while the reader's origin is within 32 pixels of the sign, bounds included.
TEST_F(ReadablesTest, TheBoxStaysOpenWithin32PixelsAndClosesBeyond) {
    // The rows test the limit itself and one pixel beyond it, with one offset on the negative
    // side.
    for (const ReachRow row :
         {ReachRow{32, 0, true}, ReachRow{0, -32, true}, ReachRow{33, 0, false}, ReachRow{0, 33, false}}) {
        CInstance* sign = Sign(2);
        CInstance* player = Reader();
        StepSign(sign);
        const int32_t box = Box(sign).int32();
        ASSERT_TRUE(WorldObjects::Exists(box));
        // The player leaves the loot action, so the next step tests the distance and not another
        // reading.
        Act(player, 0, 0);
        SetVariable(player, var::x, 300 + row.dx);
        SetVariable(player, var::y, 200 + row.dy);
        // With a delta of 1 the timer falls by exactly 1 a step: on closing it is set to 8 and
        // counted down at once, which gives 7. While the box is open it is held at 20.
        SetGlobal(var::delta, 1);
        StepSign(sign);
        EXPECT_EQ(WorldObjects::Exists(box), row.open) << row.dx << ", " << row.dy;
        EXPECT_EQ(Timer(sign), row.open ? 20 : 7) << "hidden 8 steps once closed, counting from this one";
        // The player, the sign and a box still open are removed, so the next row starts with
        // instances of its own.
        CallBuiltin(builtin::instance_destroy, player->id);
        CallBuiltin(builtin::instance_destroy, sign->id);
        if (row.open) CallBuiltin(builtin::instance_destroy, box);
    }
}

TEST_F(ReadablesTest, WhileReadTheSignStaysHiddenAndItsTreeGoesWithTheBox) {
    CInstance* sign = Sign(4);
    CInstance* player = Reader();
    StepSign(sign);
    const int32_t box = Box(sign).int32();
    // The id of the tree is read while the box exists, since it cannot be read from the box once
    // that is gone.
    const Value tree = GetVariable(box, var::active_dialog_tree);
    Act(player, 0, 0);
    SetGlobal(var::delta, 1);
    // 50 steps at a delta of 1 are more than the timer's 20, so a timer that was not renewed would
    // have run out.
    for (int i = 0; i < 50; ++i)
        StepSign(sign);
    EXPECT_EQ(Timer(sign), 20) << "however long the player reads";
    SetVariable(player, var::x, 500);
    StepSign(sign);
    Step();
    EXPECT_FALSE(WorldObjects::Exists(box));
    // Type 1 asks for a map. The box has to free its tree itself, because destroying an instance
    // does not free the maps whose ids it holds.
    EXPECT_FALSE(static_cast<bool>(CallBuiltin(builtin::ds_exists, tree, 1))) << "no map left behind";
}

TEST_F(ReadablesTest, ReadingASignAgainOpensANewBoxWithoutASecondNotice) {
    CInstance* sign = Sign(0);
    CInstance* player = Reader();
    StepSign(sign);
    const int32_t first = Box(sign).int32();
    // Taken after the first reading, so a notice from the second one would raise the count.
    const int notices = Notices();
    SetVariable(player, var::x, 500);
    StepSign(sign);
    Step();
    // The first box has to be gone before the second reading; otherwise a box found afterwards
    // might still be the old one.
    ASSERT_FALSE(WorldObjects::Exists(first));
    SetVariable(player, var::x, 300);
    // Coming back into range is not enough: the player has to be in the loot action at the taking
    // frame again.
    Act(player, kLootAction, kTakingFrame);
    StepSign(sign);
    const int32_t second = Box(sign).int32();
    EXPECT_TRUE(WorldObjects::Exists(second));
    EXPECT_EQ(Timer(sign), 20);
    EXPECT_EQ(Notices(), notices) << "the page is known already";
}

TEST_F(ReadablesTest, WithoutAPlayerASignAndALoreTextOnlyLie) {
    CInstance* sign = Sign(0);
    CInstance* lore = Lore("World_Forest");
    // Full steps run the events of both objects with no player in the world, so neither may depend
    // on finding one.
    Step(3);
    EXPECT_TRUE(WorldObjects::Exists(sign->id));
    EXPECT_TRUE(WorldObjects::Exists(lore->id));
    EXPECT_EQ(Box(sign).real(), -1);
}

} // namespace
} // namespace vornak::game::testing
