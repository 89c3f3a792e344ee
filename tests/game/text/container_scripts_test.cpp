/*
 * Checks the scripts that look up map values, build, search and extend arrays, and pick random
 * elements from arrays and lists. The containers are made with scripts and builtins and then
 * handed to the script under test, whose answer or effect on the container is compared. The random
 * tests fix the seed first, so their counts are repeatable.
 */
#include <array>
#include <string>

#include "tests/game/text/text_test.h"

namespace vornak::game::testing {
namespace {

class ContainerScriptsTest : public TextTest {};

TEST_F(ContainerScriptsTest, MapGetAnswersTheDefaultForNoMapAGoneMapAnAbsentKeyAndAnUndefinedValue) {
    const Value map = CallBuiltin("ds_map_create");
    CallBuiltin("ds_map_set", map, "hp", 12);
    // The key exists but its value is undefined; the lookup answers the default here just as it
    // does for an absent key.
    CallBuiltin("ds_map_set", map, "gone", Value());
    CallBuiltin("ds_map_set", map, "5", "text five");
    const Value gone = CallBuiltin("ds_map_create");
    // The variable keeps the id of the destroyed map. No map is created after this, so the id
    // cannot have been given out again when it is looked up.
    CallBuiltin("ds_map_destroy", gone);

    EXPECT_EQ(Script(scr_ds_map_get, map, "hp", -1).real(), 12);
    EXPECT_EQ(Script(scr_ds_map_get, Value(), "hp", "fallback").text(), "fallback");
    EXPECT_EQ(Script(scr_ds_map_get, gone, "hp", "fallback").text(), "fallback");
    EXPECT_EQ(Script(scr_ds_map_get, map, "mp", "fallback").text(), "fallback");
    EXPECT_EQ(Script(scr_ds_map_get, map, "gone", "fallback").text(), "fallback");
    EXPECT_EQ(Script(scr_ds_map_get, map, "5", -1).text(), "text five");
    EXPECT_EQ(Script(scr_ds_map_get, map, 5, -1).real(), -1) << "the number 5 is another key";
}

TEST_F(ContainerScriptsTest, ContainsComparesWithTheScriptEquality) {
    struct Case {
        Value element;
        Value sought;
        bool found;
    };
    const Case cases[] = {
        {Value(1.000001), Value(1), true}, {Value(1.001), Value(1), false}, {Value("5"), Value(5), true},
        {Value("a"), Value("a"), true},    {Value("a"), Value("A"), false},
    };
    for (const Case& c : cases) {
        // The element stands between 0 and 9, which match none of the sought values, so the answer
        // depends on the element alone. Numbers are compared with a tolerance, so 1.000001 matches
        // 1 and 1.001 does not; the text 5 matches the number 5, and text is case sensitive.
        const Value array = Script(scr_array_create, 0, c.element, 9);
        EXPECT_EQ(static_cast<bool>(Script(scr_array_contains, array, c.sought)), c.found)
            << c.element.text();
    }
    EXPECT_FALSE(static_cast<bool>(Script(scr_array_contains, Script(scr_array_create), 1)));
    // Both arguments are the same number, so a true answer would mean the script had compared them
    // instead of seeing that there is no array.
    EXPECT_FALSE(static_cast<bool>(Script(scr_array_contains, 7, 7))) << "not an array";
}

TEST_F(ContainerScriptsTest, CreateKeepsTheArgumentsInOrderWithDuplicates) {
    EXPECT_EQ(CallBuiltin("array_length_1d", Script(scr_array_create)).real(), 0);
    EXPECT_EQ(Texts(Script(scr_array_create, "a", "b", "a")), (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(ContainerScriptsTest, AddGrowsTheVeryArrayEveryHolderSees) {
    const Value table = Script(scr_array_create, 1, 2);
    // Copying the Value does not copy the elements: table, holder and the first element of records
    // all refer to one array.
    const Value holder = table;
    const Value records = Script(scr_array_create, table);
    // The answer is 0 and not the grown array, so a caller reads the result from the array it
    // passed in.
    EXPECT_EQ(Script(scr_array_add, table, 3).real(), 0);
    EXPECT_EQ(Texts(holder), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Texts(records.at(0)), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ContainerScriptsTest, AddToSomethingThatIsNoArrayStopsTheGame) {
    // The message names array_set, the builtin in which the call fails for a first argument of 4.
    EXPECT_EQ(ErrorOf([] { Script(scr_array_add, 4, 1); }), "array_set :: argument 0 is not an array");
}

TEST_F(ContainerScriptsTest, RandomElementPicksEachAlikeAndNothingFromAnEmptyArray) {
    CallBuiltin("random_set_seed", 1234);
    EXPECT_EQ(Script(scr_array_get_random_element, Script(scr_array_create, "only")).text(), "only");
    EXPECT_EQ(Script(scr_array_get_random_element, Script(scr_array_create)).kind(), KIND_UNDEFINED);

    const Value three = Script(scr_array_create, 0, 1, 2);
    constexpr int kCalls = 3000;
    std::array<int, 3> counts{};
    for (int i = 0; i < kCalls; ++i) {
        // at throws for an index outside 0 to 2, so a wrong element ends the test instead of
        // writing past the counters.
        ++counts.at(Script(scr_array_get_random_element, three).int32());
    }
    for (int count : counts) {
        // Allows 3000 / 20 = 150 either side of 1000. The standard deviation of a fair pick is
        // about 26, so the margin is wide.
        EXPECT_NEAR(count, kCalls / 3, kCalls / 20) << "about a third each";
    }
}

TEST_F(ContainerScriptsTest, RandomListItemPicksEachAlikeAndUndefinedFromAnEmptyList) {
    CallBuiltin("random_set_seed", 99);
    const Value list = CallBuiltin("ds_list_create");
    EXPECT_EQ(Script(scr_list_get_random_element, list).kind(), KIND_UNDEFINED);
    for (int item : {10, 20, 30})
        CallBuiltin("ds_list_add", list, item);
    constexpr int kCalls = 3000;
    std::map<double, int> counts;
    for (int i = 0; i < kCalls; ++i) {
        ++counts[Script(scr_list_get_random_element, list).real()];
    }
    // An item that was never picked has no entry in the map and the loop below would pass over it;
    // the size check catches that.
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [item, count] : counts) {
        EXPECT_NEAR(count, kCalls / 3, kCalls / 20) << item;
    }
}

} // namespace
} // namespace vornak::game::testing
