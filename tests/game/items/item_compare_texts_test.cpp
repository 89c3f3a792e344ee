/*
 * Checks the marked-up text lines that compare one item's properties with another's, from the icon
 * codes they contain to whole lines with a coloured difference. The fixture stores known colours
 * in the globals that the scripts read, so expected strings can be spelled out in full. Items
 * differ only in the properties and kind given to Weapon, and a difference is expected only
 * between items of the same kind.
 */
#include "engine/world/instances/instance_create.h"
#include "game_content.h"
#include "tests/game/items/items_test.h"

namespace vornak::game::testing {
namespace {

constexpr const char* kGood = "#44DD59";
constexpr const char* kBad = "#FF8888";
constexpr const char* kNeutral = "#ffffff";

class ItemCompareTextsTest : public ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        SetGlobal(var::color_hex_good, kGood);
        SetGlobal(var::color_hex_bad, kBad);
        SetGlobal(var::color_hex_neutral, kNeutral);
    }
    static Value Weapon(std::initializer_list<std::pair<int, Value>> properties, int kind = 2) {
        auto record = Record(properties);
        // Written after the properties, so the kind argument wins over any entry 10 in the list.
        CallBuiltin("ds_map_set", record, 10, kind);
        return Script(scr_item_create, record);
    }
};

TEST_F(ItemCompareTextsTest, IconCodesHaveTwoDigitsAtLeast) {
    // Two digits are a minimum width: 7 is padded to 07, while 123 keeps all three.
    const std::pair<int, const char*> cases[] = {
        {7, "#icon07"}, {13, "#icon13"}, {0, "#icon00"}, {123, "#icon123"}};
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(Script(scr_get_default_icon_code, number).text(), text);
    }
}

TEST_F(ItemCompareTextsTest, CompareStringBuildsEachLineOfTheTable) {
    const std::string good = kGood, bad = kBad, neutral = kNeutral;
    const Value axe = Weapon({{29, Value(32)}, {18, Value(90)}, {28, Value(40)}, {30, Value(24.5)}});
    const Value sword =
        Weapon({{29, Value(25)}, {18, Value(100)}, {28, Value(40)}, {31, Value(12)}, {30, Value(24)}});
    const Value potion = Weapon({{33, Value(25)}}, 6);
    struct Case {
        Value item, compared;
        int base, multiplier, icon;
        const char* suffix;
        bool higherIsBetter;
        std::string text;
    };
    // 32 against 25 gives +7 with the good colour and icon13; 90 against 100 gives -10 with the
    // bad colour and icon14. Clearing higherIsBetter swaps colour and icon but leaves the sign. A
    // property that only the compared item has counts as 0 against it (0 and -12), and one that
    // neither has yields an empty line. 24.5 against 24 prints 24 and counts as equal. Equal
    // values end in the neutral colour, whereas a comparison with -1 adds no colour at all.
    const Case cases[] = {
        {axe, sword, 29, 35, 23, "", true, "#reset!#icon23 32  #icon13" + good + " +7#reset!"},
        {axe, sword, 18, 19, 22, "%", true, "#reset!#icon22 90%  #icon14" + bad + " -10#reset!%"},
        {axe, sword, 18, 19, 22, "%", false, "#reset!#icon22 90%  #icon13" + good + " -10#reset!%"},
        {axe, sword, 28, 34, 23, "", true, "#reset!#icon23 40" + neutral},
        {axe, axe, 29, 35, 23, "", true, "#reset!#icon23 32" + neutral},
        {potion, axe, 33, 39, -1, "%", true, " 25%"},
        {axe, sword, 31, 37, 23, "", true, "#reset!#icon23 0  #icon14" + bad + " -12#reset!"},
        {axe, sword, 32, 38, 23, "", true, ""},
        {potion, sword, 31, 37, 23, "", true, ""},
        {axe, sword, 30, 36, 23, "", true, "#reset!#icon23 24" + neutral},
        {axe, -1, 29, 35, 23, "", true, "#reset!#icon23 32"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Script(scr_items_compare_string, c.item, c.compared, c.base, c.multiplier, c.icon, c.suffix,
                         0, Value::Bool(c.higherIsBetter))
                      .text(),
                  c.text);
    }
}

TEST_F(ItemCompareTextsTest, CompareValuesJudgesTheKindsOfTheCallingPanel) {
    const std::string good = kGood;
    CInstance* panel = Instance_CreateLayerByName(obj::obj_plain_fixture, 0, 0, "Instances");
    ASSERT_NE(panel, nullptr);
    // The script takes no items as arguments; it reads both from the instance it runs as, so they
    // must be set before each RunAs.
    const auto setItems = [&](const Value& current, const Value& compared) {
        SetVariable(panel, var::current_item, current);
        SetVariable(panel, var::compare_item, compared);
    };
    // These items have no properties, so only their kinds can affect the result; the number shown
    // comes from the call.
    const Value axe = Weapon({});
    const Value sword = Weapon({});
    const Value potion = Weapon({}, 6);
    setItems(axe, sword);
    EXPECT_EQ(RunAs(panel, scr_items_compare_string_values, 10, 0, 22, "+", "%").text(),
              "#reset!#icon22 +10%  #icon13" + good + " +10%#reset!");
    EXPECT_EQ(RunAs(panel, scr_items_compare_string_values, 0.4, 0, 22, "+", "%").text(), "")
        << "rounded to the default: absent";
    // A different kind drops the difference but keeps the value, the same result as comparing with
    // -1 below.
    setItems(axe, potion);
    EXPECT_EQ(RunAs(panel, scr_items_compare_string_values, 10, 0, 22, "+", "%").text(),
              "#reset!#icon22 +10%");
    setItems(axe, -1);
    EXPECT_EQ(RunAs(panel, scr_items_compare_string_values, 10, 0, 22, "+", "%").text(),
              "#reset!#icon22 +10%");
}

} // namespace
} // namespace vornak::game::testing
