/*
 * Tests the shared pool of ten paths that enemies borrow with scr_path_fetch and give back with
 * scr_path_free, and the path grids built when a room starts. A slot belongs to the instance that
 * fetched it, so most tests create a new enemy for each request and count the distinct paths in a
 * set. A request that finds the pool empty gets -1.
 */
#include <set>
#include <vector>

#include "tests/game/movement/movement_test.h"

namespace vornak::game::testing {
namespace {

class PathPoolTest : public MovementTest {
  protected:
    static double Fetch(CInstance* enemy) { return RunAs(enemy, scr_path_fetch).real(); }
};

TEST_F(PathPoolTest, TenPathsAreLentOutAndTheEleventhRequesterGetsNone) {
    std::set<double> lent;
    for (int i = 0; i < 10; ++i) {
        const double path = Fetch(Enemy(100, 100));
        EXPECT_NE(path, -1);
        lent.insert(path);
    }
    EXPECT_EQ(lent.size(), 10u);
    EXPECT_EQ(Fetch(Enemy(100, 100)), -1);
    EXPECT_TRUE(LogStartingWith("[ERROR]").empty());
}

TEST_F(PathPoolTest, AnOwnerThatFetchesAgainGetsItsOwnSlotBackCleared) {
    CInstance* first = Enemy(100, 100);
    CInstance* owner = Enemy(200, 100);
    Fetch(first);
    const double own = Fetch(owner);
    // The first enemy borrowed the earlier slot, so freeing it puts a free slot ahead of the
    // owner's. A search that took the first free slot would now return the wrong path.
    RunAs(first, scr_path_free);
    CallBuiltin("path_add_point", own, 5, 5, 100);
    EXPECT_EQ(Fetch(owner), own) << "not the lower slot that became free";
    EXPECT_EQ(CallBuiltin("path_get_number", own).real(), 0);
    RunAs(owner, scr_path_free);
    std::set<double> lent;
    // A slot still held after the frees would leave fewer than ten paths to lend, and -1 would
    // turn up among the results.
    for (int i = 0; i < 10; ++i)
        lent.insert(Fetch(Enemy(100, 100)));
    EXPECT_EQ(lent.size(), 10u) << "one free gave every slot back";
    EXPECT_TRUE(LogStartingWith("[ERROR]").empty());
}

TEST_F(PathPoolTest, FreeingForgetsThePathTwiceOverAndReleasesOnlyOwnedSlots) {
    CInstance* enemy = Enemy(100, 100);
    SetVariable(enemy->id, var::my_path, Fetch(enemy));
    SetVariable(enemy->id, var::path_spot, 3);
    RunAs(enemy, scr_path_free);
    // The second call finds nothing left to give back and must leave the variables as the first
    // one set them.
    RunAs(enemy, scr_path_free);
    EXPECT_EQ(GetVariable(enemy, var::my_path).real(), -1);
    EXPECT_EQ(GetVariable(enemy, var::path_spot).real(), 0);
    // This enemy has borrowed nothing, so its free must not release a slot of another owner.
    RunAs(Enemy(100, 100), scr_path_free);
    std::set<double> lent;
    // Eleven requests for ten slots give ten distinct paths and one -1. A slot that stayed taken
    // would bring a second -1 and a set of ten.
    for (int i = 0; i < 11; ++i)
        lent.insert(Fetch(Enemy(100, 100)));
    EXPECT_EQ(lent.size(), 11u) << "ten paths and -1";
}

TEST_F(PathPoolTest, AFreeSlotFoundWithPointsIsReportedAndCleared) {
    CInstance* enemy = Enemy(100, 100);
    const double path = Fetch(enemy);
    RunAs(enemy, scr_path_free);
    // The point is added after the slot was given back, so the next request finds a free slot that
    // is not empty.
    CallBuiltin("path_add_point", path, 5, 5, 100);
    EXPECT_EQ(Fetch(Enemy(100, 100)), path);
    EXPECT_TRUE(Logged("[ERROR] No more empty paths available!"));
    EXPECT_EQ(CallBuiltin("path_get_number", path).real(), 0);
}

// An enemy whose clean-up deletes its pooled path as its own: the next borrower of the slot gets a
// path that exists, and its route is planned without a runtime error.
TEST_F(PathPoolTest, ASlotWhosePathItsBorrowerDeletedLendsANewPath) {
    CInstance* enemy = Enemy(100, 100);
    const double path = Fetch(enemy);
    // The path is deleted while the slot is still borrowed, so the slot returns to the pool naming
    // a path that no longer exists.
    CallBuiltin("path_delete", path);
    RunAs(enemy, scr_path_free);
    const double lent = Fetch(Enemy(100, 100));
    ASSERT_NE(lent, -1);
    EXPECT_EQ(CallBuiltin("path_exists", lent).real(), 1);
    EXPECT_EQ(ErrorOf([&] { CallBuiltin("path_add_point", lent, 5, 5, 100); }), "");
}

TEST_F(PathPoolTest, EveryRoomStartFreesEverySlot) {
    for (int i = 0; i < 10; ++i)
        Fetch(Enemy(100, 100));
    // Entering the same level again, not a new one, is enough to release slots whose borrowers did
    // not free them.
    EnterRoom(1024, 1024, false);
    EXPECT_NE(Fetch(Enemy(100, 100)), -1);
}

TEST_F(PathPoolTest, PathGridsHaveThirtyTwoPixelCellsAndABorderRingOnlyInLevelRooms) {
    for (int32_t global : {var::path_grid, var::path_grid_flying})
        EXPECT_EQ(Cell(global, 0, 0), 0) << "the boot room's grids have no border";
    EnterRoom(2050, 1000);
    EXPECT_EQ(GetGlobal(var::path_grid_size).real(), 32);
    for (int32_t global : {var::path_grid, var::path_grid_flying}) {
        const CGrid& grid = GridOf(global);
        // A partly covered cell counts as a whole one: 2050 / 32 = 64.06 gives 65 columns, and
        // 1000 / 32 = 31.25 gives 32 rows.
        EXPECT_EQ(std::make_pair(grid.columns, grid.rows), std::make_pair(65, 32));
        std::vector<double> border{Cell(global, 0, 10), Cell(global, 64, 10), Cell(global, 10, 0),
                                   Cell(global, 10, 31)};
        EXPECT_EQ(border, (std::vector<double>{-1, -1, -1, -1}));
        // These are the four corners just inside the ring. A border two cells thick would show
        // here.
        std::vector<double> inside{Cell(global, 1, 1), Cell(global, 63, 30), Cell(global, 63, 1),
                                   Cell(global, 1, 30)};
        EXPECT_EQ(inside, (std::vector<double>{0, 0, 0, 0}));
    }
    Block(var::path_grid, 20, 20);
    // At 4096 px a rebuilt grid would have 128 columns, so the 65 below shows that the old grid
    // was kept along with its mark.
    EnterRoom(4096, 4096, false);
    EXPECT_EQ(Cell(var::path_grid, 20, 20), -1) << "a re-entered level keeps its marks";
    EXPECT_EQ(GridOf(var::path_grid).columns, 65);
}

} // namespace
} // namespace vornak::game::testing
