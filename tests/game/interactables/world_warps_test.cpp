#include <string>

#include "tests/game/level/loader_test.h"
#include "tests/support/logged_faults.h"

// The exits of the shipped world, walked through as the game walks them: every level's way on
// leads into the next level beside that level's way back, and the way back leads home again
// beside the exit that was taken.
namespace vornak::game::testing {
namespace {

struct Point {
    double x, y;
};

/// A connection: the way on of `from` (its warp target and line), where a player stands after it
/// (the spawn marker of `to`'s way back) and after coming back (that of `from`'s way on), and the
/// way back of `to`.
struct Connection {
    const char* from;
    const char* to;
    int32_t wayOn, wayBack; ///< the warp target objects in `from` and in `to`
    Point warp, line;
    Point arrival, backHome;
    Point backWarp, backLine;
};

constexpr Connection kConnections[] = {
    {"Shore",
     "FishingVillage",
     obj::obj_warpto_FishingVillage,
     obj::obj_warpto_Shore,
     {3904, 1024},
     {3968, 1024},
     {288, 640},
     {3744, 1024},
     {128, 640},
     {64, 640}},
    {"FishingVillage",
     "LornArena",
     obj::obj_warpto_LornArena,
     obj::obj_warpto_FishingVillage,
     {1536, 640},
     {1600, 640},
     {640, 3808},
     {1376, 640},
     {640, 3968},
     {640, 4032}},
    {"LornArena",
     "DeprivedVillage",
     obj::obj_warpto_DeprivedVillage,
     obj::obj_warpto_LornArena,
     {640, 704},
     {640, 640},
     {1024, 3856},
     {640, 864},
     {1024, 4016},
     {1024, 4080}},
    {"DeprivedVillage",
     "TristanasGarden",
     obj::obj_warpto_TristanasGarden,
     obj::obj_warpto_DeprivedVillage,
     {1024, 2688},
     {1024, 2624},
     {288, 2048},
     {1024, 2848},
     {128, 2048},
     {64, 2048}},
    {"TristanasGarden",
     "SuicideForest",
     obj::obj_warpto_SuicideForest,
     obj::obj_warpto_TristanasGarden,
     {3904, 2048},
     {3968, 2048},
     {288, 3584},
     {3744, 2048},
     {128, 3584},
     {64, 3584}},
    {"SuicideForest",
     "Reformatory",
     obj::obj_warpto_Reformatory,
     obj::obj_warpto_SuicideForest,
     {1536, 3584},
     {1600, 3584},
     {1024, 1816},
     {1376, 3584},
     {1024, 1976},
     {1024, 2040}},
    {"Reformatory",
     "Dazaziv",
     obj::obj_warpto_Dazaziv,
     obj::obj_warpto_Reformatory,
     {1976, 640},
     {2040, 640},
     {2048, 5856},
     {1816, 640},
     {2048, 6016},
     {2048, 6080}},
    {"Dazaziv",
     "Felfields",
     obj::obj_warpto_Felfields,
     obj::obj_warpto_Dazaziv,
     {2048, 2176},
     {2048, 2112},
     {288, 1024},
     {2048, 2336},
     {128, 1024},
     {64, 1024}},
    {"Felfields",
     "Theatre",
     obj::obj_warpto_Theatre,
     obj::obj_warpto_Felfields,
     {6016, 1024},
     {6080, 1024},
     {1024, 1816},
     {5856, 1024},
     {1024, 1976},
     {1024, 2040}},
    {"Theatre",
     "Necropolis",
     obj::obj_warpto_Necropolis,
     obj::obj_warpto_Theatre,
     {1976, 640},
     {2040, 640},
     {1024, 5856},
     {1816, 640},
     {1024, 6016},
     {1024, 6080}},
    {"Necropolis",
     "Cathedral",
     obj::obj_warpto_Cathedral,
     obj::obj_warpto_Necropolis,
     {1024, 1152},
     {1024, 1088},
     {1024, 1816},
     {1024, 1312},
     {1024, 1976},
     {1024, 2040}},
};

void PrintTo(const Connection& c, std::ostream* out) {
    *out << c.from << " to " << c.to;
}

class WorldWarpTest : public LoaderRunTest, public ::testing::WithParamInterface<Connection> {
  protected:
    void SetUp() override {
        LoaderRunTest::SetUp();
        PrepareToPlay();
    }
    static std::string Text(const char* section, const char* key) {
        return Script(scr_data_read, section, key, "", 2).text();
    }
    static void PlaceThePlayer(Point at) {
        const int32_t player = FirstOf(obj::obj_player)->id;
        SetVariable(player, var::x, at.x);
        SetVariable(player, var::y, at.y);
    }
    /// Crosses the line of warp target `exit`, between `warp` and `line`, once the activation
    /// window has woken it with the player beside it; then plays the load it starts.
    void Cross(int32_t exit, Point warp, Point line) {
        PlaceThePlayer({warp.x + (warp.x - line.x) * 2.5, warp.y + (warp.y - line.y) * 2.5});
        for (int i = 0; i < 30 && InstanceCount(exit) == 0; ++i)
            Step();
        ASSERT_EQ(InstanceCount(exit), 1);
        ASSERT_EQ(InstanceCount(obj::obj_fadein_black), 0);
        PlaceThePlayer({(warp.x + line.x) / 2, (warp.y + line.y) / 2});
        Step();
        EXPECT_EQ(InstanceCount(obj::obj_fadein_black), 1) << "one warp";
        for (int i = 0; i < 600 && (Loader() == nullptr || Phase() != 15); ++i)
            Step();
        ASSERT_NE(Loader(), nullptr);
        TapKey(input::kKeyEnter);
        Step();
        StepToEnd();
    }
    static void ExpectThePlayerAt(Point at, const char* level) {
        ASSERT_EQ(InstanceCount(obj::obj_player), 1) << level;
        EXPECT_EQ(GetVariable(FirstOf(obj::obj_player)->id, var::x).real(), at.x) << level;
        EXPECT_EQ(GetVariable(FirstOf(obj::obj_player)->id, var::y).real(), at.y) << level;
    }
};

TEST_P(WorldWarpTest, TheWayOnLeadsBesideTheNextLevelsWayBackWhichLeadsBesideTheWayOn) {
    const Connection& c = GetParam();
    // A profile standing in `from`: the level load sets the game handler's level from it.
    Script(scr_data_write, "level", "current", c.from, 2);
    LoadLevel(c.from, true);
    Cross(c.wayOn, c.warp, c.line);
    EXPECT_EQ(Text("level", "current"), c.to);
    EXPECT_EQ(Text("level", "previous"), c.from);
    EXPECT_EQ(Script(scr_data_read, "Travel", std::string(c.from) + "-" + c.to, -1, 2).real(), 1);
    ExpectThePlayerAt(c.arrival, c.to);

    Cross(c.wayBack, c.backWarp, c.backLine);
    EXPECT_EQ(Text("level", "current"), c.from);
    EXPECT_EQ(Text("level", "previous"), c.to);
    ExpectThePlayerAt(c.backHome, c.from);
    // Every record link of both levels found the record it names, and nothing either level held
    // on to went missing on the way.
    EXPECT_FALSE(Logged("[EditMode] Loaded link wasn't found!"));
    for (const std::string& line : Log())
        EXPECT_THAT(line, vornak::test::LogsNoFault());
}

INSTANTIATE_TEST_SUITE_P(World, WorldWarpTest, ::testing::ValuesIn(kConnections),
                         [](const ::testing::TestParamInfo<Connection>& info) {
                             return std::string(info.param.from) + "To" + info.param.to;
                         });

} // namespace
} // namespace vornak::game::testing
