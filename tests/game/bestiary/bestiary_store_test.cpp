/*
 * Files entries with scr_bestiary_add and reads them back by their composed keys,
 * "category|number" plus a field word, through the helpers of BestiaryTest. The fixture swaps the
 * holder's finished table for an empty map, so a test knows each key that was written and can
 * count them with Size. The later tests leave that map aside and look at the table the game built
 * itself, at a holder that is destroyed, and at the table made after a game reset.
 */
#include <string>

#include "tests/game/bestiary/bestiary_test.h"

namespace vornak::game::testing {
namespace {

/// A holder whose map starts empty, for filing entries by hand.
class BestiaryStoreTest : public BestiaryTest {
  protected:
    // The base boots the game first, since the holder is created in it. The holder's create event
    // has already built a whole table, so its variable is pointed at a new map; without that,
    // amounts and sizes would start from the shipped entries.
    void SetUp() override {
        BestiaryTest::SetUp();
        m_holder = NewHolder();
        m_map = CallBuiltin(builtin::ds_map_create);
        SetVariable(m_holder, var::bestiary_data, m_map);
    }
    // Passes the six required arguments in the script's order: category, key, icon, name,
    // description, animation speed. The first extra is the frame and the second the scale, so a
    // scale can't be given without a frame.
    template <typename... Extra>
    void Add(int64_t category, const std::string& key, const std::string& name, const Extra&... extra) {
        RunAs(m_holder, scr_bestiary_add, Value::Int64(category), Value(key), 1700, Value(name), "text", 0.2,
              extra...);
    }
    double Size() const { return CallBuiltin("ds_map_size", m_map).real(); }

