/*
 * Checks what the game reads back from the stored blessing data: whether a card is equipped, its
 * level, the slot count and the effect on the player's stats. Values go in under the section
 * "blessing" with keys such as "healerslot" and "healerlvl", and the scripts find those keys by
 * way of the card table. Much of it covers input that should fall back to not equipped and level
 * 0. The second fixture takes the same keys through a profile file and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/blessings/blessings_test.h"
#include "tests/game/boot/boot_test_support.h"

namespace vornak::game::testing {
namespace {

class BlessingProgressTest : public BlessingsTest {
  protected:
    static double Equipped(const Value& card) { return Script(scr_blessing_get_equipped, card).real(); }
    static double Level(const Value& card) { return Script(scr_blessing_get_level, card).real(); }
    // Takes any Value, so the tests can also store text, fractions and huge numbers where a slot
    // or level belongs.
    static void Store(const std::string& key, const Value& value) {
        Script(scr_data_write, "blessing", key, value, 2);
    }
};

TEST_F(BlessingProgressTest, ANewProfileHasNoCardEquippedAndEveryLevelZero) {
    for (int32_t n = 0; n < 27; ++n) {
        EXPECT_EQ(Equipped(Value::Int64(n)), 0) << n;
        EXPECT_EQ(Level(Value::Int64(n)), 0) << n;
    }
}

TEST_F(BlessingProgressTest, SlotZeroCountsAsEquippedAndMinusOneAsNot) {
    // Slot 0 is a real slot, so the stored number cannot be used as a truth value; -1 is the mark
    // for a card in no slot.
    const struct { double slot, equipped; } cases[] = {{0, 1}, {2, 1}, {-1, 0}};
    for (const auto& c : cases) {
        Store("healerslot", c.slot);
        EXPECT_EQ(Equipped(Value::Int64(1)), c.equipped) << c.slot;
    }
}

TEST_F(BlessingProgressTest, ACardsKeysAreItsKeyJoinedToTheSuffix) {
    Store("quorathlvl", 3);
    Store("quorathslot", 1);
    EXPECT_EQ(Level(Value::Int64(19)), 3);
    EXPECT_EQ(Equipped(Value::Int64(19)), 1);
    // Card 18 stands just before 19 in the table, so an index that is off by one would show up as
    // level 3 here.
    EXPECT_EQ(Level(Value::Int64(18)), 0) << "its neighbours keep their own keys";
    const std::string text = Script(scr_data_to_json, 2).text();
    EXPECT_THAT(text, ::testing::HasSubstr("\"blessing|quorathlvl\": 3.0"));
    EXPECT_THAT(text, ::testing::HasSubstr("\"blessing|quorathslot\": 1.0"));
}

TEST_F(BlessingProgressTest, EachAddedSlotRaisesTheCountByOne) {
    Script(scr_blessing_add_slot);
    // The default -1 differs from each expected count, so a count that was never written cannot
    // pass. The first call has to turn a missing count into 1.
    EXPECT_EQ(Script(scr_data_read, "blessing", "slots", -1, 2).real(), 1);
    Script(scr_blessing_add_slot);
    EXPECT_EQ(Script(scr_data_read, "blessing", "slots", -1, 2).real(), 2);
}

TEST_F(BlessingProgressTest, ANumberNamingNoCardAnswersNotEquippedAndLevelZero) {
    // The empty card gets a slot and a level on purpose: if a bad number fell back to card 0, the
    // answers would be 1 and 4 and not 0.
    Store("emptyslot", 0);
    Store("emptylvl", 4);
    // 27 is the first number past the table, 27.5 has the whole part 27, and "healer" is a card's
    // key but not its number.
    for (const Value& card : {Value(-1.0), Value::Int64(27), Value(27.5), Value("healer")}) {
        Store("healerslot", 0);
        EXPECT_EQ(Equipped(card), 0) << card.typeName();
        EXPECT_EQ(Level(card), 0) << card.typeName();
    }
    EXPECT_EQ(Equipped(Value(0.0)), 1) << "the whole numbers 0 to 26 name cards, as reals too";
}

TEST_F(BlessingProgressTest, ACardNumberWithAFractionNamesTheCardOfItsWholePart) {
    Store("healerslot", 0);
    Store("healerlvl", 3);
    for (const Value& card : {Value(1.0), Value(1.5), Value(1.99)}) {
        EXPECT_EQ(Equipped(card), 1) << card.real();
        EXPECT_EQ(Level(card), 3) << card.real();
    }
    // The whole part of 2.5 is 2, and nothing is stored for that card. Rounding down to card 1
    // would give 3.
    EXPECT_EQ(Level(Value(2.5)), 0) << "card 2 is not card 1";
}

TEST_F(BlessingProgressTest, WithoutTheCardTableNoCardIsEquipped) {
    Store("healerslot", 0);
    Store("healerlvl", 2);
    // The stored slot and level stay in place; only the table that leads from the number 1 to the
    // key "healer" goes away.
    CallBuiltin("instance_destroy", FirstOf(obj::obj_blessings_data)->id);
    EXPECT_EQ(Equipped(Value::Int64(1)), 0);
    EXPECT_EQ(Level(Value::Int64(1)), 0);
}

TEST_F(BlessingProgressTest, AStoredValueThatIsNoNumberReadsAsTheDefault) {
    Store("healerslot", "two");
    Store("healerlvl", "five");
    EXPECT_EQ(Equipped(Value::Int64(1)), 0);
    EXPECT_EQ(Level(Value::Int64(1)), 0);
}

/// The level scales the player's stats and bars: a damaged profile's 10^9 made his health bar
/// billions of tiles long, drawn every frame.
TEST_F(BlessingProgressTest, ALevelOutsideZeroToFiveReadsAsZero) {
    // Text holding a number counts as that number, so "3" gives 3. A fraction is not cut down as
    // it is for card numbers: level 2.5 reads as 0, not 2.
    const struct {
        Value stored;
        double level;
    } cases[] = {{Value(5), 5},   {Value("3"), 3}, {Value(6), 0},
                 {Value(1e9), 0}, {Value(-1), 0},  {Value(2.5), 0}};
    for (const auto& c : cases) {
        Store("healerlvl", c.stored);
        EXPECT_EQ(Level(Value::Int64(1)), c.level) << c.stored.typeName();
    }
}

TEST_F(BlessingProgressTest, RecoveryKrombiAndSlasherChangeTheStats) {
    Equip("recovery", 2);
    Script(scr_player_stats_update);
    EXPECT_DOUBLE_EQ(Player(var::stamina_regeneration).real(), 1.53125);

    // Level 0 already has an effect: the expected speed is 0.9 * 1.04 = 0.936.
    Equip("slasher", 0);
    Script(scr_player_stats_update);
    EXPECT_DOUBLE_EQ(Player(var::melee_speed).real(), 0.9 * 1.04);

    // The stored maximum is set before the update because the update works from it. Afterwards the
    // stored value itself reads 7, so the change is not confined to the player's own variables.
    Script(scr_data_write, "player", "max_gas", 3, 2);
    Equip("krombi", 1);
    Script(scr_player_stats_update);
    EXPECT_EQ(Player(var::gas_tanks).real(), 4);
    EXPECT_EQ(Script(scr_data_read, "player", "max_gas", -1, 2).real(), 7);
}

/// The boot up to the point where profiles load, with the card table made.
class BlessingSaveTest : public GameTest {
  protected:
    // Steps at most 80 times for the settings, since the profile work in the test comes after that
    // point in the boot.
    void SetUp() override {
        Boot();
        for (int i = 0;
             i < 80 && !static_cast<bool>(GetVariable(obj::obj_game_handler, var::loaded_settings)); ++i)
            Step();
        ASSERT_TRUE(static_cast<bool>(GetVariable(obj::obj_game_handler, var::loaded_settings)));
        MakeBlessingCards();
    }
};

TEST_F(BlessingSaveTest, TheProfileFileKeepsEveryKindOfBlessingKey) {
    const struct {
        const char* key;
        double value;
    } keys[] = {{"slots", 2}, {"unlocked", 1}, {"quorathunlocked", 1}, {"quorathslot", 0}, {"quorathlvl", 3}};
    for (const auto& k : keys)
        Script(scr_data_write, "blessing", k.key, k.value, 2);
    Script(scr_game_save_file, "profile3");
    // The save goes on over several steps, so the file is read only once the game no longer
    // reports a file in use, or after 80 steps.
    for (int i = 0; i < 80 && static_cast<bool>(Script(scr_file_used)); ++i)
        Step();
    const std::string text = ReadFile(SaveGameFolder(SaveRoot()) / "profile3.vsav");
    EXPECT_THAT(text, ::testing::HasSubstr("\"blessing|quorathlvl\": 3.0"));
    // Clears the data in memory, so that the values checked below can only have come from the
    // file.
    Script(scr_data_clear_all, 2);
    SetVariable(obj::obj_game_handler, var::load_name, Value("profile3"));
    SetVariable(obj::obj_game_handler, var::load_game, Value::Bool(true));
    for (int i = 0; i < 80 && static_cast<bool>(GetVariable(obj::obj_game_handler, var::load_game)); ++i)
        Step();
    // -5 is none of the stored values, so a key lost on the way shows up, even "quorathslot" with
    // its value 0.
    for (const auto& k : keys)
        EXPECT_EQ(Script(scr_data_read, "blessing", k.key, -5, 2).real(), k.value) << k.key;
    EXPECT_EQ(Script(scr_blessing_get_level, Value::Int64(19)).real(), 3);
    EXPECT_EQ(Script(scr_blessing_get_equipped, Value::Int64(19)).real(), 1);
}

} // namespace
} // namespace vornak::game::testing
