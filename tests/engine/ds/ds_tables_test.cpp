/*
 * Checks the tables that turn integer indices into owned containers, and what happens to
 * containers nested through marked items. A marked number in a map or list hands the structure it
 * names to its holder: clearing or destroying the holder destroys that structure too, and so on
 * downwards. The first test has a table of its own and can expect exact indices; the others share
 * the global tables, which outlive a test, so they remove what they made. An index may be given
 * out again after its structure is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/ds/ds_tables.h"
#include "tests/engine/ds/ds_test_support.h"

namespace vornak {
namespace {

// Slots fill from the lowest free index, and the capacity goes from 16 to 32 when the 17th
// structure arrives. An index kept after Destroy can thus name a different structure later.
TEST(DsHandleTable, ReusesTheFirstEmptySlotAndGrowsBySixteen) {
    DsHandleTable<CDS_Stack> table;
    EXPECT_EQ(table.Insert(std::make_unique<CDS_Stack>()), 0);
    EXPECT_EQ(table.Capacity(), 16);
    EXPECT_TRUE(table.Destroy(0));
    // A second Destroy of the same index reports false and changes nothing.
    EXPECT_FALSE(table.Destroy(0));
    EXPECT_EQ(table.Insert(std::make_unique<CDS_Stack>()), 0);
    for (int i = 1; i < 17; ++i) {
        EXPECT_EQ(table.Insert(std::make_unique<CDS_Stack>()), i);
    }
    EXPECT_EQ(table.Capacity(), 32);
    table.Destroy(3);
    table.Destroy(5);
    // 17 were live and two have gone. The next two inserts fill the gaps at 3 and 5, and only the
    // one after them takes the new index 17.
    EXPECT_EQ(table.LiveCount(), 15);
    EXPECT_EQ(table.Insert(std::make_unique<CDS_Stack>()), 3);
    EXPECT_EQ(table.Insert(std::make_unique<CDS_Stack>()), 5);
    EXPECT_EQ(table.Insert(std::make_unique<CDS_Stack>()), 17);
    EXPECT_EQ(table.Get(-1), nullptr);
    // Index 18 lies inside the capacity of 32 but was never given out, so it is null like an index
    // out of range.
    EXPECT_EQ(table.Get(18), nullptr);
    EXPECT_EQ(table.Count(), 18);
}

// An index means something only together with a kind, since each kind has its own table. An
// unknown kind or a negative index answers false instead of failing.
TEST(DsTables, ExistsNamesEachKindByItsNumber) {
    const std::int32_t list = DS_ListTable().Insert(std::make_unique<CDS_List>());
    EXPECT_TRUE(DS_Exists(list, DS_KIND_LIST));
    EXPECT_FALSE(DS_Exists(list, 7));
    EXPECT_FALSE(DS_Exists(-1, DS_KIND_LIST));
    DS_ListTable().Destroy(list);
    EXPECT_FALSE(DS_Exists(list, DS_KIND_LIST));
}

// Structures made in the global tables for one test, and how many are still alive.
struct NestingFixture : ::testing::Test {
    std::int32_t NewMap() { return DS_MapTable().Insert(std::make_unique<CDS_Map>()); }
    std::int32_t NewList() { return DS_ListTable().Insert(std::make_unique<CDS_List>()); }
    // Follows the table's pointer without a check, so the index must still be live. Use MapAlive
    // first when it may not be.
    CDS_Map& Map(std::int32_t index) { return *DS_MapTable().Get(index); }
    CDS_List& List(std::int32_t index) { return *DS_ListTable().Get(index); }
    void Put(std::int32_t map, const char* key, const Value& value) {
        Map(map).Set(Value(key).raw(), value.raw());
    }
    bool MapAlive(std::int32_t index) { return DS_MapTable().Get(index) != nullptr; }
    bool ListAlive(std::int32_t index) { return DS_ListTable().Get(index) != nullptr; }
};

TEST_F(NestingFixture, ClearingDestroysMarkedStructuresButDeleteDoesNot) {
    const std::int32_t outer = NewMap();
    const std::int32_t inner = NewMap();
    const std::int32_t innerList = NewList();
    Put(outer, "m", test::Marked(inner, DS_MARK_MAP));
    Put(outer, "l", test::Marked(innerList, DS_MARK_LIST));
    Put(outer, "plain", Value(inner)); // unmarked: only a number
    // Delete removes the entry but does not follow its mark, so the inner map survives.
    Map(outer).Delete(Value("m").raw());
    EXPECT_TRUE(MapAlive(inner));

    // The mark went away with the deleted entry and has to be stored again. Otherwise Clear would
    // find only the plain number under "plain", and the inner map would live on.
    Put(outer, "m", test::Marked(inner, DS_MARK_MAP));
    Map(outer).Clear();
    EXPECT_FALSE(MapAlive(inner));
    EXPECT_FALSE(ListAlive(innerList));
    EXPECT_TRUE(MapAlive(outer));
    EXPECT_TRUE(Map(outer).Empty());
    // Clear empties the map but leaves it in the table, so its slot still has to be given back.
    DS_MapTable().Destroy(outer);
}

TEST_F(NestingFixture, ListClearFollowsMarksToAnyDepthAndPassesOverDeadIndices) {
    const std::int32_t top = NewList();
    const std::int32_t middle = NewMap();
    const std::int32_t bottom = NewList();
    const std::int32_t dead = NewMap();
    // No map may be created after this point: the table reuses the first empty slot, and the dead
    // index would become live again.
    DS_MapTable().Destroy(dead);
    List(top).Add(test::Marked(middle, DS_MARK_MAP).raw());
    List(top).Add(test::Marked(dead, DS_MARK_MAP).raw());
    List(top).Add(test::Marked(999, DS_MARK_LIST).raw());
    Put(middle, "deeper", test::Marked(bottom, DS_MARK_LIST));
    List(bottom).Add(Value("leaf").raw());
    // Empties the list object without taking it out of the table, which is why List(top) can still
    // be used below. The path runs from top through middle to bottom, and the two marks that name
    // nothing live are skipped.
    List(top).Destroy();
    EXPECT_FALSE(MapAlive(middle));
    EXPECT_FALSE(ListAlive(bottom));
    EXPECT_TRUE(List(top).Empty());
    DS_ListTable().Destroy(top);
}

TEST_F(NestingFixture, DestroyingAListDestroysWhatItsMarkedItemsNameAndReleasesEveryItem) {
    const Value text("held");
    const std::int32_t list = NewList();
    const std::int32_t nested = NewMap();
    Put(nested, "inner", text);
    List(list).Add(text.raw());
    List(list).Add(test::Marked(nested, DS_MARK_MAP).raw());
    List(list).Add(text.raw());
    // Four owners: the local value, the entry in the nested map and two list items. Destroying the
    // list must release the last three, including the one that is reached only through the mark.
    EXPECT_EQ(text.raw()->str->refcount.load(), 4);
    DS_ListTable().Destroy(list);
    EXPECT_FALSE(ListAlive(list));
    EXPECT_FALSE(MapAlive(nested));
    EXPECT_EQ(text.raw()->str->refcount.load(), 1);
}

TEST_F(NestingFixture, CyclesEndAndDestroyEveryStructureOnThemOnce) {
    // A list holding itself, and a map -> list -> map -> (back to the first map) ring.
    const std::int32_t self = NewList();
    List(self).Add(test::Marked(self, DS_MARK_LIST).raw());
    // The list meets its own index while it is being emptied. It must neither start over nor
    // remove itself from the table, so it ends up empty and still live.
    List(self).Destroy();
    EXPECT_TRUE(ListAlive(self));
    EXPECT_TRUE(List(self).Empty());
    DS_ListTable().Destroy(self);

    const std::int32_t a = NewMap();
    const std::int32_t b = NewList();
    const std::int32_t c = NewMap();
    Put(a, "b", test::Marked(b, DS_MARK_LIST));
    List(b).Add(test::Marked(c, DS_MARK_MAP).raw());
    Put(c, "a", test::Marked(a, DS_MARK_MAP));
    Put(c, "c", test::Marked(c, DS_MARK_MAP));
    // The walk goes from a to b to c and then meets a again, and c within itself. A structure
    // already being destroyed has to be passed over, or the walk would not end and a container
    // would be destroyed twice.
    DS_MapTable().Destroy(a);
    EXPECT_FALSE(MapAlive(a));
    EXPECT_FALSE(ListAlive(b));
    EXPECT_FALSE(MapAlive(c));
}

TEST_F(NestingFixture, FreeAllReleasesEveryKind) {
    const std::int32_t map = NewMap();
    Put(map, "s", Value("text"));
    const std::int32_t grid = DS_GridTable().Insert(std::make_unique<CDS_Grid>(2, 2));
    const std::int32_t queue = DS_QueueTable().Insert(std::make_unique<CDS_Queue>());
    // Works on the global tables, so it also removes anything left there by other tests. Indices
    // obtained before this call are no longer valid.
    DS_FreeAll();
    EXPECT_EQ(DS_MapTable().LiveCount(), 0);
    EXPECT_EQ(DS_ListTable().LiveCount(), 0);
    EXPECT_EQ(DS_StackTable().LiveCount(), 0);
    EXPECT_EQ(DS_QueueTable().LiveCount(), 0);
    EXPECT_EQ(DS_GridTable().LiveCount(), 0);
    EXPECT_EQ(DS_PriorityTable().LiveCount(), 0);
    EXPECT_FALSE(DS_Exists(map, DS_KIND_MAP));
    EXPECT_FALSE(DS_Exists(grid, DS_KIND_GRID));
    EXPECT_FALSE(DS_Exists(queue, DS_KIND_QUEUE));
}

} // namespace
} // namespace vornak