    CInstance* m_holder = nullptr;
    Value m_map;
};

TEST_F(BestiaryStoreTest, AnEntryWritesItsFieldsAndAFrameAndScaleOnlyWhenPassed) {
    // All three go into category 3 and so become numbers 0, 1 and 2, which the rows below rely on.
    Add(3, "six", "Six");
    Add(3, "seven", "Seven", 4);
    Add(3, "eight", "Eight", 5, 2);
    const struct {
        int32_t number;
        const char* key;
        bool frame, scale;
        double frameValue, scaleValue;
    } table[] = {
        {0, "six", false, false, 0, 0}, {1, "seven", true, false, 4, 0}, {2, "eight", true, true, 5, 2}};
    for (const auto& row : table) {
        EXPECT_EQ(Field(m_map, 3, row.number, "").text(), row.key);
        EXPECT_EQ(Field(m_map, 3, row.number, "icon").real(), 1700) << row.key;
        EXPECT_EQ(Field(m_map, 3, row.number, "description").text(), "text") << row.key;
        EXPECT_DOUBLE_EQ(Field(m_map, 3, row.number, "anim_speed").real(), 0.2) << row.key;
        // Presence is checked apart from the value, because a missing frame and a stored frame of
        // 0 mean different things. The zeros in the rows without a frame or scale are only fillers
        // and are not compared.
        EXPECT_EQ(!Undefined(Field(m_map, 3, row.number, "frame")), row.frame) << row.key;
        EXPECT_EQ(!Undefined(Field(m_map, 3, row.number, "scale")), row.scale) << row.key;
        if (row.frame) {
            EXPECT_EQ(Field(m_map, 3, row.number, "frame").real(), row.frameValue) << row.key;
        }
        if (row.scale) {
            EXPECT_EQ(Field(m_map, 3, row.number, "scale").real(), row.scaleValue) << row.key;
        }
    }
    // The six keys of the first entry are "3|0", "3|0icon", "3|0name", "3|0description",
    // "3|0anim_speed" and "six", which holds the name. The total is 1 + 18 + 1 + 2 = 22.
    EXPECT_EQ(Size(), 1 + 3 * 6 + 1 + 2) << "amount, six keys per entry, one frame, a frame and a scale";
}

TEST_F(BestiaryStoreTest, EntriesAreNumberedFromZeroAndTheAmountIsTheLastNumber) {
    EXPECT_TRUE(Undefined(Amount(m_map, 12))) << "an empty category has no amount";
    // Eleven entries take the numbering to 10, so that a number of two digits is covered as well.
    for (int32_t n = 0; n < 11; ++n) {
        Add(12, "entry" + std::to_string(n), "Name " + std::to_string(n));
        EXPECT_EQ(Amount(m_map, 12).real(), n);
    }
    EXPECT_EQ(Field(m_map, 12, 0, "").text(), "entry0");
    EXPECT_EQ(At(m_map, "12|10name").text(), "Name 10");
    EXPECT_EQ(At(m_map, "entry10").text(), "Name 10");
    // The bar after the category keeps 1 and 12 apart: filing under "12|" leaves "1|amount" unset.
    EXPECT_TRUE(Undefined(Amount(m_map, 1)));
}

TEST_F(BestiaryStoreTest, AKeyFiledTwiceKeepsItsFirstNameButBothEntries) {
    // Numbering runs per category, so both entries get number 0. Only the bare key is shared
    // between them.
    Add(0, "obj_twice", "First");
    Add(1, "obj_twice", "Second");
    EXPECT_EQ(At(m_map, "obj_twice").text(), "First");
    EXPECT_EQ(Field(m_map, 0, 0, "").text(), "obj_twice");
    EXPECT_EQ(Field(m_map, 1, 0, "").text(), "obj_twice");
    EXPECT_EQ(Field(m_map, 1, 0, "name").text(), "Second");
}

TEST_F(BestiaryStoreTest, FewerThanSixArgumentsIsAScriptErrorThatWritesNothing) {
    const std::string error =
        ErrorOf([&] { RunAs(m_holder, scr_bestiary_add, Value::Int64(2), "key", 1700, "name", "text"); });
    // Five arguments are passed, so index 5, the animation speed, is the first one missing. The
    // size of 0 shows that the error comes before the first write, with no half-filed entry left.
    EXPECT_EQ(error, "referencing argument index out of range 5");
    EXPECT_EQ(Size(), 0);
}

TEST_F(BestiaryStoreTest, TheShippedBibeKeyNamesTheBossWhileBothCategoriesFileIt) {
    const Value table = Table();
    EXPECT_EQ(Field(table, 0, 4, "").text(), "obj_boss_bibe");
    EXPECT_EQ(Field(table, 1, 3, "").text(), "obj_boss_bibe");
    EXPECT_EQ(At(table, "obj_boss_bibe").text(), Text("Bosses", "bibe_name"));
    EXPECT_EQ(Field(table, 1, 3, "name").text(), Text("Enemies", "bibes_accompanist"));
}

TEST_F(BestiaryStoreTest, TheHolderFreesItsTableWhenDestroyed) {
    CInstance* holder = NewHolder();
    // The handle is taken out beforehand because it is still needed once the destroy event, called
    // directly here, has run.
    const Value table = GetVariable(holder, var::bestiary_data);
    ASSERT_TRUE(CallBuiltin("ds_exists", table, 1).real());
    obj_bestiary_data_Destroy_0(holder, holder);
    EXPECT_FALSE(CallBuiltin("ds_exists", table, 1).real());
}

TEST_F(BestiaryStoreTest, AGameResetBuildsTheTableAnewOverTheTextsOfThen) {
    SetText("Enemies", "giant_leech", "Riesenegel");
    Script(scr_reset_game);
    // The boot has logged this line once, so the second one marks the rebuilt table. The limit of
    // 120 steps makes a reset that never gets there fail at the checks below instead of looping
    // forever.
    for (int i = 0; i < 120 && LogStartingWith("-> Init Phase: Bestiary data").size() < 2; ++i)
        Step();
    ASSERT_EQ(InstanceCount(obj::obj_bestiary_data), 1) << "the reset takes the holder, the boot makes one";
    EXPECT_EQ(At(Table(), "obj_enemy_leech").text(), "Riesenegel");
    EXPECT_EQ(Field(Table(), 2, 3, "name").text(), "Riesenegel");
}

} // namespace
} // namespace vornak::game::testing
