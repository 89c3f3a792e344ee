#include "engine/script/arrays/js_quick_sort.h"

#include <gtest/gtest.h>

#include <vector>

namespace vornak {
namespace {

struct Script {
    std::int32_t calls = 0;
    std::int32_t abortAt = -1; ///< the call that answers the abort code
    std::int32_t abortCode = 0;
};

std::int32_t ByNumber(void* context, const RValue* x, const RValue* y) {
    auto* script = static_cast<Script*>(context);
    if (script->calls++ == script->abortAt) return script->abortCode;
    return x->real < y->real ? -1 : x->real > y->real ? 1 : 0;
}

std::vector<RValue> NumberValues(const std::vector<double>& numbers) {
    std::vector<RValue> values;
    for (double number : numbers)
        values.push_back(RValue_MakeReal(number));
    return values;
}

std::vector<double> Reals(const std::vector<RValue>& values) {
    std::vector<double> numbers;
    for (const RValue& value : values)
        numbers.push_back(value.real);
    return numbers;
}

TEST(JsQuickSort, SortsAscending) {
    std::vector<RValue> values = NumberValues({5, 3, 9, 1, 3, -2, 8});
    Script script;
    EXPECT_EQ(JS_QuickSort(values.data(), 0, 6, &script, ByNumber), 0);
    EXPECT_EQ(Reals(values), (std::vector<double>{-2, 1, 3, 3, 5, 8, 9}));
}

TEST(JsQuickSort, AbortCodesStopTheWholeSort) {
    struct Case {
        std::int32_t abortAt;
        std::int32_t code;
    };
    for (const Case c : {Case{0, -5}, Case{0, -4}, Case{7, -4}, Case{8, -5}}) {
        std::vector<RValue> values = NumberValues({4, 7, 1, 9, 2, 8, 3, 6, 5});
        Script script{0, c.abortAt, c.code};
        EXPECT_EQ(JS_QuickSort(values.data(), 0, 8, &script, ByNumber), c.code);
        EXPECT_EQ(script.calls, c.abortAt + 1);
    }
}

TEST(JsQuickSort, ComparesAgainstTheMiddlePivotLeftPartFirst) {
    // Pivot 2 (the middle) is compared with each other element, then the left part {1}, which
    // needs no call, then the right part {3, 4}, whose pivot is the first of it.
    std::vector<RValue> values = NumberValues({3, 1, 2, 4, 0});
    std::vector<std::pair<double, double>> seen;
    auto record = [](void* context, const RValue* x, const RValue* y) -> std::int32_t {
        static_cast<std::vector<std::pair<double, double>>*>(context)->push_back({x->real, y->real});
        return x->real < y->real ? -1 : 1;
    };
    EXPECT_EQ(JS_QuickSort(values.data(), 0, 4, &seen, record), 0);
    EXPECT_EQ(Reals(values), (std::vector<double>{0, 1, 2, 3, 4}));
    ASSERT_GE(seen.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(seen[i].second, 2);
}

TEST(JsQuickSort, EqualElementsNeedNoNativeStackPerElement) {
    // Equal elements peel one element per partition: as deep as the array when recursive, and
    // quadratic in comparisons, which bounds the size a test can afford.
    constexpr std::int32_t kCount = 10000;
    std::vector<RValue> values = NumberValues(std::vector<double>(kCount, 1.0));
    Script script;
    EXPECT_EQ(JS_QuickSort(values.data(), 0, kCount - 1, &script, ByNumber), 0);
    EXPECT_EQ(Reals(values), std::vector<double>(kCount, 1.0));
    EXPECT_EQ(script.calls, kCount * (kCount - 1) / 2);
}

} // namespace
} // namespace vornak
