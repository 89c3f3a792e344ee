/*
 * Checks two scripts on maps: one that copies a map and one that turns numeric text keys into
 * number keys in place. Each test builds its maps with the built-in functions, runs a script and
 * compares the keys through Keys, which tells the number 5 from the text "5". Whether a nested
 * list is still marked as the map's own is seen by destroying the map and asking if the list
 * exists.
 */
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/text/text_test.h"

namespace vornak::game::testing {
namespace {

class MapKeysTest : public TextTest {
  protected:
    /// The map's keys as "number 5" or "text 5", sorted.
    static std::vector<std::string> Keys(const Value& map) {
        std::vector<std::string> keys;
        // An undefined key ends the walk, so an empty map gives an empty list at once.
        for (Value key = CallBuiltin("ds_map_find_first", map); key.kind() != KIND_UNDEFINED;
             key = CallBuiltin("ds_map_find_next", map, key)) {
            std::ostringstream name;
            if (key.kind() == KIND_STRING) {
                name << "text " << key.text();
            } else {
                name << "number " << key.real();
            }
            keys.push_back(name.str());
        }
        // Sorting makes the comparison independent of the map's own order. It sorts as text, so
        // "number -3" comes before "number 1" and numbers come before texts.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(MapKeysTest, CopyIsShallowAndApart) {
    const Value source = CallBuiltin("ds_map_create");
    const Value nested = CallBuiltin("ds_map_create");
    CallBuiltin("ds_map_add", source, "name", "sword");
    CallBuiltin("ds_map_add", source, 3, 7);
    CallBuiltin("ds_map_add_map", source, "stats", nested);

    const Value copy = Script(scr_map_copy, source);
    EXPECT_NE(copy.real(), source.real());
    EXPECT_EQ(Keys(copy), Keys(source));
    EXPECT_EQ(CallBuiltin("ds_map_find_value", copy, 3).real(), 7);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", copy, "stats").real(), nested.real())
        << "one and the same map";

    // Deleting from and adding to the copy must leave the source's three keys as they were; a copy
    // sharing its storage would fail here.
    CallBuiltin("ds_map_delete", copy, "name");
    CallBuiltin("ds_map_add", copy, "extra", 1);
    EXPECT_EQ(Keys(source), (std::vector<std::string>{"number 3", "text name", "text stats"}));

    // An empty source must still give a new map, not its own handle back.
    const Value empty = CallBuiltin("ds_map_create");
    const Value emptyCopy = Script(scr_map_copy, empty);
    EXPECT_NE(emptyCopy.real(), empty.real());
    EXPECT_TRUE(Keys(emptyCopy).empty());
}

TEST_F(MapKeysTest, ConversionTurnsNumericTextKeysIntoNumbersAndKeepsTheExistingNumberKey) {
    const Value map = CallBuiltin("ds_map_create");
    CallBuiltin("ds_map_add", map, "1", "one");
    CallBuiltin("ds_map_add", map, "2.5", "two and a half");
    CallBuiltin("ds_map_add", map, "-3", "minus three");
    CallBuiltin("ds_map_add", map, 4, "four");
    // The text "5" and the number 5 are both present, so converting the text key meets a number
    // key already there. That one keeps "number five", "text five" is lost, and six keys become
    // five.
    CallBuiltin("ds_map_add", map, "5", "text five");
    CallBuiltin("ds_map_add", map, 5, "number five");
    // Marks the latest map index before the conversion. The check on the next index counts on a
    // map made during the conversion being numbered right after this one.
    const Value mapsBefore = CallBuiltin("ds_map_create");

    EXPECT_EQ(Script(scr_map_covert_string_keys_to_int, map).real(), 0);
    EXPECT_EQ(Keys(map),
              (std::vector<std::string>{"number -3", "number 1", "number 2.5", "number 4", "number 5"}));
    EXPECT_EQ(CallBuiltin("ds_map_find_value", map, 1).text(), "one");
    EXPECT_EQ(CallBuiltin("ds_map_find_value", map, 2.5).text(), "two and a half");
    EXPECT_EQ(CallBuiltin("ds_map_find_value", map, -3).text(), "minus three");
    EXPECT_EQ(CallBuiltin("ds_map_find_value", map, 5).text(), "number five") << "ds_map_add never replaces";
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("ds_exists", mapsBefore.real() + 1, kDsTypeMap)))
        << "the working copy is gone";
}

TEST_F(MapKeysTest, AKeyThatIsNoNumberStaysWithItsValueAndMark) {
    const Value map = CallBuiltin("ds_map_create");
    const Value kept = CallBuiltin("ds_list_create");
    CallBuiltin("ds_map_add", map, "12", "twelve");
    CallBuiltin("ds_map_add_list", map, "runes", kept);
    // The empty key must not become a number such as 0; Keys shows it as "text " with nothing
    // after the space.
    CallBuiltin("ds_map_add", map, "", "empty");

    Script(scr_map_covert_string_keys_to_int, map);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"number 12", "text ", "text runes"}));
    EXPECT_EQ(CallBuiltin("ds_map_find_value", map, "").text(), "empty");
    // Destroying a map also destroys the lists marked as its own, so the list's end proves that
    // the conversion left the mark on "runes".
    CallBuiltin("ds_map_destroy", map);
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("ds_exists", kept, kDsTypeList)))
        << "still marked as the map's own";
}

TEST_F(MapKeysTest, ANestedListMovesToItsNumberKeyUnmarked) {
    const Value map = CallBuiltin("ds_map_create");
    const Value list = CallBuiltin("ds_list_create");
    CallBuiltin("ds_map_add_list", map, "2", list);

    // The key "2" becomes the number 2 with the same list handle, but the mark is lost. After a
    // conversion, whoever holds such a list has to destroy it, unlike one under a key that stayed
    // text.
    Script(scr_map_covert_string_keys_to_int, map);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", map, 2).real(), list.real());
    CallBuiltin("ds_map_destroy", map);
    EXPECT_TRUE(static_cast<bool>(CallBuiltin("ds_exists", list, kDsTypeList)))
        << "unmarked: not destroyed with the map";
}

TEST_F(MapKeysTest, ConvertingAnEmptyMapLeavesItEmpty) {
    const Value map = CallBuiltin("ds_map_create");
    Script(scr_map_covert_string_keys_to_int, map);
    EXPECT_TRUE(Keys(map).empty());
}

} // namespace
} // namespace vornak::game::testing
