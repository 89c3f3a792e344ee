/*
 * Calls data-structure built-ins with handles that were freed, never created, negative or taken
 * from another kind, and checks the reported message and the value left in the result. Most of
 * this is driven by the table in Cases, whose rows ExpectRefused runs one by one. Handles are
 * plain slot numbers counted separately for each kind, so the same number can be live in one table
 * and empty in another. TakeError clears the message it returns, which keeps one check from seeing
 * the error of the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ds/ds_builtin_support.h"
#include "tests/engine/ds/ds_builtin_fixture.h"

namespace vornak {
namespace {

// What a built-in leaves in its result after a bad handle.
enum class Left { Undefined, Zero, MinusOne };

// One row of the table: the built-in is called with a bad handle followed by `rest`, and `left` is
// what its result must then be.
struct BadHandleCase {
    const char* kind; // ds_<kind>_create and ds_<kind>_destroy
    const char* builtin;
    // CallWith handles 0, 1, 2, 3 or 5 of these; four would fall into its five-argument branch and
    // read past the end.
    std::vector<Value> rest; // the arguments after the handle
    Left left;
};

std::vector<BadHandleCase> Cases() {
    return {
        {"list", "ds_list_size", {}, Left::Zero},
        {"list", "ds_list_empty", {}, Left::Undefined},
        {"list", "ds_list_add", {Value(1)}, Left::Undefined},
        {"list", "ds_list_set", {Value(0), Value(1)}, Left::Undefined},
        {"list", "ds_list_find_value", {Value(0)}, Left::Undefined},
        {"list", "ds_list_mark_as_list", {Value(0)}, Left::MinusOne},
        {"list", "ds_list_mark_as_map", {Value(0)}, Left::MinusOne},
        {"list", "ds_list_write", {}, Left::Undefined},
        {"stack", "ds_stack_push", {Value(1)}, Left::Undefined},
        {"stack", "ds_stack_pop", {}, Left::Undefined},
        {"stack", "ds_stack_size", {}, Left::Undefined},
        {"stack", "ds_stack_destroy", {}, Left::Undefined},
        {"queue", "ds_queue_enqueue", {Value(1)}, Left::Undefined},
        {"queue", "ds_queue_dequeue", {}, Left::Undefined},
        {"queue", "ds_queue_destroy", {}, Left::Undefined},
        {"priority", "ds_priority_add", {Value(1), Value(2)}, Left::Undefined},
        {"priority", "ds_priority_delete_min", {}, Left::Undefined},
        {"priority", "ds_priority_destroy", {}, Left::Undefined},
        {"map", "ds_map_add", {Value("k"), Value(1)}, Left::Zero},
        {"map", "ds_map_replace", {Value("k"), Value(1)}, Left::Zero},
        {"map", "ds_map_add_list", {Value("k"), Value(0)}, Left::Zero},
        {"map", "ds_map_find_value", {Value("k")}, Left::Undefined},
        {"map", "ds_map_size", {}, Left::Undefined},
        {"grid", "ds_grid_width", {}, Left::Zero},
        {"grid", "ds_grid_height", {}, Left::Zero},
        {"grid", "ds_grid_get", {Value(0), Value(0)}, Left::Undefined},
        {"grid", "ds_grid_set", {Value(0), Value(0), Value(1)}, Left::Undefined},
        {"grid", "ds_grid_set_post", {Value(0), Value(0), Value(1)}, Left::Undefined},
        {"grid", "ds_grid_set_region", {Value(0), Value(0), Value(1), Value(1), Value(1)}, Left::Undefined},
        {"grid", "ds_grid_get_disk_sum", {Value(0), Value(0), Value(1)}, Left::Undefined},
        {"grid", "ds_grid_destroy", {}, Left::Undefined},
    };
}

// Another kind than `kind`, whose create fills the same slot number in its own table.
const char* OtherKind(const std::string& kind) {
    // Lists are paired with maps and the other kinds with lists, so the answer always differs from
    // `kind`.
    return kind == "list" ? "map" : "list";
}

std::string Named(const char* prefix, const std::string& kind, const char* suffix) {
    return std::string(prefix) + kind + suffix;
}

// A new structure of `kind` (grids of 1 x 1).
int CreateOf(const std::string& kind) {
    const std::string create = Named("ds_", kind, "_create");
    // A grid cannot be created without a width and a height, so it gets its own call.
    return kind == "grid" ? test::DsBuiltinTest::Create(create.c_str(), {Value(1), Value(1)})
                          : test::DsBuiltinTest::Create(create.c_str());
}

Value CallWith(const char* builtin, double handle, const std::vector<Value>& rest) {
    // Call takes an initializer_list, whose length is fixed where it is written, so a vector sized
    // at run time needs one branch per length.
    switch (rest.size()) {
    case 0:
        return test::DsBuiltinTest::Call(builtin, {Value(handle)});
    case 1:
        return test::DsBuiltinTest::Call(builtin, {Value(handle), rest[0]});
    case 2:
        return test::DsBuiltinTest::Call(builtin, {Value(handle), rest[0], rest[1]});
    case 3:
        return test::DsBuiltinTest::Call(builtin, {Value(handle), rest[0], rest[1], rest[2]});
    default:
        return test::DsBuiltinTest::Call(builtin,
                                         {Value(handle), rest[0], rest[1], rest[2], rest[3], rest[4]});
    }
}

class DsBadHandles : public test::DsBuiltinTest {
  protected:
    // The built-in with `handle`: the bad-handle message, and its stated result.
    void ExpectRefused(const BadHandleCase& c, double handle, const char* state) {
        const Value result = CallWith(c.builtin, handle, c.rest);
        // Taking the error also clears it, so the next call on a bad handle has to report afresh.
        EXPECT_EQ(TakeError(), kDsBadIndexMessage) << c.builtin << " with a " << state << " handle";
        switch (c.left) {
        case Left::Undefined:
            EXPECT_EQ(result.kind(), KIND_UNDEFINED) << c.builtin << " " << state;
            break;
        case Left::Zero:
            EXPECT_EQ(result.kind(), KIND_NUMBER) << c.builtin << " " << state;
            // Zero must be a real number 0, so the kind is checked as well; undefined would not
            // do.
            EXPECT_EQ(result.real(), 0.0) << c.builtin << " " << state;
            break;
        case Left::MinusOne:
            EXPECT_EQ(result.real(), -1.0) << c.builtin << " " << state;
            break;
        }
    }
};

TEST_F(DsBadHandles, FreedNeverCreatedAndWrongKindAreRefusedWithTheirResults) {
    for (const BadHandleCase& c : Cases()) {
        const int freed = CreateOf(c.kind);
        Call(Named("ds_", c.kind, "_destroy").c_str(), {Value(freed)});
        // Creating and destroying must have been silent, or the first refusal below could be
        // credited with an older error.
        ASSERT_EQ(TakeError(), "");
        ExpectRefused(c, freed, "freed");
        // 100000 lies beyond the end of the table, unlike the freed handle, whose slot exists but
        // is empty.
        ExpectRefused(c, 100000, "never created");
        ExpectRefused(c, -1, "negative");

        const int other = CreateOf(OtherKind(c.kind));
        // The wrong-kind check means something only if the number is live in the other table and
        // empty in this one. With freed slot 0, for example, the other kind must also get slot 0.
        ASSERT_EQ(other, freed) << "the other kind takes the same slot number";
        ExpectRefused(c, other, "wrong kind");
        // Without this the other kind's slot would stay taken, its next structure would get a
        // higher number, and the assertion above would fail in a later row.
        Call(Named("ds_", OtherKind(c.kind), "_destroy").c_str(), {Value(other)});
    }
}

TEST_F(DsBadHandles, CopiesCheckTheDestinationThenTheSource) {
    for (const char* kind : {"list", "stack", "queue", "priority", "map", "grid"}) {
        const int live = CreateOf(kind);
        const std::string copy = Named("ds_", kind, "_copy");
        // The destination comes first and the source second. Each call has one live handle and one
        // missing, so the error can come only from the missing one.
        Call(copy.c_str(), {Value(live), Value(100000)});
        EXPECT_EQ(TakeError(), kDsBadIndexMessage) << copy << " from a missing source";
        Call(copy.c_str(), {Value(100000), Value(live)});
        EXPECT_EQ(TakeError(), kDsBadIndexMessage) << copy << " into a missing destination";
    }
    const int grid = Create("ds_grid_create", {Value(2), Value(2)});
    // The first handle is the live destination and the second the missing source; the rest are
    // cell coordinates.
    Call("ds_grid_set_grid_region",
         {Value(grid), Value(100000), Value(0), Value(0), Value(1), Value(1), Value(0), Value(0)});
    EXPECT_EQ(TakeError(), kDsBadIndexMessage) << "a grid region from a missing grid";
}

TEST_F(DsBadHandles, ListAndMapDestroyPassOverAnEmptySlotOthersReportIt) {
    for (const char* kind : {"list", "map"}) {
        const int index = CreateOf(kind);
        Call(Named("ds_", kind, "_destroy").c_str(), {Value(index)});
        // The second destroy finds an empty slot inside the table, which lists and maps pass over
        // without a message.
        Call(Named("ds_", kind, "_destroy").c_str(), {Value(index)});
        EXPECT_EQ(TakeError(), "") << kind;
        Call(Named("ds_", kind, "_destroy").c_str(), {Value(100000)});
        EXPECT_EQ(TakeError(), kDsBadIndexMessage) << kind << " outside the table";
    }
    for (const char* kind : {"stack", "queue", "priority"}) {
        const int index = CreateOf(kind);
        Call(Named("ds_", kind, "_destroy").c_str(), {Value(index)});
        // Checking after the first destroy ties the error below to the second one. Grids behave
        // the same way, as their ds_grid_destroy row in Cases shows.
        EXPECT_EQ(TakeError(), "");
        Call(Named("ds_", kind, "_destroy").c_str(), {Value(index)});
        EXPECT_EQ(TakeError(), kDsBadIndexMessage) << kind;
    }
}

TEST_F(DsBadHandles, CreateReusesTheFirstEmptySlot) {
    const int first = Create("ds_queue_create");
    const int second = Create("ds_queue_create");
    Call("ds_queue_destroy", {Value(first)});
    // The hole is filled before the table grows. If the first two queues got 0 and 1, this one
    // gets 0 again and the next gets 2.
    EXPECT_EQ(Create("ds_queue_create"), first);
    EXPECT_EQ(Create("ds_queue_create"), second + 1);
}

TEST_F(DsBadHandles, ExistsAnswersWithoutErrors) {
    const int list = Create("ds_list_create");
    // The second argument selects the kind: 2 asks for a list and 1 for a map, so the same number
    // exists as one and not as the other.
    EXPECT_EQ(Call("ds_exists", {Value(list), Value(2)}).real(), 1.0);
    EXPECT_EQ(Call("ds_exists", {Value(list), Value(1)}).real(), 0.0) << "no map there";
    EXPECT_EQ(Call("ds_exists", {Value(list), Value(7)}).real(), 0.0) << "no such kind";
    EXPECT_EQ(Call("ds_exists", {Value(-1), Value(2)}).real(), 0.0);
    // One check at the end covers the four calls above, as an error from the last of them to
    // report one would still be held.
    EXPECT_EQ(TakeError(), "");
}

} // namespace
} // namespace vornak
