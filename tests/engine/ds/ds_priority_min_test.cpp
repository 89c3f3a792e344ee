#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/values/shared_array.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_priority.h"
#include "tests/engine/ds/ds_test_support.h"

// The minimum of the priority queue comes from an index while every priority is a plain number;
// whatever the priorities, every selection must be the one a scan of the items makes.
namespace vornak {
namespace {

/// The queue as a scan defines it: pairs in positions, the best priority by a full scan with
/// the lowest position winning ties, the last pair moved into the hole of a removed one.
class ScanModel {
  public:
    void Add(const Value& value, const Value& priority) { m_items.emplace_back(value, priority); }
    std::string TakeBest(int better) {
        if (m_items.empty()) return "0";
        const size_t best = Best(better);
        const std::string taken = test::Show(m_items[best].first.raw());
        Remove(best);
        return taken;
    }
    std::string PeekMin() const {
        return m_items.empty() ? "null" : test::Show(m_items[Best(-1)].first.raw());
    }
    void Change(const Value& value, const Value& priority) {
        for (auto& item : m_items) {
            if (Ds_Equal(item.first.raw(), value.raw())) {
                item.second = priority;
                return;
            }
        }
    }
    void Delete(const Value& value) {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (Ds_Equal(m_items[i].first.raw(), value.raw())) {
                Remove(i);
                return;
            }
        }
    }

  private:
    size_t Best(int better) const {
        size_t best = 0;
        for (size_t i = 1; i < m_items.size(); ++i) {
            const int order = Ds_Compare(m_items[i].second.raw(), m_items[best].second.raw());
            if (better > 0 ? order > 0 : order < 0) best = i;
        }
        return best;
    }
    void Remove(size_t i) {
        m_items[i] = m_items.back();
        m_items.pop_back();
    }
    std::vector<std::pair<Value, Value>> m_items;
};

struct PriorityMinFixture : ::testing::Test {
    ~PriorityMinFixture() override { DsPrecision_Set(1e-8); }
    void Add(const Value& value, const Value& priority) {
        queue.Add(value.raw(), priority.raw());
        model.Add(value, priority);
    }
    void ExpectSameMin() { EXPECT_EQ(test::Show(queue.FindMin()), model.PeekMin()); }
    void ExpectSameTake(int better) {
        Value taken;
        if (better < 0) {
            queue.DeleteMin(taken.raw());
        } else {
            queue.DeleteMax(taken.raw());
        }
        EXPECT_EQ(test::Show(taken.raw()), model.TakeBest(better));
    }
    void ExpectSameDrain() {
        while (!queue.Empty()) {
            ExpectSameTake(-1);
        }
    }
    CDS_Priority queue;
    ScanModel model;
};

TEST_F(PriorityMinFixture, PrioritiesWithinThePrecisionAreTiesTakenInScanOrder) {
    struct Case {
        const char* name;
        double precision;
        std::vector<double> priorities;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{"AHairAboveFirst", 1e-8, {1 + 5e-9, 1, 3}},
                          Case{"AHairBelowLater", 1e-8, {2, 1, 1 - 5e-9, 1 - 2e-8}},
                          Case{"AChainOfNearTies", 0.5, {1.9, 1.5, 1.1, 0.7, 5}},
                          Case{"NegativeZero", 1e-8, {0.0, -0.0, 0.0}},
                          Case{"Infinities", 1e-8, {infinity, -infinity, 4, -infinity}},
                          Case{"ExactPrecision", 0, {1 + 1e-12, 1, 1}},
                          // Under an infinite precision every priority ties with every other,
                          // minus infinity included: the first position wins.
                          Case{"InfinitePrecision", infinity, {4, -infinity, -infinity, -infinity}}}) {
        SCOPED_TRACE(c.name);
        DsPrecision_Set(c.precision);
        for (size_t i = 0; i < c.priorities.size(); ++i) {
            Add(static_cast<double>(i), c.priorities[i]);
        }
        ExpectSameMin();
        ExpectSameDrain();
    }
}

TEST_F(PriorityMinFixture, APrecisionChangedBetweenTakesIsHonoured) {
    // A long run of one key, as a drain of requests queued at one depth, with near ties above it
    // that only the wider precision sees.
    for (int i = 0; i < 6; ++i)
        Add(static_cast<double>(i), 1.0);
    Add(6.0, 1.3);
    Add(7.0, 0.9);
    DsPrecision_Set(0);
    ExpectSameTake(-1);
    ExpectSameTake(-1);
    DsPrecision_Set(0.5);
    ExpectSameMin();
    ExpectSameTake(-1);
    DsPrecision_Set(0);
    ExpectSameDrain();
}

