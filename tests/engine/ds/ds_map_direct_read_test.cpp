#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "engine/core/values/shared_array.h"
#include "engine/ds/ds_builtins.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map.h"
#include "tests/engine/ds/ds_builtin_fixture.h"
#include "tests/engine/ds/ds_test_support.h"

namespace vornak {
namespace {

using DsMapDirectRead = test::DsBuiltinTest;

/// ds_map_find_value's direct form.
BuiltinDirectRead FindValueDirect() {
    int32_t index = -1;
    Function_Find("ds_map_find_value", &index);
    return Function_DirectRead(index);
}

// Where the direct form answers, its record is the built-in's bit for bit (marks cleared, the
// same text and array shared); where the built-in reports an error, the direct form declines.
TEST_F(DsMapDirectRead, AnswersAsTheBuiltinOrDeclines) {
    const BuiltinDirectRead direct = FindValueDirect();
    ASSERT_NE(direct, nullptr);
    const int map = Create("ds_map_create");
    ASSERT_EQ(map, 0);
    const int gone = Create("ds_map_create");
    const int list = Create("ds_list_create");
    Value array;
    array.raw()->kind = KIND_ARRAY;
    array.raw()->arr = SharedArray_Create(array.raw());
    const Value stored[][2] = {
        {Value("k"), Value(1.5)},           {Value(5), Value("five")},
        {Value("5"), Value(-0.0)},          {Value("nan"), Value(NAN)},
        {Value("none"), Value()},           {Value("array"), array},
        {Value("bool"), Value::Bool(true)}, {Value("int64"), Value::Int64(1LL << 40)},
    };
    for (const auto& [key, value] : stored)
        Call("ds_map_add", {Value(map), key, value});
    Call("ds_map_add_list", {Value(map), Value("list"), Value(list)});
    Call("ds_map_destroy", {Value(gone)});
    const struct {
        const char* what;
        Value map;
        Value key;
        bool answers;
    } cases[] = {
        {"a text key", Value(map), Value("k"), true},
        {"a number key", Value(map), Value(5), true},
        {"an int32 key", Value(map), Value::Int32(5), true},
        {"a text that reads as a number key", Value(map), Value("5"), true},
        {"a NaN value", Value(map), Value("nan"), true},
        {"an undefined value", Value(map), Value("none"), true},
        {"an array value", Value(map), Value("array"), true},
        {"a bool value", Value(map), Value("bool"), true},
        {"an int64 value", Value(map), Value("int64"), true},
        {"a nested list", Value(map), Value("list"), true},
        {"a missing key", Value(map), Value("absent"), true},
        {"a NaN key", Value(map), Value(NAN), true},
        {"an undefined key", Value(map), Value(), true},
        {"an array key", Value(map), array, true},
        {"a map index with a fraction", Value(map + 0.75), Value("k"), true},
        {"a destroyed map", Value(gone), Value("k"), false},
        {"an index past the table", Value(map + 100), Value("k"), false},
        {"a negative index", Value(-1), Value("k"), false},
        {"a NaN index, which truncates to the first map's", Value(NAN), Value("k"), true},
        {"an index of 2^32, whose low 32 bits name the first map", Value(4294967296.0), Value("k"), true},
        {"an index past 2^63, which truncates to the first map's", Value(1e19), Value("k"), true},
        {"a text index", Value("0"), Value("k"), false},
    };
    for (const auto& [what, container, key, answers] : cases) {
        const RValue arguments[] = {*container.raw(), *key.raw()};
        Value read;
        const bool answered = direct(2, arguments, read.raw());
        Value called;
        try {
            called = Call("ds_map_find_value", {container, key});
        } catch (const test::ProcessExited&) {
            // The report was fatal.
        }
        const std::string error = TakeError();
        EXPECT_EQ(answered, answers) << what;
        if (answered) {
            EXPECT_EQ(error, "") << what;
            EXPECT_EQ(std::memcmp(read.raw(), called.raw(), sizeof(RValue)), 0) << what;
        } else {
            EXPECT_NE(error, "") << what << ": the built-in reports what the direct form declines";
            EXPECT_EQ(read.kind(), KIND_UNDEFINED) << what;
        }
    }
}

/// Whether another thread finds DsMutex free.
bool LockIsFree() {
    bool entered = false;
    std::thread([&] {
        entered = DsMutex().TryEnter();
        if (entered) DsMutex().Leave();
    }).join();
    return entered;
}

/// The direct form's answer for `map` and `key`, checked against the built-in's record bit for bit.
Value ExpectReadsAsTheBuiltin(const Value& map, const Value& key, const std::string& what) {
    const RValue arguments[] = {*map.raw(), *key.raw()};
    Value read;
    EXPECT_TRUE(FindValueDirect()(2, arguments, read.raw())) << what;
    const Value called = DsMapDirectRead::Call("ds_map_find_value", {map, key});
    EXPECT_EQ(std::memcmp(read.raw(), called.raw(), sizeof(RValue)), 0) << what;
    return read;
}

/// ExpectReadsAsTheBuiltin, and a text answer a copy of its own, with the lock left as it was.
void ExpectAnswersAsTheBuiltin(const Value& map, const Value& key, const std::string& what) {
    const bool wasFree = LockIsFree();
    ExpectReadsAsTheBuiltin(map, key, what);
    const RValue arguments[] = {*map.raw(), *key.raw()};
    Value read;
    FindValueDirect()(2, arguments, read.raw());
    if (read.kind() == KIND_STRING) {
        // Each answer is a copy of its own.
        const auto count = read.raw()->str->refcount.load();
        Value again;
        FindValueDirect()(2, arguments, again.raw());
        EXPECT_EQ(read.raw()->str->refcount.load(), count + 1) << what;
    }
    EXPECT_EQ(LockIsFree(), wasFree) << what;
}

// Keys read back from the map match at sight; other records of the same text, keys of other
// kinds and a key whose hash an earlier key of another text shares are compared in full. Either
// way, in a map of short chains and in one that looks its keys up through an index, the answer
// is the built-in's.
TEST_F(DsMapDirectRead, AnswersAsTheBuiltinForKeysMatchedAtSightOrInFull) {
    // Two texts of one CRC-32: the second stands behind the first along its hash's walk.
    const char* const sharingAHash[] = {"k97872", "k15860000"};
    ASSERT_EQ(CDS_Map_KeyHash(Value(sharingAHash[0]).raw()), CDS_Map_KeyHash(Value(sharingAHash[1]).raw()));
    Value array;
    array.raw()->kind = KIND_ARRAY;
    array.raw()->arr = SharedArray_Create(array.raw());
    const Value values[] = {Value(2.5), Value("text"), Value::Int64(1LL << 40), array, Value()};
    const char* const texts[] = {"a", "b", "c", "d", "e"};
    // One bucket: five keys are past the chain length at which the map indexes its keys.
    for (const int buckets : {256, 1}) {
        const Value map(Create("ds_map_create", {Value(buckets)}));
        for (int i = 0; i < 5; ++i)
            Call("ds_map_add", {map, Value(texts[i]), values[i]});
        // Destroyed with the map at the end.
        Call("ds_map_add_list", {map, Value("list"), Value(Create("ds_list_create"))});
        Call("ds_map_add", {map, Value(7), Value(70)});
        for (int i = 0; i < 2; ++i)
            Call("ds_map_add", {map, Value(sharingAHash[i]), Value(i + 10)});
        const std::string of = " in a map of " + std::to_string(buckets) + " buckets";
        int keys = 0;
        for (Value key = Call("ds_map_find_first", {map}); key.kind() != KIND_UNDEFINED;
             key = Call("ds_map_find_next", {map, key}))
            ExpectAnswersAsTheBuiltin(map, key, "stored key " + std::to_string(keys++) + of);
        EXPECT_EQ(keys, 9);
        const Value stored = Call("ds_map_find_first", {map});
        for (const char* text : {"a", "b", "d", "list", "absent", sharingAHash[0], sharingAHash[1]}) {
            ExpectAnswersAsTheBuiltin(map, Value(text), std::string("a new record of ") + text + of);
            const Value hashed(text);
            Call("ds_map_exists", {map, hashed});
            ExpectAnswersAsTheBuiltin(map, hashed,
                                      std::string("a record of ") + text + " already hashed" + of);
        }
        ExpectAnswersAsTheBuiltin(map, Value(7), "a number key" + of);
        // Both name map 0, the one of each time round (the first is destroyed before the second).
        ASSERT_EQ(map.real(), 0);
        for (const double index : {-0.5, 0.75})
            ExpectAnswersAsTheBuiltin(Value(index), stored, "the index " + std::to_string(index) + of);
        // A key that could be matched at sight, in a map that is gone or never was.
        Call("ds_map_destroy", {map});
        for (const Value& missing : {map, Value(map.real() + 100)}) {
            const RValue arguments[] = {*missing.raw(), *stored.raw()};
            Value read;
            EXPECT_FALSE(FindValueDirect()(2, arguments, read.raw())) << of;
            EXPECT_EQ(read.kind(), KIND_UNDEFINED) << of;
            EXPECT_TRUE(LockIsFree()) << of;
        }
    }
}

// A map that looks its keys up through an index keeps, for each hash, what the direct form reads
// of the first key: after every change that can alter that key, its value or which key is first,
// the direct form still answers as the built-in, for the records the map holds and for others of
// the same texts. One bucket indexes the map from its third key on, 256 buckets from its 513th.
TEST_F(DsMapDirectRead, AnswersAsTheBuiltinAfterEveryChange) {
    const char* const sharingAHash[] = {"k97872", "k15860000"};
    const char* const texts[] = {sharingAHash[0], sharingAHash[1], "a", "b", "c", "d"};
    for (const int buckets : {1, 256}) {
        const Value map(Create("ds_map_create", {Value(buckets)}));
        const Value list(Create("ds_list_create"));
        const auto addMany = [&](int from, int to) {
            for (int i = from; i < to; ++i)
                Call("ds_map_add", {map, Value("n" + std::to_string(i)), Value(i)});
        };
        const auto addTexts = [&] {
            for (int i = 0; i < 6; ++i)
                Call("ds_map_add", {map, Value(texts[i]), Value(i)});
        };
        const struct {
            const char* what;
            std::function<void()> change;
        } steps[] = {
            {"filled", addTexts},
            {"a value replaced",
             [&] {
                 Call("ds_map_replace", {map, Value("a"), Value(2.5)});
             }},
            {"a value replaced by a text",
             [&] {
                 Call("ds_map_replace", {map, Value("b"), Value("text")});
             }},
            {"that text replaced by a number",
             [&] {
                 Call("ds_map_replace", {map, Value("b"), Value(3)});
             }},
            {"a value set under a new record of its key",
             [&] {
                 Call("ds_map_set", {map, Value("c"), Value::Int64(1LL << 40)});
             }},
            {"the first key's value set through its record",
             [&] {
                 Call("ds_map_set", {map, Call("ds_map_find_first", {map}), Value(-2)});
             }},
            {"a nested list put in",
             [&] {
                 Call("ds_map_replace_list", {map, Value("d"), list});
             }},
            {"the first of a shared hash deleted",
             [&] {
                 Call("ds_map_delete", {map, Value(sharingAHash[0])});
             }},
            {"the first of a shared hash added behind the other",
             [&] {
                 Call("ds_map_add", {map, Value(sharingAHash[0]), Value(-1)});
             }},
            {"the second of a shared hash replaced",
             [&] {
                 Call("ds_map_replace", {map, Value(sharingAHash[0]), Value(-3)});
             }},
            {"grown past 600 keys", [&] { addMany(0, 600); }},
            {"every third key deleted",
             [&] {
                 for (int i = 0; i < 600; i += 3)
                     Call("ds_map_delete", {map, Value("n" + std::to_string(i))});
             }},
            {"deleted keys added again", [&] { addMany(0, 600); }},
            {"cleared", [&] { Call("ds_map_clear", {map}); }},
            {"filled again", addTexts},
        };
        const auto storedKeys = [&] {
            std::vector<Value> keys;
            for (Value key = Call("ds_map_find_first", {map}); key.kind() != KIND_UNDEFINED;
                 key = Call("ds_map_find_next", {map, key}))
                keys.push_back(key);
            return keys;
        };
        for (const auto& [what, change] : steps) {
            // The records held before the change, some of which it deletes or replaces.
            const std::vector<Value> before = storedKeys();
            change();
            const std::string of = std::string(what) + ", " + std::to_string(buckets) + " buckets: ";
            for (const Value& key : before)
                ExpectReadsAsTheBuiltin(map, key, of + "key held before " + test::Show(key.raw()));
            // No value is undefined: every key of the walk is found.
            for (const Value& key : storedKeys()) {
                const std::string stored = of + "stored key " + test::Show(key.raw());
                EXPECT_NE(ExpectReadsAsTheBuiltin(map, key, stored).kind(), KIND_UNDEFINED) << stored;
            }
            for (const char* text : texts)
                ExpectReadsAsTheBuiltin(map, Value(text), of + "a new record of " + text);
        }
        Call("ds_map_destroy", {map});
    }
}

// The direct form takes the lock as the built-in does: inside this thread's own hold it answers,
// and it waits while another thread holds the lock.
TEST_F(DsMapDirectRead, ReadsUnderTheLockAsTheBuiltinDoes) {
    const Value map(Create("ds_map_create"));
    Call("ds_map_add", {map, Value("k"), Value(3)});
    const Value key = Call("ds_map_find_first", {map});
    DsMutex().Enter();
    ExpectAnswersAsTheBuiltin(map, key, "inside this thread's hold");
    DsMutex().Leave();
    EXPECT_TRUE(LockIsFree());
    std::atomic<bool> held{false};
    std::atomic<bool> left{false};
    std::thread holder([&] {
        DsMutex().Enter();
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        left = true;
        DsMutex().Leave();
    });
    while (!held)
        std::this_thread::yield();
    const RValue arguments[] = {*map.raw(), *key.raw()};
    Value read;
    EXPECT_TRUE(FindValueDirect()(2, arguments, read.raw()));
    EXPECT_TRUE(left) << "the read waited for the other thread to leave";
    holder.join();
    EXPECT_EQ(read.real(), 3);
}

TEST_F(DsMapDirectRead, TakesExactlyTheBuiltinsTwoArguments) {
    const int map = Create("ds_map_create");
    Call("ds_map_add", {Value(map), Value("k"), Value(1)});
    const RValue arguments[] = {*Value(map).raw(), *Value("k").raw(), *Value(0).raw()};
    Value read;
    EXPECT_FALSE(FindValueDirect()(1, arguments, read.raw()));
    EXPECT_FALSE(FindValueDirect()(3, arguments, read.raw()));
    EXPECT_EQ(read.kind(), KIND_UNDEFINED);
}

TEST_F(DsMapDirectRead, AReplacedOrReselectedBuiltinHasNoDirectForm) {
    const BuiltinFn other = [](RValue&, CInstance*, CInstance*, int32_t, RValue*) {};
    for (const auto change : {Function_Replace, Function_SelectOwn}) {
        test::ResetCallRuntime();
        Builtins_RegisterDataStructures();
        ASSERT_NE(FindValueDirect(), nullptr);
        change("ds_map_find_value", other);
        EXPECT_EQ(FindValueDirect(), nullptr);
    }
}

} // namespace
} // namespace vornak
