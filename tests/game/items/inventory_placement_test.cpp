/*
 * Checks how items are placed in, stacked in, moved through and removed from an inventory grid.
 * Each item has a position in the inventory's list, the cells it covers hold that position, and
 * the item's own keys 4 and 5 hold its column and row. The tests keep these three records in
 * agreement across adds, inserts and removals. Fixed cases come first, then a random run compares
 * the scripts with a small independent Model after each step.
 */
#include <random>

#include "tests/game/items/items_test.h"

namespace vornak::game::testing {
namespace {

class InventoryPlacementTest : public ItemsTest {
  protected:
    // The default kind 2 does not stack, so tests about placement get one list entry per item.
    // Width and height go to properties 13 and 14.
    static Value Item(int id, int w = 1, int h = 1, int kind = 2, int amount = 1) {
        return Script(scr_item_create,
                      Record({{1, Value(id)}, {10, Value(kind)}, {13, Value(w)}, {14, Value(h)}}), amount);
    }
    static bool Add(const Value& inventory, const Value& item) {
        return static_cast<bool>(Script(scr_inventory_item_add, inventory, item));
    }
    static double Cell(const Value& inventory, int x, int y) {
        return Script(scr_inventory_get_grid_item_index, inventory, x, y).real();
    }
    /// The whole grid, row by row, as text: cheap to compare before and after.
    static std::string Cells(const Value& inventory) {
        std::string cells;
        for (int y = 0; y < Script(scr_inventory_get_height, inventory).int32(); ++y) {
            for (int x = 0; x < Script(scr_inventory_get_width, inventory).int32(); ++x) {
                cells += Script(scr_inventory_get_grid_item_index, inventory, x, y).text() + " ";
            }
            cells += "/";
        }
        return cells;
    }
};

TEST_F(InventoryPlacementTest, AddPlacesAtTheFirstFreeRegionInRowOrder) {
    const Value inventory = Script(scr_inventory_create, 11, 4);
    const Value small = Item(1);
    EXPECT_TRUE(Add(inventory, small));
    EXPECT_EQ(Key(small, 4).real(), 0);
    EXPECT_EQ(Key(small, 5).real(), 0);
    EXPECT_EQ(Cell(inventory, 0, 0), 0);

    const Value blocker = Item(2);
    Script(scr_inventory_item_insert, inventory, 1, 0, blocker);
    // With the small item gone, cell (0, 0) is free but (1, 0) is still blocked. A 2 x 2 square
    // fits neither at column 0 nor at column 1, so column 2 is the first place left.
    Script(scr_inventory_item_remove, inventory, small);
    const Value square = Item(3, 2, 2);
    EXPECT_TRUE(Add(inventory, square));
    EXPECT_EQ(Key(square, 4).real(), 2);
    EXPECT_EQ(Key(square, 5).real(), 0);

    const Value rows = Script(scr_inventory_create, 11, 4);
    // The 10 x 2 item leaves just column 10 free in rows 0 and 1, too narrow for the next item,
    // which therefore starts at (0, 2).
    EXPECT_TRUE(Add(rows, Item(4, 10, 2)));
    const Value next = Item(5, 2, 2);
    EXPECT_TRUE(Add(rows, next));
    EXPECT_EQ(Key(next, 4).real(), 0);
    EXPECT_EQ(Key(next, 5).real(), 2);

    // Twelve cells can't fit in eleven columns. The refused item keeps -1 as its position and
    // still exists, so the caller goes on owning it.
    const Value tooWide = Item(6, 12, 1);
    EXPECT_FALSE(Add(inventory, tooWide));
    EXPECT_EQ(Key(tooWide, 4).real(), -1);
    EXPECT_EQ(CallBuiltin("ds_exists", tooWide, 1).real(), 1);
}

TEST_F(InventoryPlacementTest, StackingFollowsTheFirstStackOfTheIdAndItsLimit) {
    struct Case {
        double equipped; // amount of a stack in the equipment, 0 for none
        double held;     // amount of a stack in the inventory
        double incoming;
        bool taken;
        double equippedAfter, heldAfter;
    };
    // The limit is compared with the stack before the merge, not with the sum: 9 + 5 gives 14,
    // while a stack of 10 refuses. Equipment is searched first and its stack decides alone, so a
    // full one there refuses the item even though the inventory holds a stack of just 2.
    const Case cases[] = {
        {0, 4, 3, true, 0, 7},  {0, 10, 3, false, 0, 10}, {0, 9, 3, true, 0, 12},
        {0, 9, 5, true, 0, 14}, {10, 2, 3, false, 10, 2}, {4, 2, 3, true, 7, 2},
    };
    for (const Case& c : cases) {
        const Value inventory = Script(scr_inventory_create, 3, 1);
        const Value record = Record({{1, Value(30)}, {10, Value(6)}});
        // Entry 0 is written in each round, with -1 where the case has no equipped stack, so that
        // nothing carries over from the case before.
        Equip(0, c.equipped > 0 ? Script(scr_item_create, record, c.equipped) : Value(-1));
        const Value held = Script(scr_item_create, record, c.held);
        // The stack sits in the last of three cells. Two cells stay free, so a refusal comes from
        // the limit and not from lack of room.
        Script(scr_inventory_item_insert, inventory, 2, 0, held);
        const Value incoming = Script(scr_item_create, record, c.incoming);

        EXPECT_EQ(Add(inventory, incoming), c.taken) << c.held << "+" << c.incoming;
        EXPECT_EQ(Script(scr_item_get_amount, held).real(), c.heldAfter);
        if (c.equipped > 0) {
            EXPECT_EQ(Script(scr_item_get_amount,
                             CallBuiltin("ds_list_find_value", GetGlobal(var::player_equipment), 0))
                          .real(),
                      c.equippedAfter);
        }
        // A merge adds the amount to the existing stack and destroys the incoming map, so its
        // handle must not be used after a successful add. After a refusal it remains valid.
        EXPECT_EQ(CallBuiltin("ds_exists", incoming, 1).real() != 0, !c.taken)
            << "merged items are destroyed";
        EXPECT_EQ(Script(scr_inventory_item_count, inventory).real(), 1) << "a stack never takes a cell";
    }
}

TEST_F(InventoryPlacementTest, OtherKindsNeverStack) {
    const Value inventory = Script(scr_inventory_create, 3, 1);
    // Both items share record and id, so the kind is what keeps them apart.
    const Value record = Record({{1, Value(8)}, {10, Value(2)}});
    EXPECT_TRUE(Add(inventory, Script(scr_item_create, record)));
    EXPECT_TRUE(Add(inventory, Script(scr_item_create, record)));
    EXPECT_EQ(Script(scr_inventory_item_count, inventory).real(), 2);
}

TEST_F(InventoryPlacementTest, RemovalRenumbersTheLaterItemsAndKeepsTheRemovedKeys) {
    const Value inventory = Script(scr_inventory_create, 4, 2);
    const Value first = Item(1, 2, 1);
    const Value second = Item(2, 1, 2);
    const Value third = Item(3);
    for (const Value& item : {first, second, third}) {
        ASSERT_TRUE(Add(inventory, item));
    }
    // The first item takes columns 0 and 1, the second both rows of column 2, the third column 3.
    // Removing index 0 frees its cells and lowers the others from 1 and 2 to 0 and 1, so an index
    // kept across a removal may name another item.
    EXPECT_EQ(Cells(inventory), "0 0 1 2 /-1 -1 1 -1 /");
    EXPECT_TRUE(Script(scr_inventory_item_remove, inventory, first) == first);
    EXPECT_EQ(Cells(inventory), "-1 -1 0 1 /-1 -1 0 -1 /");
    EXPECT_TRUE(Script(scr_inventory_get_item, inventory, 0) == second);
    EXPECT_TRUE(Script(scr_inventory_get_item, inventory, 1) == third);
    // Keys 4 and 5 still give the old place after the removal, so they can't tell whether an item
    // is in a grid.
    EXPECT_EQ(Key(first, 4).real(), 0);
    EXPECT_EQ(Key(first, 5).real(), 0);
    EXPECT_EQ(CallBuiltin("ds_exists", first, 1).real(), 1);

    Script(scr_inventory_item_remove, inventory, first);
    EXPECT_EQ(Cells(inventory), "-1 -1 0 1 /-1 -1 0 -1 /") << "an item not held changes nothing";
}

TEST_F(InventoryPlacementTest, RegionQueriesListEachItemOnceInTheOrderMet) {
    const Value inventory = Script(scr_inventory_create, 11, 4);
    const Value tall = Item(1, 1, 2);
    const Value flat = Item(2);
    // The flat item goes in first and has index 0, the tall one index 1. The query meets them the
    // other way round, which separates the order met from the list order.
    Script(scr_inventory_item_insert, inventory, 10, 1, flat);
    Script(scr_inventory_item_insert, inventory, 9, 0, tall);
    // The region reaches columns 11 and 12, beyond the grid, and those cells add nothing. The tall
    // item covers two cells of the region but is listed once.
    EXPECT_EQ(Texts(Script(scr_inventory_get_item_indices_region, inventory, 9, 0, 4, 2)),
              (std::vector<std::string>{"1", "0"}));
    const Value items = Script(scr_inventory_get_items_region, inventory, 9, 0, 4, 2);
    EXPECT_TRUE(Element(items, 0) == tall);
    EXPECT_TRUE(Element(items, 1) == flat);
    EXPECT_EQ(
        CallBuiltin("array_length_1d", Script(scr_inventory_get_items_region, inventory, 0, 0, 2, 2)).real(),
        0);
}

TEST_F(InventoryPlacementTest, RegionInsideTestsTheGridBoundsOnly) {
    const Value inventory = Script(scr_inventory_create, 11, 4);
    // Occupies a cell of the first region below, which must still count as inside.
    Script(scr_inventory_item_insert, inventory, 9, 2, Item(1));
    struct Case {
        double x, y, w, h;
        bool inside;
    };
    // A region may end exactly on the edge: 9 + 2 = 11 is inside, 10 + 2 = 12 is not.
    const Case cases[] = {{9, 2, 2, 2, true},   {10, 2, 2, 2, false}, {0, -1, 1, 1, false},
                          {-1, 0, 1, 1, false}, {0, 0, 11, 4, true},  {0, 1, 1, 4, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<bool>(Script(scr_inventory_region_inside, inventory, c.x, c.y, c.w, c.h)),
                  c.inside)
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST_F(InventoryPlacementTest, InsertRefusesARegionThatIsTakenOrOutsideTheGrid) {
    const Value inventory = Script(scr_inventory_create, 4, 2);
    ASSERT_TRUE(static_cast<bool>(Script(scr_inventory_item_insert, inventory, 1, 0, Item(1, 2, 1))));
    const std::string before = Cells(inventory);
    struct Case {
        double x, y;
        int w, h;
    };
    // The item in place covers (1, 0) and (2, 0). The first two regions overlap it, the next two
    // run past the right and the bottom edge, and the last two start at a negative coordinate.
    const Case cases[] = {{0, 0, 2, 1}, {2, 0, 1, 1},  {3, 0, 2, 1},
                          {0, 1, 1, 2}, {-1, 0, 1, 1}, {0, -1, 1, 1}};
    for (const Case& c : cases) {
        const Value item = Item(2, c.w, c.h);
        EXPECT_FALSE(static_cast<bool>(Script(scr_inventory_item_insert, inventory, c.x, c.y, item)))
            << c.x << "," << c.y;
        EXPECT_EQ(Key(item, 4).real(), -1);
        EXPECT_EQ(CallBuiltin("ds_exists", item, 1).real(), 1) << "a refused item is not lost";
    }
    EXPECT_EQ(Cells(inventory), before);
    EXPECT_EQ(Script(scr_inventory_item_count, inventory).real(), 1);
}

// A plain model of the grid: the owner's list position of every cell, -1 for none.
struct Model {
    int width, height;
    std::vector<int> cells;
    std::vector<std::tuple<int, int, int, int>> items; // x, y, w, h in list order
    Model(int w, int h) : width(w), height(h), cells(static_cast<size_t>(w * h), -1) {}
    bool Free(int x, int y, int w, int h) const {
        // The bounds come first, so the loops below never index outside `cells`, even for the
        // negative positions of the random run.
        if (x < 0 || y < 0 || x + w > width || y + h > height) return false;
        for (int r = y; r < y + h; ++r)
            for (int c = x; c < x + w; ++c)
                if (cells[static_cast<size_t>(r * width + c)] != -1) return false;
        return true;
    }
    void Fill(int x, int y, int w, int h, int value) {
        for (int r = y; r < y + h; ++r)
            for (int c = x; c < x + w; ++c)
                cells[static_cast<size_t>(r * width + c)] = value;
    }
    // Later items move down by one, as in the inventory's list. After that loop the next item's
    // cells hold the same number as those of the removed one, so the removed cells are cleared by
    // region and not by value. The region is copied out before the erase destroys its entry.
    void Remove(int index) {
        const auto [x, y, w, h] = items[static_cast<size_t>(index)];
        items.erase(items.begin() + index);
        for (int& cell : cells)
            if (cell > index) --cell;
        Fill(x, y, w, h, -1);
    }
};

TEST_F(InventoryPlacementTest, RandomAddsInsertsAndRemovesKeepTheCellsAndTheListInStep) {
    // The seed is fixed and mt19937 gives the same sequence on each platform. Plain remainders
    // keep it that way, since the results of the standard distributions differ between libraries.
    std::mt19937 random(20261217);
    const Value inventory = Script(scr_inventory_create, 6, 4);
    Model model(6, 4);
    std::vector<Value> held;
    for (int step = 0; step < 300; ++step) {
        const int w = 1 + static_cast<int>(random() % 3);
        const int h = 1 + static_cast<int>(random() % 2);
        const int action = static_cast<int>(random() % 3);
        if (action == 0) {
            // The step number serves as the id, so no two items of the run share one.
            const Value item = Item(step, w, h);
            int placedX = -1, placedY = -1;
            // The same search as the script is expected to make: rows from the top, columns from
            // the left, ending at the first free region.
            for (int y = 0; y + h <= model.height && placedX < 0; ++y)
                for (int x = 0; x + w <= model.width && placedX < 0; ++x)
                    if (model.Free(x, y, w, h)) placedX = x, placedY = y;
            ASSERT_EQ(Add(inventory, item), placedX >= 0);
            if (placedX >= 0) {
                // The size before emplace_back is the index the new item gets, so the cells have
                // to be filled first.
                model.Fill(placedX, placedY, w, h, static_cast<int>(model.items.size()));
                model.items.emplace_back(placedX, placedY, w, h);
                held.push_back(item);
            }
        } else if (action == 1) {
            // Columns run from -1 to 6 and rows from -1 to 4 on a 6 x 4 grid, so inserts also try
            // positions just outside each edge.
            const int x = static_cast<int>(random() % 8) - 1;
            const int y = static_cast<int>(random() % 6) - 1;
            const bool fits = model.Free(x, y, w, h);
            ASSERT_EQ(static_cast<bool>(Script(scr_inventory_item_insert, inventory, x, y, Item(step, w, h))),
                      fits);
            if (fits) {
                model.Fill(x, y, w, h, static_cast<int>(model.items.size()));
                model.items.emplace_back(x, y, w, h);
                // The item was made inside the call, so its handle is read back from the list. A
                // new item goes to the end, at the index equal to the number held so far.
                held.push_back(Script(scr_inventory_get_item, inventory, static_cast<int>(held.size())));
            }
        } else if (!held.empty()) {
            const int index = static_cast<int>(random() % held.size());
            // The inventory, `held` and the model each drop the same index, which keeps their
            // later entries lined up.
            Script(scr_inventory_item_remove, inventory, held[static_cast<size_t>(index)]);
            held.erase(held.begin() + index);
            model.Remove(index);
        }
        // The whole state is compared after each step and the first difference ends the test, so
        // the step shown in a cell failure is the one that caused it.
        ASSERT_EQ(Script(scr_inventory_item_count, inventory).real(), static_cast<double>(held.size()));
        for (int y = 0; y < model.height; ++y) {
            for (int x = 0; x < model.width; ++x) {
                ASSERT_EQ(Cell(inventory, x, y), model.cells[static_cast<size_t>(y * model.width + x)])
                    << "step " << step << " cell " << x << "," << y;
            }
        }
        // List order, and the position stored in each item, must match the model too, since right
        // cells alone would not show a stale key 4 or 5.
        for (size_t i = 0; i < held.size(); ++i) {
            ASSERT_TRUE(Script(scr_inventory_get_item, inventory, static_cast<int>(i)) == held[i]);
            ASSERT_EQ(Key(held[i], 4).real(), std::get<0>(model.items[i]));
            ASSERT_EQ(Key(held[i], 5).real(), std::get<1>(model.items[i]));
        }
    }
}

} // namespace
} // namespace vornak::game::testing