TEST_F(PriorityMinFixture, RandomOperationsOnMixedPrioritiesSelectAsTheScanDoes) {
    std::mt19937 random(20261217);
    auto roll = [&](int sides) { return static_cast<int>(random() % static_cast<unsigned>(sides)); };
    auto priority = [&]() -> Value {
        switch (roll(12)) {
        case 0:
            return Value("p" + std::to_string(roll(4)));
        case 1:
            return Value(std::nan(""));
        case 2:
            return Value(roll(8) + 3e-9 * roll(3));
        default:
            return Value(static_cast<double>(roll(8)) * 0.5);
        }
    };
    for (int step = 0; step < 4000; ++step) {
        const Value value(static_cast<double>(roll(40)));
        switch (roll(12)) {
        case 0: {
            const Value changed = priority();
            queue.ChangePriority(value.raw(), changed.raw());
            model.Change(value, changed);
            break;
        }
        case 1:
            queue.DeleteValue(value.raw());
            model.Delete(value);
            break;
        case 2:
            ExpectSameTake(1);
            break;
        case 3:
        case 4:
            ExpectSameTake(-1);
            break;
        case 5: {
            // A copy and a read-back keep every position.
            CDS_Priority copy;
            copy.CopyFrom(&queue);
            ASSERT_TRUE(queue.ReadText(test::TextOf(copy).c_str(), false));
            break;
        }
        default:
            Add(value, priority());
            break;
        }
        ExpectSameMin();
    }
    ExpectSameDrain();
}

TEST_F(PriorityMinFixture, DrainsWithAddsBetweenTakesTakeInScanOrder) {
    // As the draw queue's drain: take as many as the queue held at the start while the drawn
    // requests queue more, over keys with many exact ties and a few within the precision.
    std::mt19937 random(20261228);
    auto roll = [&](int sides) { return static_cast<int>(random() % static_cast<unsigned>(sides)); };
    auto priority = [&]() -> Value {
        const double key = static_cast<double>(roll(6)) * 0.25;
        return Value(roll(10) == 0 ? key + 4e-9 * (roll(3) - 1) : key);
    };
    int next = 0;
    auto value = [&]() -> Value {
        const int id = next++;
        return id % 3 == 0 ? Value("r" + std::to_string(id)) : Value(static_cast<double>(id));
    };
    for (int round = 0; round < 300; ++round) {
        for (int i = roll(40); i > 0; --i)
            Add(value(), priority());
        for (int32_t take = queue.Size(); take > 0; --take) {
            ExpectSameTake(-1);
            for (int added = roll(4) == 0 ? 1 + roll(3) : 0; added > 0; --added)
                Add(value(), priority());
        }
    }
    ExpectSameDrain();
}

TEST_F(PriorityMinFixture, AQueueFilledThenDrainedWholeTakesInScanOrder) {
    // As a frame's draw queue: rows of equal keys added row by row, the rows backwards, or
    // scattered, then every item taken; the last item moving into each gap meets keys of its own
    // row and of others.
    struct Case {
        const char* name;
        int rows;
        int perRow;
        int (*row)(int i, int rows, int perRow);
    };
    const Case cases[] = {
        {"RowByRow", 10, 50, [](int i, int, int perRow) { return i / perRow; }},
        {"RowsBackwards", 10, 50, [](int i, int rows, int perRow) { return rows - 1 - i / perRow; }},
        {"Scattered", 7, 40, [](int i, int rows, int) { return (i * 5) % rows; }},
        {"OneRow", 1, 300, [](int, int, int) { return 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.rows * c.perRow; ++i)
            Add(static_cast<double>(i), 100 + 20.0 * c.row(i, c.rows, c.perRow) + 16);
        ExpectSameDrain();
    }
}

TEST_F(PriorityMinFixture, AnItemAddedFromTheQueuesOwnSlotsIsCopied) {
    // The slots grow by 16: at 16 and 32 items the add moves them, from under the value and the
    // priority it was handed; at 5 they stay.
    for (const int count : {5, 16, 32}) {
        SCOPED_TRACE(count);
        for (int i = 0; i < count; ++i)
            Add(Value("item" + std::to_string(i)), Value(count - i));
        const Value value = Value::CopyOf(*queue.ValueAt(0));
        const Value priority = Value::CopyOf(*queue.PriorityAt(count - 1));
        queue.Add(queue.ValueAt(0), queue.PriorityAt(count - 1));
        model.Add(value, priority);
        ExpectSameDrain();
    }
}

TEST_F(PriorityMinFixture, ATakenArrayIsSharedWithItsOwnerAsACopyWouldBe) {
    Value request;
    request.set(0, Value(7));
    queue.Add(request.raw(), Value(1).raw());
    Value taken;
    queue.DeleteMin(taken.raw());
    ASSERT_EQ(taken.kind(), static_cast<uint32_t>(KIND_ARRAY));
    EXPECT_EQ(taken.raw()->arr, request.raw()->arr);
    EXPECT_EQ(request.raw()->arr->refcount.load(), 2);
    // Written through the taken value, the array is copied: the request keeps its element.
    taken.set(0, Value(8));
    EXPECT_EQ(request.at(0).real(), 7);
    EXPECT_EQ(taken.at(0).real(), 8);
}

} // namespace
} // namespace vornak
