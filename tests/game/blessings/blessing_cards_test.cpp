/*
 * Checks the blessing card table, one map per card, against the running game scripts. The fixture
 * steps the boot until the texts are loaded, holds it there and then builds the table. The tests
 * read cards by number and fields by numeric code, and finish with what is freed when the owning
 * instance goes. The order in the fixture matters, because names and flavour are compared with the
 * loaded texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/blessings/blessings_test.h"

namespace vornak::game::testing {
namespace {

// Bounds the wait for the texts, so a load that never finishes ends in the assertion and not in an
// endless loop.
constexpr int kLoadCap = 200;

/// The boot held once the shipped texts are loaded, with the card table made from them.
class BlessingCardsTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        for (int i = 0; i < kLoadCap && !Loaded(); ++i)
            Step();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // table without texts.
        ASSERT_TRUE(Loaded());
        HoldBoot();
        MakeBlessingCards();
    }
    static bool Loaded() {
        // The instance count comes first: the && stops there while no handler exists, so its
        // variable is read only from a live one.
        return InstanceCount(obj::obj_localization_handler) > 0 &&
               static_cast<bool>(GetVariable(obj::obj_localization_handler, var::loaded));
    }
    static Value Card(int32_t number) {
        return GetVariable(obj::obj_blessings_data, var::card_array, number);
    }
    static Value Code(const Value& card, int64_t code) {
        return CallBuiltin("ds_map_find_value", card, Value::Int64(code));
    }
    // Splits a packed colour with red in the lowest byte: 6015743 gives {255, 202, 91}. The shift
    // binds tighter than the &, so each byte is moved down before it is masked.
    static std::vector<double> Rgb(const Value& colour) {
        const auto value = static_cast<int64_t>(colour.real());
        return {double(value & 255), double(value >> 8 & 255), double(value >> 16 & 255)};
    }
};

TEST_F(BlessingCardsTest, TheTableHoldsTwentySevenCardsNumberedByIndexWithTheirKeys) {
    // The position in this list is the card number, so a reordered or inserted key shifts each one
    // after it and fails here.
    const char* keys[] = {"empty",      "healer",     "stoutness", "recovery", "fitness",    "knight",
                          "carpenter",  "paladin",    "sentinel",  "brawler",  "gunslinger", "armorer",
                          "resistance", "elements",   "hoarder",   "shroomer", "learned",    "sane",
                          "krombi",     "quorath",    "acrobat",   "slasher",  "sleight",    "assassin",
                          "shadow",     "specialist", "monk"};
    EXPECT_EQ(CallBuiltin("array_length_1d", GetVariable(obj::obj_blessings_data, var::card_array)).real(),
              27);
    for (int32_t n = 0; n < 27; ++n) {
        const Value card = Card(n);
        ASSERT_TRUE(CallBuiltin("ds_exists", card, 1).real()) << n;
        EXPECT_EQ(Code(card, 1).real(), n) << n;
        EXPECT_EQ(Code(card, 0).text(), keys[n]) << n;
    }
}

TEST_F(BlessingCardsTest, ColoursFollowTheClass) {
    const struct {
        int32_t card;
        std::vector<double> rgb;
    } cards[] = {{0, {255, 202, 91}}, {1, {218, 0, 0}},      {3, {95, 246, 133}},
                 {5, {241, 159, 28}}, {14, {187, 187, 187}}, {17, {134, 26, 156}}};
    for (const auto& c : cards)
        EXPECT_EQ(Rgb(Code(Card(c.card), 4)), c.rgb) << c.card;
    // These cards are made by hand with the same key and number, so only the third argument can
    // change the colour. Class 14 gives {232, 148, 15}, although table card 14 is {187, 187, 187}.
    const struct {
        Value colourClass;
        std::vector<double> rgb;
    } made[] = {
        {Value::Int64(14), {232, 148, 15}}, {Value::Int64(7), {255, 202, 91}}, {Value(9.0), {218, 0, 0}}};
    for (const auto& m : made) {
        const Value card = Script(scr_blessing_create, "hoarder", 14, m.colourClass);
        EXPECT_EQ(Rgb(Code(card, 4)), m.rgb) << m.colourClass.real();
        // This map is not in the card table, so the test has to free it.
        CallBuiltin("ds_map_destroy", card);
    }
}

TEST_F(BlessingCardsTest, NamesAndFlavourComeFromTheBlessingsTextsAndTheEmptyCardHasNone) {
    EXPECT_EQ(Code(Card(19), 2).text(), "Quorath");
    EXPECT_EQ(Code(Card(19), 3).text(),
              Script(scr_localization_get_text, "Blessings", "blessing_quorath_flavor").text());
    // The comparison above would also hold if both sides gave the same placeholder, so a text
    // starting with '[' is ruled out separately.
    EXPECT_NE(Code(Card(19), 3).text().front(), '[') << "the flavour text exists";
    EXPECT_EQ(Code(Card(0), 2).text(), "");
    EXPECT_EQ(Code(Card(0), 3).text(), "");
    EXPECT_EQ(Code(Card(0), 6).real(), -1);
    EXPECT_EQ(Code(Card(1), 6).kind(), KIND_INT64);
}

TEST_F(BlessingCardsTest, TheCardsInPlayAreListedInTheirOrder) {
    const Value list = GetVariable(obj::obj_blessings_data, var::blessings_in_game);
    std::vector<double> numbers;
    for (int32_t i = 0; i < CallBuiltin("ds_list_size", list).int32(); ++i)
        numbers.push_back(CallBuiltin("ds_list_find_value", list, i).real());
    EXPECT_EQ(numbers, (std::vector<double>{1, 2, 3, 4, 10, 11, 18, 15, 20, 17, 23, 16, 19, 21, 24}));
}

TEST_F(BlessingCardsTest, DestroyFreesTheCardsAndTheListWithOneLine) {
    const int32_t before = ExistingMaps();
    // The handle is taken while the instance still lives, since its variables cannot be read after
    // the destroy.
    const Value list = GetVariable(obj::obj_blessings_data, var::blessings_in_game);
    CallBuiltin("instance_destroy", FirstOf(obj::obj_blessings_data)->id);
    EXPECT_EQ(ExistingMaps(), before - 27);
    EXPECT_FALSE(CallBuiltin("ds_exists", list, 2).real());
    EXPECT_EQ(CountOf(Log(), "Clearing Blessings data.."), 1u);
}

} // namespace
} // namespace vornak::game::testing
