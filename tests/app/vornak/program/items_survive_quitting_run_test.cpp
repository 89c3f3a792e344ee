/*
 * Follows one item through a save file: a seeded profile goes into a first run that moves the item
 * and prays, and what that run saved is the only input of the second. After each run the file is
 * parsed here with json-c, apart from the game's own reading, and the log shows what the inventory
 * held on screen.
 */
#include <json-c/json.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The thimble of nimble, a relic of one cell.
constexpr int kThimble = 17;

/// The vornak program itself, run twice on the same save folder: what the player did with an item
/// in the first run is in the inventory of the second.
class ItemsSurviveQuittingRunTest : public VornakRunTest {
  protected:
    /// The last value the run logged for a watched variable.
    static std::string LastWatched(const std::string& output, const std::string& variable) {
        // The " = " ends the name, so a variable whose name merely begins with this one is not
        // matched.
        const std::string prefix = "watch " + variable + " = ";
        const size_t at = output.rfind(prefix);
        if (at == std::string::npos) return "";
        const size_t from = at + prefix.size();
        // Without a closing newline find gives npos, and the oversized count makes substr take the
        // rest of the text.
        return output.substr(from, output.find('\n', from) - from);
    }
    /// Each item of the profile's saved grid as "id at column,row".
    std::vector<std::string> SavedItems() const {
        std::ifstream file(SaveFile("profile0.vsav"), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        std::vector<std::string> items;
        json_object* profile = json_tokener_parse(text.c_str());
        json_object* saved = nullptr;
        // The value stays owned by the profile, so it must not be released by itself and is valid
        // only until the profile is.
        if (profile == nullptr || !json_object_object_get_ex(profile, "inventory|items", &saved)) {
            json_object_put(profile);
            return items;
        }
        // The grid is JSON kept as a string inside the JSON profile, hence the second parse.
        json_object* grid = json_tokener_parse(json_object_get_string(saved));
        for (size_t i = 0; grid != nullptr && i < json_object_array_length(grid); ++i) {
            json_object* item = json_object_array_get_idx(grid, i);
            // A missing key leaves value null and reads as 0, so it can't be told from a stored 0.
            const auto key = [item](const char* name) {
                json_object* value = nullptr;
                json_object_object_get_ex(item, name, &value);
                return std::to_string(json_object_get_int(value));
            };
            // The item seeded below, with "8" 17.0, "4" 2.0 and "5" 0.0, gives "17 at 2,0".
            items.push_back(key("8") + " at " + key("4") + "," + key("5"));
        }
        json_object_put(grid);
        json_object_put(profile);
        return items;
    }
};

TEST_F(ItemsSurviveQuittingRunTest, AnItemMovedBeforeThePrayerIsWhereItWasPutAfterTheRestart) {
    WriteSaveFile(
        "profile0.vsav",
        R"({"intro|player":1.0,"inventory|items":"[{\"8\":17.0,\"3\":1.0,\"4\":2.0,\"5\":0.0,\"2\":[]}]"})");
    const RunResult first = EnterLevel(774, "move_item_and_pray.txt",
                                       "--watch obj_player.current_act --watch obj_inventory_slot.item");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(
        InOrder(first.output, {"watch obj_inventory_slot.item = -1\n", "watch obj_player.current_act = 18\n",
                               "watch obj_player.current_act = 15\n", "Game state saved (profile0)\n"}))
        << "the first cell is empty until the thimble is put there; then the prayer saves\n"
        << first.output;
    const std::vector<std::string> moved{std::to_string(kThimble) + " at 0,0"};
    // Comparing the full list also rules out a copy left behind at 2,0. The second run reads this
    // same file, so it is pointless if this fails.
    ASSERT_EQ(SavedItems(), moved);

    const RunResult second = EnterLevel(394, "open_inventory.txt",
                                        "--watch obj_player.current_act --watch obj_inventory_slot.item");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // The save comes before the inventory opens, so the file read at the end was written by this
    // run.
    EXPECT_TRUE(InOrder(second.output, {"Game state loaded (profile0)\n", "Game state saved (profile0)\n",
                                        "watch obj_player.current_act = 18\n"}))
        << second.output;
    const std::string shown = LastWatched(second.output, "obj_inventory_slot.item");
    // Digits alone reject "-1" for an empty cell and "noone" for no slot at all.
    EXPECT_TRUE(!shown.empty() && shown.find_first_not_of("0123456789") == std::string::npos)
        << "the open inventory's first cell shows an item, the thimble\n"
        << second.output;
    EXPECT_THAT(second.output, ::testing::Not(::testing::HasSubstr("watch obj_inventory_slot.item = -1\n")));
    EXPECT_EQ(SavedItems(), moved) << "the level's load saved the same item in the same cell";
}

} // namespace
} // namespace vornak::game::testing
