/*
 * Runs the ds_map functions by name through the fixture's Call, as game code would reach them, and
 * then through two C++ routes: DS_MapAdd and the DsMap_ functions. Create answers an index into
 * the shared map or list table, and that index is passed to later calls. Where a built-in's answer
 * hides how a value is stored, a test takes the entry from DS_MapTable and checks its kind and
 * mark. Reported errors are collected with TakeError, which also clears them, so an empty text
 * proves that the calls since the last take reported nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/report/runtime_error.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map_builtins.h"
#include "engine/ds/ds_tables.h"
#include "tests/engine/ds/ds_builtin_fixture.h"

namespace vornak {
namespace {

using DsMapBuiltins = test::DsBuiltinTest;

TEST_F(DsMapBuiltins, AddKeepsAPresentKeyAndReplaceAddsAnAbsentOne) {
    const int map = Create("ds_map_create");
    EXPECT_EQ(Call("ds_map_add", {Value(map), Value("k"), Value(1)}).real(), 1.0);
    // A present key answers 0 and keeps its value, so the lookup that follows still finds 1 and
    // not 2.
    EXPECT_EQ(Call("ds_map_add", {Value(map), Value("k"), Value(2)}).real(), 0.0);
    EXPECT_EQ(Call("ds_map_find_value", {Value(map), Value("k")}).real(), 1.0);
    // The 0 says only that no old value was replaced; the entry is added all the same.
    EXPECT_EQ(Call("ds_map_replace", {Value(map), Value("new"), Value(3)}).real(), 0.0);
    EXPECT_EQ(Call("ds_map_find_value", {Value(map), Value("new")}).real(), 3.0);
    EXPECT_EQ(Call("ds_map_replace", {Value(map), Value("k"), Value(4)}).real(), 1.0);
    EXPECT_EQ(Call("ds_map_find_value", {Value(map), Value("k")}).real(), 4.0);
    EXPECT_EQ(Call("ds_map_find_value", {Value(map), Value("none")}).kind(), KIND_UNDEFINED);
}

TEST_F(DsMapBuiltins, SetPostAnswersTheOldValueOrTheNewOneWhenAbsent) {
    const int map = Create("ds_map_create");
    Call("ds_map_set", {Value(map), Value("k"), Value(1)});
    EXPECT_EQ(Call("ds_map_set_post", {Value(map), Value("k"), Value(5)}).real(), 1.0);
    EXPECT_EQ(Call("ds_map_set_post", {Value(map), Value("absent"), Value(5)}).real(), 5.0);
    // Unlike ds_map_set_post, which has just answered the old 1, this answers the value being
    // stored.
    EXPECT_EQ(Call("ds_map_set_pre", {Value(map), Value("k"), Value(6)}).real(), 6.0);
    EXPECT_EQ(Call("ds_map_find_value", {Value(map), Value("k")}).real(), 6.0);
    // The second entry is "absent", which ds_map_set_post stored as well as answered.
    EXPECT_EQ(Call("ds_map_size", {Value(map)}).real(), 2.0);
}

TEST_F(DsMapBuiltins, AddListTakesOnlyAPlainNumberReplaceListAnyInteger) {
    const int map = Create("ds_map_create");
    const int list = Create("ds_list_create");
    // The index names a real list, but it is an int32 record, and ds_map_add_list refuses that
    // kind. The refusal leaves no entry behind.
    EXPECT_EQ(Call("ds_map_add_list", {Value(map), Value("a"), Value::Int32(list)}).real(), 0.0);
    EXPECT_EQ(TakeError(), "Invalid list index for value");
    EXPECT_EQ(Call("ds_map_exists", {Value(map), Value("a")}).real(), 0.0);
    EXPECT_EQ(Call("ds_map_add_list", {Value(map), Value("a"), Value(list + 50)}).real(), 0.0);
    EXPECT_EQ(TakeError(), "Invalid list index for value") << "no such list";

    // The 0 means that "a" was not there yet, not that the call failed: no error follows and the
    // entry exists.
    EXPECT_EQ(Call("ds_map_replace_list", {Value(map), Value("a"), Value::Int32(list)}).real(), 0.0);
    EXPECT_EQ(TakeError(), "");
    const DsMapEntry* entry = DS_MapTable().Get(map)->FindEntry(Value("a").raw());
    ASSERT_NE(entry, nullptr);
    // The mark is a bit joined to the value's own kind, so the int32 kind survives beneath it. A
    // plain number's kind adds no bits, which is why the entry "b" below compares equal to the
    // mark alone.
    EXPECT_EQ(entry->value.kind, KIND_INT32 | DS_MARK_LIST);
    EXPECT_EQ(Call("ds_map_add_list", {Value(map), Value("b"), Value(list)}).real(), 1.0);
    EXPECT_EQ(DS_MapTable().Get(map)->FindEntry(Value("b").raw())->value.kind, DS_MARK_LIST);
}

TEST_F(DsMapBuiltins, AMapMayBeAddedToItselfButNotReplacedIntoItself) {
    const int map = Create("ds_map_create");
    EXPECT_EQ(Call("ds_map_add_map", {Value(map), Value("self"), Value(map)}).real(), 1.0);
    const Value found = Call("ds_map_find_value", {Value(map), Value("self")});
    EXPECT_EQ(found.raw()->kind, KIND_NUMBER) << "marks are cleared for game code";
    EXPECT_EQ(found.real(), map);
    EXPECT_EQ(Call("ds_map_replace_map", {Value(map), Value("self"), Value(map)}).real(), 0.0);
    EXPECT_EQ(TakeError(), "Unable to use same map for replace");
    EXPECT_EQ(Call("ds_map_add_map", {Value(map), Value("x"), Value(map + 7)}).real(), 0.0);
    EXPECT_EQ(TakeError(), "Invalid map index for value");
    // The map's only entry names the map itself, so destroying nested structures leads back to the
    // one being destroyed; this call must still end.
    Call("ds_map_destroy", {Value(map)});
    EXPECT_EQ(Call("ds_exists", {Value(map), Value(1)}).real(), 0.0) << "a map nested in itself goes once";
}

TEST_F(DsMapBuiltins, KeysWalkInIterationOrder) {
    const int map = Create("ds_map_create");
    Call("ds_map_add", {Value(map), Value(1), Value("one")});
    Call("ds_map_add", {Value(map), Value(2), Value("two")});
    const Value first = Call("ds_map_find_first", {Value(map)});
    const Value last = Call("ds_map_find_last", {Value(map)});
    // The order of the two keys is not assumed: whichever comes first, its next must be the last,
    // and the last has no next.
    EXPECT_NE(first.real(), last.real());
    EXPECT_EQ(Call("ds_map_find_next", {Value(map), first}).real(), last.real());
    EXPECT_EQ(Call("ds_map_find_previous", {Value(map), last}).real(), first.real());
    EXPECT_EQ(Call("ds_map_find_next", {Value(map), last}).kind(), KIND_UNDEFINED);
    Call("ds_map_delete", {Value(map), Value(1)});
    Call("ds_map_delete", {Value(map), Value(2)});
    EXPECT_EQ(Call("ds_map_empty", {Value(map)}).real(), 1.0);
    EXPECT_EQ(Call("ds_map_find_first", {Value(map)}).kind(), KIND_UNDEFINED);
}

TEST_F(DsMapBuiltins, TextFormRoundTrips) {
    const int from = Create("ds_map_create");
    const int to = Create("ds_map_create", {Value(16)});
    Call("ds_map_add", {Value(from), Value("name"), Value("vornak")});
    Call("ds_map_read", {Value(to), Call("ds_map_write", {Value(from)})});
    EXPECT_EQ(Call("ds_map_find_value", {Value(to), Value("name")}).text(), "vornak");
    // Reading the text fills the map but leaves the bucket count it was created with.
    EXPECT_EQ(DS_MapTable().Get(to)->BucketCount(), 16);
}

TEST_F(DsMapBuiltins, CompiledCodeAddReportsABadIndexAsFatal) {
    const int map = Create("ds_map_create");
    EXPECT_TRUE(DS_MapAdd(map, Value("k").raw(), Value(1).raw()));
    // A key already present is an ordinary false with no error, unlike the unknown index below,
    // which also answers false.
    EXPECT_FALSE(DS_MapAdd(map, Value("k").raw(), Value(2).raw()));
    {
        // Inside this scope a fatal report sets the error flag and the call returns. The flag is
        // cleared by hand so that it does not carry over into the next check; outside the scope
        // the same call ends the process, which the fixture turns into an exception.
        SoftErrorScope soft;
        EXPECT_FALSE(DS_MapAdd(77, Value("k").raw(), Value(1).raw()));
        EXPECT_TRUE(Code_ErrorFlag());
        Code_ClearErrorFlag();
    }
    EXPECT_THROW(DS_MapAdd(77, Value("k").raw(), Value(1).raw()), test::ProcessExited);
    EXPECT_EQ(TakeError(), "Data structure with index 77, does not exist");
}

TEST_F(DsMapBuiltins, EngineEntriesGoThroughTheBuiltinPath) {
    const int map = static_cast<int>(DsMap_Create());
    const int list = Create("ds_list_create");
    DsMap_AddReal(map, "real", 1.5);
    DsMap_AddInt(map, "int", 3);
    DsMap_AddInt64(map, "int64", 1LL << 40);
    DsMap_AddString(map, "text", "hi");
    // The key is taken, so this text is dropped and "hi" stays.
    DsMap_AddString(map, "text", "kept");
    DsMap_AddList(map, "list", list);
    // The pointer is used again after DsMap_ClearIndex, which empties the map but leaves it in the
    // table.
    const CDS_Map* stored = DS_MapTable().Get(map);
    // An int passed from C++ is stored as a plain number, whereas an int64 keeps its own kind.
    EXPECT_EQ(stored->FindEntry(Value("int").raw())->value.kind, KIND_NUMBER);
    EXPECT_EQ(stored->FindEntry(Value("int64").raw())->value.kind, KIND_INT64);
    EXPECT_EQ(Call("ds_map_find_value", {Value(map), Value("text")}).text(), "hi");
    EXPECT_EQ(stored->FindEntry(Value("list").raw())->value.kind, DS_MARK_LIST);
    DsMap_ClearIndex(map);
    EXPECT_EQ(stored->Size(), 0);
    EXPECT_EQ(Call("ds_exists", {Value(list), Value(2)}).real(), 0.0) << "the clear destroys the nested list";
    // Here an unknown index is reported and the call returns, where DS_MapAdd would end the
    // process.
    DsMap_AddReal(100000, "k", 1);
    EXPECT_EQ(TakeError(), "Data structure with index does not exist.");
}

} // namespace
} // namespace vornak
