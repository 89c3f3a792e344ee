/*
 * Checks that breakable props of a loaded level break, stay broken on a later entry and leave
 * pieces behind. EnterLevel turns map text into instances and runs their set-up event. The tests
 * then write damage into a prop and call its Step event directly, as no game loop runs here. The
 * link between two entries is a flag stored under the level's name, so current_level has to be set
 * before a level is entered.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/game/level/map_loader_fixture.h"
#include "tools/level/level_description.h"
#include "tools/level/level_files.h"

namespace vornak::game::testing {
namespace {

/// Two statues and a crate of a level written by the level writer, read by the game's reader.
const char* const kLevel = R"({
  "name": "Shore", "ground": [90, 120, 70],
  "props": [{"asset": "obj_1715", "piece": [0, 0], "x": 1024, "y": 512},
            {"asset": "obj_1715", "piece": [0, 0], "x": 1032, "y": 512},
            {"asset": "obj_238", "piece": [0, 0], "x": 600, "y": 600}],
  "records": []
})";

class LevelPropsTest : public MapLoaderGameTest {
  protected:
    void SetUp() override {
        MapLoaderGameTest::SetUp();
        // The base set-up has to run first, since the handler instance looked up here comes from
        // it.
        SetVariable(FirstOf(obj::obj_game_handler)->id, var::current_level, "Shore");
    }
    /// Places the level's props and runs their set-up, as entering the level does.
    void
    EnterLevel(const std::string& mapText = level::LevelFiles_MapText(level::LevelDescription_Read(kLevel))) {
        ReadMapText(mapText);
        LoadAll();
        // Standing() returns a copy of the list, so a prop that removes itself in its set-up does
        // not upset the loop. On a second entry the props left from the first are still listed and
        // get their set-up run again.
        for (CInstance* prop : Standing()) {
            obj_breakable_asset_Alarm_0(prop, prop);
        }
    }
    /// The breakable props not removed.
    static std::vector<CInstance*> Standing() {
        std::vector<CInstance*> standing;
        for (CInstance* prop : InstancesOf(obj::obj_breakable_asset)) {
            // The instance lookup can still hand out props already removed, hence the filter.
            if (static_cast<bool>(CallBuiltin("instance_exists", prop->id))) standing.push_back(prop);
        }
        return standing;
    }
    static CInstance* At(double x, double y) {
        for (CInstance* prop : Standing()) {
            if (GetVariable(prop->id, var::x).real() == x && GetVariable(prop->id, var::y).real() == y)
                return prop;
        }
        return nullptr;
    }
    // The key is the prop's kind followed by its position, as in "Statue1024.512", so two statues
    // of the same asset 8 px apart have separate flags.
    static double Flag(const char* key) { return Script(scr_data_read, "Shore", key, 0, 2).real(); }
};

TEST_F(LevelPropsTest, ABrokenStatueIsRememberedAndGoneWhenTheLevelIsEnteredAgain) {
    EnterLevel();
    ASSERT_EQ(Standing().size(), 3u);
    CInstance* statue = At(1024, 512);
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(Flag("Statue1024.512"), 0);
    SetVariable(statue->id, var::damaged, 1);
    SetVariable(statue->id, var::damage_received, 36);
    obj_breakable_asset_Step_0(statue, statue);
    EXPECT_EQ(Flag("Statue1024.512"), 1);
    EXPECT_EQ(Flag("Statue1032.512"), 0) << "the other statue stands";
    EXPECT_EQ(Standing().size(), 2u);
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset_piece), 1) << "the statue's pieces";

    EnterLevel();
    EXPECT_EQ(At(1024, 512), nullptr) << "removed at its set-up";
    EXPECT_NE(At(1032, 512), nullptr);
    // The old instances are not cleared between entries: 2 left standing, plus 3 placed, minus the
    // statue removed at its set-up, gives 4.
    EXPECT_EQ(Standing().size(), 4u) << "the first entry's two plus the second's crate and other statue";
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset_piece), 1) << "no pieces for a statue already broken";
}

TEST_F(LevelPropsTest, TheFlagBelongsToItsLevel) {
    // The same key as the Shore statue's, written under another level before entry. A lookup by
    // key alone would remove the statue.
    Script(scr_data_write, "FishingVillage", "Statue1024.512", 1, 2);
    EnterLevel();
    EXPECT_NE(At(1024, 512), nullptr);
}

TEST_F(LevelPropsTest, TheShippedShoresBreakablePropsBreakIntoPiecesWithTheirSounds) {
    std::ifstream in(std::filesystem::path(VORNAK_GAME_DATA).parent_path() / "Shore.VLevel",
                     std::ios::binary);
    // A file that cannot be opened gives an empty string, which the next check turns into a clear
    // failure.
    const std::string map{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(map.empty());
    EnterLevel(map);
    const std::vector<CInstance*> props = Standing();
    ASSERT_EQ(props.size(), 2u);
    // Created after the level is entered, so only sounds played by the blows are recorded.
    CallRecorder sounds{"audio_play_sound_on"};
    for (CInstance* prop : props) {
        // a sword's blow from the right, as an enemy's melee hands it over
        SetVariable(prop->id, var::damaged, 1);
        SetVariable(prop->id, var::damage_received, 2);
        SetVariable(prop->id, var::damage_direction_received, 180);
        obj_breakable_asset_Step_0(prop, prop);
    }
    EXPECT_TRUE(Standing().empty());
    std::set<double> played;
    for (const RecordedCall& call : sounds.Calls()) {
        // The second argument is the sound. The set ignores the order of the breaks and repeated
        // plays.
        played.insert(call.Numbers()[1]);
    }
    EXPECT_EQ(played, (std::set<double>{447, 448})) << "the crate's and the cask's break sounds";
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset_piece), 2);
    for (const CInstance* piece : InstancesOf(obj::obj_breakable_asset_piece)) {
        EXPECT_GT(GetVariable(piece->id, var::zspeed).real(), 0) << "thrown up";
    }
}

} // namespace
} // namespace vornak::game::testing
