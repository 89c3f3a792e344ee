/*
 * Creates the level loader without stepping the game and checks the state that creation leaves:
 * level size, progress weights, picture, hint and global flags. MakeLoader names the level on the
 * game handler and then makes the instance, and the tests read the result from that instance or
 * from the globals. In load_full, column 0 is a row's weight and column 2 its label;
 * load_percentage_full is the sum of column 0.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/facade/array_element.h"
#include "game/items/item_keys.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/level/level_test.h"

namespace vornak::game::testing {
namespace {

class LoaderCreateTest : public LoaderGameTest {
  protected:
    // Both handler variables have to be set before the instance is made, because the loader reads
    // them while it is being created.
    CInstance* MakeLoader(const std::string& level, bool newLevel) {
        SetVariable(obj::obj_game_handler, var::current_level, Value(level.c_str()));
        SetVariable(obj::obj_game_handler, var::new_level, newLevel ? 1 : 0);
        return Instance_CreateDepth(obj::obj_level_loader, 0, 0, 0);
    }
    static std::vector<double> Weights(const CInstance* loader) {
        std::vector<double> weights;
        for (int32_t row = 0; row < 9; ++row)
            weights.push_back(GetVariable(loader, var::load_full, ElementIndex(row, 0)).real());
        return weights;
    }
};

struct SizeCase {
    const char* level;
    bool newLevel;
    double width, height;
    std::vector<double> weights;
    double full;
};

// The size is the last column and row, not a count, so rows 3, 5 and 6 weigh 10 * (width + 1) *
// (height + 1): 20 for Shore at 1 by 0, 90 for SuicideForest at 2 by 2. Loading a level again
// zeroes rows 1, 2, 5 and 6, which takes Shore from 483 to 343. An unknown name still gives a
// loader, sized 0 by 0.
TEST_F(LoaderCreateTest, TheLevelTableSizesTheLevelAndWeighsTheProgressRows) {
    const std::vector<SizeCase> cases{
        {"Shore", true, 1, 0, {23, 50, 50, 20, 100, 20, 20, 100, 100}, 483},
        {"Shore", false, 1, 0, {23, 0, 0, 20, 100, 0, 0, 100, 100}, 343},
        {"SuicideForest", true, 2, 2, {23, 50, 50, 90, 100, 90, 90, 100, 100}, 693},
        {"TristanasGarden", false, 1, 1, {29, 0, 0, 40, 100, 0, 0, 100, 100}, 369},
        {"Nowhere", true, 0, 0, {23, 50, 50, 10, 100, 10, 10, 100, 100}, 453},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::string(c.level) + (c.newLevel ? " new" : " again"));
        const CInstance* loader = MakeLoader(c.level, c.newLevel);
        EXPECT_EQ(GetVariable(loader, var::level_width).real(), c.width);
        EXPECT_EQ(GetVariable(loader, var::level_height).real(), c.height);
        EXPECT_EQ(Weights(loader), c.weights);
        EXPECT_EQ(GetVariable(loader, var::load_percentage_full).real(), c.full);
        EXPECT_EQ(GetVariable(loader, var::load_percentage).real(), 0);
        EXPECT_EQ(GetVariable(loader, var::load_full, ElementIndex(4, 2)).text(), "Assets");
    }
}

TEST_F(LoaderCreateTest, TheLoadingScreenStartsCoveredWithTheLevelsPictureAndName) {
    const CInstance* loader = MakeLoader("Shore", true);
    EXPECT_EQ(GetVariable(loader, var::load_state).text(), "Initializing the loading screen..");
    EXPECT_EQ(GetVariable(loader, var::black_alpha).real(), 1);
    EXPECT_EQ(GetVariable(loader, var::current_load_phase).real(), 0);
    EXPECT_EQ(GetVariable(loader, var::previous_load_key).text(), "-1");
    EXPECT_EQ(GetVariable(loader, var::loading_sprite).real(), spr::spr_Shore_loading);
    EXPECT_EQ(GetVariable(loader, var::level_name_shown).text(),
              Script(scr_localization_get_text, "Level_Names", "Shore").text());
    EXPECT_EQ(GetGlobal(var::in_loading_screen).real(), 1);
    EXPECT_EQ(GetGlobal(var::pause_allowed).real(), 1);
    EXPECT_NEAR(GetVariable(loader, var::xlength, 4).real(), 0, 1e-6);
    EXPECT_NEAR(GetVariable(loader, var::ylength, 4).real(), -1, 1e-6);
    EXPECT_GT(GetVariable(loader, var::loading_text_data, 1).real(), 0) << "the hint is measured";
}

// Sixty loaders are made because a single hint says little about which items can be picked.
TEST_F(LoaderCreateTest, TheHintIsAnAllowedItemShownByNameThenDescription) {
    std::vector<std::string> excludedNames;
    for (const double id : {20.0, 51.0, 17.0, 49.0, 40.0, 1.0, 84.0}) {
        const Value record = Script(scr_item_find_id, id);
        std::string name = Script(scr_item_get_property, record, item_property::kName, "").text();
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        excludedNames.push_back(name + "\n\n");
    }
    for (int i = 0; i < 60; ++i) {
        const std::string flavor = GetVariable(MakeLoader("Shore", true), var::level_flavor).text();
        ASSERT_THAT(flavor, ::testing::HasSubstr("\n\n"));
        // rfind from position 0 matches at the start only, so an excluded name inside a
        // description does not fail the test.
        for (const std::string& excluded : excludedNames)
            EXPECT_NE(flavor.rfind(excluded, 0), 0u) << flavor;
    }
}

// Creation sets pause_allowed to 1, so the 0 has to come from the events run on destruction.
TEST_F(LoaderCreateTest, DestroyingTheLoaderHandsPauseBack) {
    CInstance* loader = MakeLoader("Shore", true);
    Instance_DestroyWithEvents(loader);
    EXPECT_EQ(GetGlobal(var::pause_allowed).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
