#include <iterator>
#include <string>
#include <vector>

#include "tests/game/level/loader_test.h"

// Every shipped level (in the order of the world) loaded through the level loader, as a new level and again
// as a reload of itself: the player at the level's default spawn, its shrine, its exits ready to warp and to
// receive, the handler of its props' automatic shadows, its music and its weather.
namespace vornak::game::testing {
namespace {

constexpr double kNone = -1;

struct WorldRow {
    const char* level;
    double spawnX, spawnY;
    double base, action, insanity, bossIntro, boss; ///< the music handler's layers
    bool rain, snow;
};

constexpr WorldRow kWorld[] = {
    {"Shore", 800, 1024, 14, 1, 2, kNone, kNone, false, false},
    {"FishingVillage", 384, 640, 9, 1, 2, kNone, kNone, true, false},
    {"LornArena", 640, 3712, 0, 1, 2, kNone, 6, false, false},
    {"DeprivedVillage", 1024, 3760, 15, 1, 2, kNone, kNone, false, false},
    {"TristanasGarden", 384, 2048, 0, 1, 2, 5, 4, false, false},
    {"SuicideForest", 384, 3584, 7, 1, 2, kNone, kNone, false, false},
    {"Reformatory", 1024, 1720, kNone, 1, 2, 83, 8, false, false},
    {"Dazaziv", 2048, 5760, 21, 22, 20, kNone, 23, false, false},
    {"Felfields", 384, 1024, 12, 10, 11, kNone, 13, false, false},
    {"Theatre", 1024, 1720, kNone, kNone, kNone, 37, 38, false, false},
    {"Necropolis", 1024, 5760, 18, 16, 17, kNone, kNone, false, true},
    {"Cathedral", 1024, 1720, 39, kNone, kNone, 41, 40, false, false},
};

/// The warp target to each level of kWorld.
constexpr int32_t kWarpTo[] = {
    obj::obj_warpto_Shore,           obj::obj_warpto_FishingVillage,  obj::obj_warpto_LornArena,
    obj::obj_warpto_DeprivedVillage, obj::obj_warpto_TristanasGarden, obj::obj_warpto_SuicideForest,
    obj::obj_warpto_Reformatory,     obj::obj_warpto_Dazaziv,         obj::obj_warpto_Felfields,
    obj::obj_warpto_Theatre,         obj::obj_warpto_Necropolis,      obj::obj_warpto_Cathedral,
};

class WorldLoadTest : public LoaderRunTest, public ::testing::WithParamInterface<WorldRow> {
  protected:
    void SetUp() override {
        LoaderRunTest::SetUp();
        PrepareToPlay();
    }

    /// The warp targets to the levels before and after this one; the activation window may have
    /// put them to sleep.
    static std::vector<int32_t> Exits() {
        size_t i = 0;
        while (std::string(kWorld[i].level) != GetParam().level)
            ++i;
        std::vector<int32_t> exits;
        if (i > 0) exits.push_back(kWarpTo[i - 1]);
        if (i + 1 < std::size(kWorld)) exits.push_back(kWarpTo[i + 1]);
        return exits;
    }

    void ExpectLoaded(const char* how) const {
        const WorldRow& row = GetParam();
        ASSERT_EQ(InstanceCount(obj::obj_player), 1) << how;
        const int32_t player = FirstOf(obj::obj_player)->id;
        EXPECT_EQ(GetVariable(player, var::x).real(), row.spawnX) << how;
        EXPECT_EQ(GetVariable(player, var::y).real(), row.spawnY) << how;
        EXPECT_EQ(InstanceCount(obj::obj_shrine), 1) << how;
        EXPECT_EQ(InstanceCount(obj::obj_auto_shadow_handler), 1) << how << ": its props cast their shadows";
        for (int32_t exit : Exits()) {
            CallBuiltin("instance_activate_object", exit);
            ASSERT_EQ(InstanceCount(exit), 1) << how;
            EXPECT_EQ(GetVariable(exit, var::warp_lines).real(), 1) << how;
            EXPECT_NE(GetVariable(exit, var::my_spawn_x).real(), 0) << how;
        }
        const int32_t music = obj::obj_music_handler;
        EXPECT_EQ(GetVariable(music, var::layer_base).real(), row.base) << how;
        EXPECT_EQ(GetVariable(music, var::layer_action).real(), row.action) << how;
        EXPECT_EQ(GetVariable(music, var::layer_insanity).real(), row.insanity) << how;
        EXPECT_EQ(GetVariable(music, var::layer_boss_intro).real(), row.bossIntro) << how;
        EXPECT_EQ(GetVariable(music, var::layer_boss).real(), row.boss) << how;
        EXPECT_EQ(InstanceCount(obj::obj_rain_handler), row.rain ? 1 : 0) << how;
        EXPECT_EQ(InstanceCount(obj::obj_snow_handler), row.snow ? 1 : 0) << how;
        EXPECT_TRUE(LogStartingWith("[Warning] Level file").empty()) << how;
    }
};

TEST_P(WorldLoadTest, LoadsAsANewLevelAndAsAReloadWithThePlayerAtItsDefaultSpawn) {
    LoadLevel(GetParam().level, true);
    ExpectLoaded("new level");
    LoadLevel(GetParam().level, false);
    ExpectLoaded("reload");
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldLoadTest, ::testing::ValuesIn(kWorld),
                         [](const ::testing::TestParamInfo<WorldRow>& info) {
                             return std::string(info.param.level);
                         });

} // namespace
} // namespace vornak::game::testing
