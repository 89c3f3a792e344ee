/*
 * Checks the hexadecimal text that containers are saved as, in both directions. WriteText puts out
 * a header for the kind of container, its counts or positions, and then one record per value;
 * ReadText takes such a text, replaces the container's contents and returns whether it succeeded.
 * Older forms are accepted too, chosen by the header, by a flag from the caller or by the colon
 * layout of map texts. A refused text must leave the target exactly as it was. Comparing written
 * texts is the main way the tests compare two containers.
 */
#include <gtest/gtest.h>

#include "engine/ds/ds_tables.h"
#include "engine/ds/ds_text.h"
#include "tests/engine/ds/ds_test_support.h"

namespace vornak {
namespace {

using TextItems = std::vector<std::string>;

// The 24 digits that one fresh grid cell takes: 8 for the kind and 16 for the number.
const std::string kZeroNumber = "00000000" + std::string(16, '0');

// Builds an array value with the items in one row, at positions 0, 1, 2 and so on. Results can be
// passed in as items again, which is how the nested arrays below are made.
Value ArrayOf(std::initializer_list<Value> items) {
    Value array;
    array.raw()->kind = KIND_ARRAY;
    array.raw()->arr = SharedArray_Create(array.raw());
    std::int32_t i = 0;
    for (const Value& item : items) {
        Array_SetValue(array.raw(), item.raw(), i++);
    }
    return array;
}

// The expected texts are spelled out in full because reading back alone would not notice a change
// made to writer and reader together. Such a change would make texts saved earlier unreadable.
TEST(DsTextWrite, EachKindWritesItsRecordByteForByte) {
    CDS_List emptyList;
    // An empty list still has its header and a count, 16 digits in all.
    EXPECT_EQ(test::TextOf(emptyList), "2E01000000000000");

    CDS_List list;
    list.Add(Value(1).raw());
    list.Add(Value("a").raw());
    EXPECT_EQ(test::TextOf(list), "2E0100000200000000000000000000000000F03F010000000100000061");

    CDS_Map map;
    map.Add(Value("k").raw(), Value(2).raw());
    EXPECT_EQ(test::TextOf(map), "920100000100000001000000010000006B000000000000000000000040");

    CDS_Queue queue;
    // The queue has two positions and a capacity after its header, so even an empty one takes 32
    // digits.
    EXPECT_EQ(test::TextOf(queue), "CA000000000000000000000000000000");

    CDS_Stack stack;
    // A default value is undefined and has no payload: its record is the 8 digits of the kind and
    // nothing more.
    stack.Push(Value().raw());
    EXPECT_EQ(test::TextOf(stack), "660000000100000005000000");

    CDS_Priority priority;
    // Add takes the value first, but the text has the priority ahead of the value.
    priority.Add(Value("x").raw(), Value(3).raw());
    EXPECT_EQ(test::TextOf(priority), "F601000001000000000000000000000000000840010000000100000078");

    // Fresh cells are written as the number zero, one record for each of the 2 x 1 cells, after
    // the width and the height.
    CDS_Grid grid(2, 1);
    EXPECT_EQ(test::TextOf(grid), "5A0200000200000001000000" + kZeroNumber + kZeroNumber);

    CDS_List withArray;
    withArray.Add(ArrayOf({Value(1), Value::Int32(3)}).raw());
    EXPECT_EQ(test::TextOf(withArray),
              "2E0100000100000002000000010000000200000000000000000000000000F03F0700000003000000");
}

// The marks are dropped on writing, so both marked items look like ordinary numbers in the text. A
// list read back from it no longer owns the structures those numbers name, and destroying it
// leaves them alone.
TEST(DsTextWrite, NestingMarksAreNotWrittenAndOtherKindsHaveTheirPayloads) {
    CDS_List list;
    list.Add(test::Marked(3, DS_MARK_MAP).raw());
    list.Add(test::Marked(1, DS_MARK_LIST).raw());
    list.Add(Value::Int64(-2).raw());
    list.Add(Value::Bool(true).raw());
    list.Add(Value::Of(KIND_NULL).raw());
    EXPECT_EQ(test::TextOf(list), "2E01000005000000"
                                  "000000000000000000000840"
                                  "00000000000000000000F03F"
                                  "0A000000FEFFFFFFFFFFFFFF"
                                  "0D000000000000000000F03F"
                                  "0C000000");
}

// A queue saves its storage as it stands, not just the waiting values. Here nothing is waiting,
// yet all 16 slots are written, the dequeued one included.
TEST(DsTextWrite, QueueWritesEveryStorageSlot) {
    CDS_Queue queue;
    queue.Enqueue(Value(1).raw());
    queue.Dequeue();
    const std::string text = test::TextOf(queue);
    EXPECT_EQ(text.substr(0, 32), "CA000000010000000100000010000000");
    // 32 digits of header, positions and capacity, then 16 slots of 24 digits each, 416 in total.
    EXPECT_EQ(text.size(), 32u + 16 * 24);
}

TEST(DsTextRead, EveryKindReadsBackWhatItWrote) {
    CDS_List list;
    list.Add(Value("text").raw());
    // An array within an array, with an integer that needs more than 32 bits, so both nesting and
    // the wide integer payload have to survive.
    list.Add(ArrayOf({Value("a"), ArrayOf({Value::Int64(1LL << 40)})}).raw());
    list.Add(Value::Bool(false).raw());
    CDS_List listBack;
    ASSERT_TRUE(listBack.ReadText(test::TextOf(list).c_str(), false));
    EXPECT_EQ(test::TextOf(listBack), test::TextOf(list));

    CDS_Map map;
    for (const char* key : {"one", "two", "three"}) {
        map.Add(Value(key).raw(), Value(key).raw());
    }
    map.Add(Value(4).raw(), Value::Int32(4).raw());
    CDS_Map mapBack;
    ASSERT_TRUE(mapBack.ReadText(test::TextOf(map).c_str(), false));
    // Equal texts mean more than equal entries: the rebuilt map also writes them in the same
    // order.
    EXPECT_EQ(test::TextOf(mapBack), test::TextOf(map));

    CDS_Queue queue;
    for (int i = 0; i < 3; ++i) {
        queue.Enqueue(Value(i).raw());
    }
    // Leaves the head at 1, so the reader has to restore the positions too. A queue rebuilt from
    // its first slot would show 0 at its head.
    queue.Dequeue();
    CDS_Queue queueBack;
    ASSERT_TRUE(queueBack.ReadText(test::TextOf(queue).c_str(), false));
    EXPECT_EQ(test::Show(queueBack.Head()), "1");
    EXPECT_EQ(test::TextOf(queueBack), test::TextOf(queue));

    CDS_Stack stack;
    stack.Push(Value("bottom").raw());
    stack.Push(Value(2).raw());
    CDS_Stack stackBack;
    ASSERT_TRUE(stackBack.ReadText(test::TextOf(stack).c_str(), false));
    EXPECT_EQ(test::Show(stackBack.Top()), "2");

    CDS_Priority priority;
    priority.Add(Value("low").raw(), Value(1).raw());
    priority.Add(Value("high").raw(), Value(9).raw());
    CDS_Priority priorityBack;
    ASSERT_TRUE(priorityBack.ReadText(test::TextOf(priority).c_str(), false));
    EXPECT_EQ(test::Show(priorityBack.FindMax()), "\"high\"");

    CDS_Grid grid(3, 2);
    grid.SetCell(2, 1, Value("corner").raw());
    // Starts with other sides on purpose, as the text decides the size and reading must resize the
    // grid to 3 x 2.
    CDS_Grid gridBack(1, 1);
    ASSERT_TRUE(gridBack.ReadText(test::TextOf(grid).c_str(), false));
    EXPECT_EQ(gridBack.Width(), 3);
    EXPECT_EQ(gridBack.Height(), 2);
    EXPECT_EQ(test::Show(gridBack.Cell(2, 1)), "\"corner\"");
}

// One array is nested to twice the limit and another contains itself. Both must give a finite
// text, and the cut has to fall where the reader still accepts the result.
TEST(DsTextWrite, DeepAndSelfHoldingArraysEndAtTheDepthLimitAndReadBack) {
    Value deep(1);
    for (int i = 0; i < 2 * kDsMaxArrayDepth; ++i) {
        deep = ArrayOf({deep});
    }
    Value cycle = ArrayOf({Value(0)});
    Array_SetValue(cycle.raw(), cycle.raw(), 0);
    CDS_List list;
    list.Add(deep.raw());
    list.Add(cycle.raw());
    // Has to run while the array still holds itself; without the depth limit this write would not
    // end.
    const std::string text = test::TextOf(list);
    Array_SetValue(cycle.raw(), Value(0).raw(), 0); // breaks the cycle again

    CDS_List back;
    std::string error;
    ASSERT_TRUE(back.ReadText(text.c_str(), false, &error)) << error;
    EXPECT_EQ(test::TextOf(back), text);
    // The limit keeps kDsMaxArrayDepth + 1 levels of the deep array; the innermost is empty.
    const RValue* level = back.GetItem(0);
    int depth = 0;
    // Follows the first item of each array downwards. Every item on this path is an array, so arr
    // can be read without looking at the kind, and the walk stops at the innermost one because it
    // has no rows. Going through kDsMaxArrayDepth + 1 arrays takes kDsMaxArrayDepth steps.
    while (level->arr != nullptr && level->arr->rowCount > 0) {
        level = &level->arr->rows[0].items[0];
        ++depth;
    }
    EXPECT_EQ(depth, kDsMaxArrayDepth);
    EXPECT_EQ(RValue_Kind(level), KIND_ARRAY);
}

TEST(DsTextRead, LowerCaseHexAndTrailingCharactersAreAccepted) {
    CDS_List list;
    ASSERT_TRUE(list.ReadText("2e0100000200000000000000000000000000f03f010000000100000061", false));
    EXPECT_EQ(test::ShowItems(list), (TextItems{"1", "\"a\""}));
    // The reader stops once it has the counted number of values, here one, and ignores what
    // follows, even another hex digit. The two items from the first read are gone, as a successful
    // read replaces the contents.
    ASSERT_TRUE(list.ReadText("2E01000001000000050000000 and then some", false));
    EXPECT_EQ(test::ShowItems(list), (TextItems{"undefined"}));
}

TEST(DsTextRead, FormsFollowTheHeaderAndTheLegacyFlag) {
    // First version: only numbers, texts and arrays carry a payload.
    CDS_List list;
    // In this form the 32-bit integer has only its kind in the text. It comes back as 0, and the
    // next record starts directly after it; expecting a payload there would throw every later
    // value out of step.
    ASSERT_TRUE(list.ReadText("2D01000002000000"
                              "07000000"
                              "00000000"
                              "0000000000000840",
                              false));
    EXPECT_EQ(test::ShowItems(list), (TextItems{"i32:0", "3"}));

    // Legacy: a number and a text follow every kind, and only the text is kept.
    ASSERT_TRUE(list.ReadText("2E01000001000000000000000000000000000840"
                              "0100000061",
                              true));
    EXPECT_EQ(test::ShowItems(list), (TextItems{"\"a\""}));
    // With the legacy flag the kind does not decide what follows it, so a kind that the current
    // form would refuse is simply read past and the text "b" is kept.
    ASSERT_TRUE(list.ReadText("2E01000001000000"
                              "2A000080"
                              "0000000000000840"
                              "0100000062",
                              true));
    EXPECT_EQ(test::ShowItems(list), (TextItems{"\"b\""}));

    // Unwritable kinds come back undefined and the record reads on.
    ASSERT_TRUE(list.ReadText("2E0100000200000006000000000000000000000000000840", false));
    EXPECT_EQ(test::ShowItems(list), (TextItems{"undefined", "3"}));
}

TEST(DsTextRead, MapsReadCurrentValuesUnderBothHeadersAndKeepTheFirstOfEqualKeys) {
    CDS_Map map;
    // The header differs from the one the writer puts out, yet the integer keys here have their
    // payload. Maps thus differ from lists, whose older header means integers without one.
    ASSERT_TRUE(map.ReadText(
        "910100000200000007000000050000000500000007000000050000000D000000000000000000F03F", false));
    // Two entries are counted but both have the key 5. The later one, with value true, is dropped,
    // so the map has a single entry and its value is undefined.
    EXPECT_EQ(map.Size(), 1);
    EXPECT_EQ(test::Show(&map.FindEntry(Value(5).raw())->value), "undefined");
}

TEST(DsTextRead, LegacyMapTextWithColons) {
    CDS_Map map;
    // This layout has no header: a leading digit tells how to read the key and the value, and
    // colons separate the three. Its numbers have their bytes in the opposite order, so the 2
    // written here as 4000000000000000 is 0000000000000040 in the current form.
    ASSERT_TRUE(map.ReadText("0:3FF0000000000000:4000000000000000", false));
    ASSERT_EQ(map.Size(), 1);
    EXPECT_EQ(test::Show(&map.FindEntry(Value(1).raw())->value), "2");

    // A comma separates entries. Both have the key "k" and both are kept in order, unlike in the
    // form with a header, where only the first of equal keys stays.
    ASSERT_TRUE(map.ReadText("3:6B:76,3:6B:77", false));
    ASSERT_EQ(map.Size(), 2);
    EXPECT_EQ(test::Show(&map.FindFirst()->key), "\"k\"");
    EXPECT_EQ(test::Show(&map.FindFirst()->value), "\"v\"");
    EXPECT_EQ(test::Show(&map.FindLast()->value), "\"w\"");
}

// A target filled with something worth keeping, and a text it must refuse.
struct MalformedCase {
    // Shown when an expectation fails, to tell which of the texts was at fault.
    const char* what;
    std::string text;
};

// Tries each text on the same target and compares the target's own text after each attempt. This
// demands that a reader finish checking before it replaces anything. The target should hold
// something beforehand, since a reader that emptied it on failure would go unnoticed with an empty
// one.
template <typename Container>
void ExpectRejectedAndUnchanged(Container& target, const std::vector<MalformedCase>& cases) {
    const std::string before = test::TextOf(target);
    for (const MalformedCase& c : cases) {
        // Fresh for each case, so a message from an earlier text cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(target.ReadText(c.text.c_str(), false, &error)) << c.what;
        EXPECT_THAT(error, ::testing::HasSubstr("Data structure text rejected")) << c.what << ": " << error;
        EXPECT_EQ(test::TextOf(target), before) << c.what;
    }
}

TEST(DsTextRead, MalformedListTextsLeaveTheListAsItWas) {
    CDS_List list;
    list.Add(Value("keep").raw());
    list.Add(Value(7).raw());
    // Builds a list with one array inside another, each with one row of one item. The
    // kDsMaxArrayDepth + 2 levels are one more than the writer ever produces.
    std::string deep = "2E01000001000000";
    for (int i = 0; i < kDsMaxArrayDepth + 2; ++i) {
        deep += "0200000001000000"
                "01000000";
    }
    // The cases cover a wrong or incomplete header, counts and lengths that are negative or larger
    // than the remaining text can supply, kinds that are not allowed, and payloads that are cut
    // off. The map text is a good one for a map, so only its header makes it wrong here.
    ExpectRejectedAndUnchanged(
        list, {
                  {"no text", ""},
                  {"header only", "2E010000"},
                  {"a map's text", "920100000100000001000000010000006B000000000000000000000040"},
                  {"another header", "2F01000000000000"},
                  {"fewer values than counted", "2E0100000200000005000000"},
                  {"negative count", "2E010000FFFFFFFF"},
                  {"count beyond the text", "2E010000FFFFFF7F05000000"},
                  {"unknown kind", "2E010000010000002A000000"},
                  {"kind with a nesting mark", "2E01000001000000000000800000000000000840"},
                  {"text longer than what is left", "2E0100000100000001000000050000006162"},
                  {"negative text length", "2E01000001000000"
                                           "01000000"
                                           "FFFFFFFF"},
                  {"number cut short", "2E010000010000000000000000000000"},
                  {"array rows beyond the text", "2E0100000100000002000000FFFFFF7F"},
                  {"array row beyond the text", "2E01000001000000020000000100000009000000"},
                  {"arrays nested too deep", deep},
              });
}

TEST(DsTextRead, MalformedTextsOfTheOtherKindsLeaveThemAsTheyWere) {
    CDS_Queue queue;
    queue.Enqueue(Value("q").raw());
    // A queue text must satisfy 0 <= head <= tail <= capacity and contain a record for every slot
    // of that capacity, used or not.
    ExpectRejectedAndUnchanged(queue, {
                                          {"head after tail", "CA000000010000000200000002000000"
                                                              "05000000"
                                                              "05000000"},
                                          {"tail beyond capacity", "CA000000030000000000000002000000"
                                                                   "05000000"
                                                                   "05000000"},
                                          {"negative head", "CA0000000000000000FFFFFF00000000"},
                                          {"slots cut short", "CA000000000000000000000002000000"
                                                              "05000000"},
                                      });

    CDS_Stack stack;
    stack.Push(Value("s").raw());
    // The second text promises two values and ends right after the count.
    ExpectRejectedAndUnchanged(stack,
                               {{"a list's text", "2E01000000000000"}, {"cut short", "6600000002000000"}});

    CDS_Priority priority;
    priority.Add(Value("p").raw(), Value(1).raw());
    // An item needs both a priority and a value, so a text that ends after the priorities is
    // refused just like one with an excessive count.
    ExpectRejectedAndUnchanged(priority, {
                                             {"values missing", "F601000001000000000000000000000000000840"},
                                             {"count beyond the text", "F6010000FFFFFF3F"},
                                         });

    CDS_Grid grid(1, 1);
    grid.SetCell(0, 0, Value("g").raw());
    // The number of cells is width times height and has to be worked out without wrapping. In the
    // last case both sides are 2^31 - 1; their product cut down to 32 bits is exactly 1, which
    // would match the single cell in the text and let the grid through.
    ExpectRejectedAndUnchanged(grid, {
                                         {"cells beyond the text", "5A020000FFFF0000FFFF0000"},
                                         {"negative width", "5A020000FFFFFFFF01000000"},
                                         {"a cell missing", "5A0200000200000001000000" + kZeroNumber},
                                         {"sides near 2^31", "5A020000FFFFFF7FFFFFFF7F" + kZeroNumber},
                                     });
}

TEST(DsTextRead, AGridWithNoCellsKeepsItsSidesAndReadsAndWritesAtOnce) {
    CDS_Grid grid(1, 1);
    // The sides multiply to 0 cells, so no cell records are needed and the text is complete.
    // Reading and writing must go by the number of cells: any work done per column would run about
    // two thousand million times here.
    ASSERT_TRUE(grid.ReadText("5A020000FFFFFF7F00000000", false));
    EXPECT_EQ(grid.Width(), 0x7FFFFFFF);
    EXPECT_EQ(grid.Height(), 0);
    EXPECT_STREQ(grid.WriteText().get(), "5A020000FFFFFF7F00000000");

    CDS_Map map;
    map.Add(Value("m").raw(), Value(1).raw());
    // The last six texts are in the colon form. It needs a known leading digit, both a key and a
    // value, numbers of 1 to 16 hex digits, and an even number of digits in a text, as each
    // character takes two.
    ExpectRejectedAndUnchanged(map, {
                                        {"a list's text", "2E01000000000000"},
                                        {"value missing", "92010000010000000100000001000000"
                                                          "6B"},
                                        {"legacy bad digit", "x:3FF0000000000000:4000000000000000"},
                                        {"legacy value missing", "0:3FF0000000000000"},
                                        {"legacy number too long", "0:3FF00000000000000:4000000000000000"},
                                        {"legacy number not hex", "0:3FG0000000000000:4000000000000000"},
                                        {"legacy odd text digits", "3:6B7:76"},
                                        {"legacy empty number", "0::1"},
                                    });
}

} // namespace
} // namespace vornak
