/*
 * Reads the demo level once and checks the distances, open areas and links in its layout.
 * SetUpTestSuite fills s_level before the first test, and the helpers return pointers and
 * references into its records, so it must not change afterwards. Positions are mostly checked
 * relative to the player's start, and the road relative to the exit and its warp line. The order
 * of records and links counts as well: the first loot record is the chest and the last the stone,
 * and the exit links its line before its spawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/level/level_description.h"

namespace vornak::level::test {
namespace {

// Props are placed relative to their piece, so a prop at x 40 in column 1 stands at 2048 + 40 =
// 2088 in the level.
constexpr double kPiecePixels = 2048;
/// The rows of the player's mask above and below its feet (64 rows, 50 of them above), and how far
/// to either side of a warp line the game tests it.
constexpr int32_t kMaskAbove = 50, kMaskBelow = 13, kLineSlack = 4;

/// The shipped demo level, whose layout the scripted runs of the game rely on.
class DemoLevel : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::ifstream in(VORNAK_SHORE_DESCRIPTION);
        s_level = LevelDescription_Read(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    // Keeps the order of the description, which the tests use to tell the chest (front) from the
    // stone (back).
    static std::vector<const Record*> All(const std::string& object) {
        std::vector<const Record*> found;
        for (const Record& r : s_level.records) {
            if (r.object == object) found.push_back(&r);
        }
        return found;
    }
    // Uses EXPECT because ASSERT cannot leave a function that returns a value. After a duplicate
    // is reported the scan goes on, and the last match is returned.
    static const Record& Only(const std::string& object) {
        const Record* found = nullptr;
        for (const Record& r : s_level.records) {
            if (r.object != object) continue;
            EXPECT_EQ(found, nullptr) << object << " twice";
            found = &r;
        }
        EXPECT_NE(found, nullptr) << object;
        return *found;
    }
    static const Record& Start() { return Only("obj_player_spawn_default"); }

    // Counts walls and fences alike, while WallBetween looks at walls only: a fence spoils a
    // walking strip but does not hide an enemy.
    static bool Blocked(const Area& a) {
        for (const std::vector<Area>* solids : {&s_level.walls, &s_level.fences})
            for (const Area& s : *solids)
                if (s.Overlaps(a)) return true;
        return false;
    }
    /// Whether a wall crosses the straight line between two points (sampled every pixel).
    static bool WallBetween(double x0, double y0, double x1, double y1) {
        // Rounding up keeps neighbouring samples at most one pixel apart: a distance of 700.3
        // gives 701 steps. The two points must differ, since the loop divides by this number.
        const double steps = std::ceil(std::hypot(x1 - x0, y1 - y0));
        // Runs to steps inclusive, so both end points are sampled too.
        for (double i = 0; i <= steps; ++i) {
            const Area point{static_cast<int32_t>(x0 + (x1 - x0) * i / steps),
                             static_cast<int32_t>(y0 + (y1 - y0) * i / steps), 1, 1};
            for (const Area& wall : s_level.walls)
                if (wall.Overlaps(point)) return true;
        }
        return false;
    }

    static inline LevelDescription s_level;
};

TEST_F(DemoLevel, ThePlayerStartHasOpenGroundToWalkLeftAndRight) {
    const Record& start = Start();
    // A strip centred on the start: for a start at (1000, 500) it covers x 600 to 1399 and y 468
    // to 531.
    const Area walk{static_cast<int32_t>(start.x) - 400, static_cast<int32_t>(start.y) - 32, 800, 64};
    EXPECT_FALSE(Blocked(walk));
    for (const Prop& p : s_level.props) {
        const double x = p.pieceColumn * kPiecePixels + p.x, y = p.pieceRow * kPiecePixels + p.y;
        // Props are judged by their position alone, so the limits reach 32 pixels past the strip
        // on each side and above and below it nearly 64. A prop exactly 96 rows away passes, which
        // is the nearest that the breakable props may stand.
        EXPECT_FALSE(std::fabs(x - start.x) <= 432 && std::fabs(y - start.y) < 96) << p.asset;
    }
}

TEST_F(DemoLevel, ItemsLieRightOfTheStartAtItsHeight) {
    const Record& start = Start();
    // The offsets are 64 apart and all below 400, so the items lie inside the strip that the
    // walking test keeps open.
    for (const auto& [object, offset] :
         {std::pair{"obj_item_health", 96}, std::pair{"obj_item_gas", 160}, std::pair{"obj_loot", 224}}) {
        EXPECT_EQ(Only(object).x, start.x + offset) << object;
        EXPECT_EQ(Only(object).y, start.y) << object;
    }
}

TEST_F(DemoLevel, BreakablePropsStandNearTheStartButOffItsRow) {
    const Record& start = Start();
    int breakable = 0;
    for (const Prop& p : s_level.props) {
        if (p.asset != "obj_238" && p.asset != "obj_178") continue;
        ++breakable;
        const double x = p.pieceColumn * kPiecePixels + p.x, y = p.pieceRow * kPiecePixels + p.y;
        // With at least 96 rows between, a distance of 300 leaves at most about 284 pixels
        // sideways.
        EXPECT_LE(std::hypot(x - start.x, y - start.y), 300) << p.asset;
        EXPECT_GE(std::fabs(y - start.y), 96) << p.asset;
    }
    // Without the count, a level that lost these props would pass, as the loop would check
    // nothing.
    EXPECT_EQ(breakable, 2);
}

TEST_F(DemoLevel, EnemiesAreFarAndBehindAWallFromAnywhereNearTheStart) {
    const Record& start = Start();
    for (const char* object : {"obj_enemy_trguard_sword", "obj_enemy_graveslave"}) {
        const Record& enemy = Only(object);
        EXPECT_GT(std::hypot(enemy.x - start.x, enemy.y - start.y), 1000) << object;
        // Tries 24 points on a circle of radius 700 around the start. The enemy is more than 1000
        // away, so each point is still over 300 pixels from it.
        for (double angle = 0; angle < 360; angle += 15) {
            const double x = start.x + 700 * std::cos(angle * M_PI / 180);
            const double y = start.y + 700 * std::sin(angle * M_PI / 180);
            EXPECT_TRUE(WallBetween(x, y, enemy.x, enemy.y)) << object << " seen from angle " << angle;
        }
    }
}

TEST_F(DemoLevel, TheChestAndTheExitAreLinked) {
    const std::vector<const Record*> chests = All("obj_interactable_loot");
    ASSERT_EQ(chests.size(), 2u) << "the linked chest, then the stone of Dibrom";
    const Record& chest = *chests.front();
    // The chest must not look like the stone, which carries spr_1706, nor use either of the other
    // two sprites.
    EXPECT_NE(chest.sprite, "spr_1706");
    EXPECT_NE(chest.sprite, "spr_1707");
    EXPECT_NE(chest.sprite, "spr_1714");
    ASSERT_EQ(chest.links.size(), 1u);
    // A link is an index into the level's records, not a name, so inserting a record earlier in
    // the list shifts what it points to.
    EXPECT_EQ(s_level.records[chest.links[0]].object, "obj_editor_loot");
    const Record& exit = Only("obj_warpto_FishingVillage");
    // The order is fixed: the warp line first, the spawn second. The road test also takes links[0]
    // as the line.
    ASSERT_EQ(exit.links.size(), 2u);
    EXPECT_EQ(s_level.records[exit.links[0]].object, "obj_warp_line");
    const Record& back = s_level.records[exit.links[1]];
    EXPECT_EQ(back.object, "obj_player_spawn");
    EXPECT_EQ(back.x, exit.x - 160) << "a player back from FishingVillage stands beside the exit";
    EXPECT_EQ(back.y, exit.y);
}

// The exit is marked by a road of a ground of its own, the coast's road, running along the exit's
// row from the long wall east of the start up to the exit and beyond; it is just as wide as the
// rows where the player's feet cross the exit's line, so that a player who walks the road warps.
TEST_F(DemoLevel, ARoadOfItsOwnGroundRunsFromTheLongWallIntoTheExit) {
    const Record& exit = Only("obj_warpto_FishingVillage");
    const Record& line = s_level.records[exit.links[0]];
    const Area exitPoint{static_cast<int32_t>(exit.x), static_cast<int32_t>(exit.y), 1, 1};
    const Material* road = nullptr;
    for (const Material& m : s_level.materials)
        for (const Area& a : m.areas)
            if (a.Overlaps(exitPoint)) road = &m;
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->code, 10);
    ASSERT_EQ(road->areas.size(), 1u);
    for (const Material& m : s_level.materials) {
        // Compared by address, so that only the road itself is left out; another material entry
        // with the same code fails.
        if (&m != road) {
            EXPECT_NE(m.code, road->code) << "a ground of its own";
        }
    }
    const Area& strip = road->areas[0];
    const auto lineY = static_cast<int32_t>(line.y);
    // With the line at row 1000 the road may cover rows 983 to 1054. Feet at 983 put the mask's
    // bottom at 996, and feet at 1054 put its top at 1004, each just within the slack of 4.
    EXPECT_GE(strip.y, lineY - kLineSlack - kMaskBelow) << "feet on the road's top row cross the line";
    EXPECT_LE(strip.y + strip.height - 1, lineY + kLineSlack + kMaskAbove)
        << "feet on the road's bottom row cross the line";
    EXPECT_GE(strip.x + strip.width, static_cast<int32_t>(std::max(line.x, exit.x)));
    const Record& start = Start();
    const Area startRow{static_cast<int32_t>(start.x), lineY, static_cast<int32_t>(exit.x - start.x), 1};
    int32_t longWallEnd = 0;
    // Takes walls that cross the line's row and begin right of the start; if several do, the last
    // one listed counts. The sum is the first column past the wall, and 0 means none was found.
    for (const Area& wall : s_level.walls)
        if (wall.Overlaps(startRow) && wall.x > start.x) longWallEnd = wall.x + wall.width;
    ASSERT_GT(longWallEnd, 0) << "the long wall across the start row";
    // The road begins no later than the wall's right edge, so no other ground shows between them.
    EXPECT_LE(strip.x, longWallEnd);
}

TEST_F(DemoLevel, TheStoneOfDibromStandsUnlinkedOnTheStartRowRightOfTheLoot) {
    const Record& start = Start();
    const Record& stone = *All("obj_interactable_loot").back();
    EXPECT_EQ(stone.sprite, "spr_1706");
    EXPECT_TRUE(stone.links.empty());
    EXPECT_EQ(stone.y, start.y);
    EXPECT_GT(stone.x, Only("obj_loot").x);
    // Reaches 64 pixels past the stone's position: a stone 300 to the right gives a strip 364
    // wide.
    const Area walk{static_cast<int32_t>(start.x), static_cast<int32_t>(start.y) - 32,
                    static_cast<int32_t>(stone.x - start.x) + 64, 64};
    EXPECT_FALSE(Blocked(walk)) << "the start row is open up to the stone";
}

} // namespace
} // namespace vornak::level::test
