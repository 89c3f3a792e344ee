#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engine/ds/ds_priority_min_index.h"

// The minimum index must answer as a binary heap of (key, position) pairs does: the top is the
// least pair, and a near tie is a key other than the top's within the tolerance of it.
namespace vornak {
namespace {

/// The pairs in position order, the least found by a walk over them all.
class PairsReference {
  public:
    void Insert(double key) { m_keys.push_back(key); }
    void RemoveFillingFromLast(std::int32_t position) {
        m_keys[static_cast<size_t>(position)] = m_keys.back();
        m_keys.pop_back();
    }
    void Change(std::int32_t position, double key) { m_keys[static_cast<size_t>(position)] = key; }
    std::int32_t Size() const { return static_cast<std::int32_t>(m_keys.size()); }
    double KeyAt(std::int32_t position) const { return m_keys[static_cast<size_t>(position)]; }
    std::int32_t Top() const {
        size_t top = 0;
        for (size_t i = 1; i < m_keys.size(); ++i)
            if (m_keys[i] < m_keys[top]) top = i;
        return static_cast<std::int32_t>(top);
    }
    bool HasNearTie(double epsilon) const {
        const double top = m_keys[static_cast<size_t>(Top())];
        for (const double key : m_keys)
            if (key != top && epsilon >= std::fabs(key - top)) return true;
        return false;
    }

  private:
    std::vector<double> m_keys;
};

struct MinIndexFixture : ::testing::Test {
    void Insert(double key) {
        index.Insert(reference.Size(), key);
        reference.Insert(key);
    }
    void Remove(std::int32_t position) {
        index.RemoveFillingFromLast(position, reference.Size() - 1);
        reference.RemoveFillingFromLast(position);
    }
    void Change(std::int32_t position, double key) {
        index.Change(position, key);
        reference.Change(position, key);
    }
    void ExpectSame() {
        if (reference.Size() == 0) return;
        ASSERT_EQ(index.Top(), reference.Top());
        for (const double epsilon : {0.0, 1e-8, 0.3, std::numeric_limits<double>::quiet_NaN()})
            ASSERT_EQ(index.HasNearTie(epsilon), reference.HasNearTie(epsilon)) << epsilon;
    }
    void ExpectSameDrain() {
        while (reference.Size() > 0) {
            Remove(reference.Top());
            ExpectSame();
        }
    }
    DsPriorityMinIndex index;
    PairsReference reference;
};

TEST_F(MinIndexFixture, RandomInsertsTakesRemovalsAndChangesAnswerAsThePairs) {
    std::mt19937 random(20261228);
    auto roll = [&](int sides) { return static_cast<int>(random() % static_cast<unsigned>(sides)); };
    const double infinity = std::numeric_limits<double>::infinity();
    // Few keys, so that rows grow long and lanes meet positions out of order; some a hair apart,
    // zeros of both signs and infinities.
    auto key = [&]() -> double {
        switch (roll(16)) {
        case 0:
            return -0.0;
        case 1:
            return roll(2) == 0 ? infinity : -infinity;
        case 2:
            return roll(6) + 5e-9;
        default:
            return roll(6) * 0.5;
        }
    };
    for (int round = 0; round < 40; ++round) {
        for (int step = 0; step < 2000; ++step) {
            const std::int32_t size = reference.Size();
            const int action = size == 0 ? 0 : roll(10);
            if (action < 4) {
                Insert(key());
            } else if (action < 7) {
                Remove(reference.Top());
            } else if (action < 8) {
                Remove(roll(size));
            } else {
                Change(roll(size), key());
            }
            ExpectSame();
        }
        if (round % 2 == 0) {
            ExpectSameDrain();
        } else {
            index.Clear();
            reference = PairsReference();
        }
    }
}

TEST_F(MinIndexFixture, FramesOfRowsFilledThenDrainedTakeAsThePairs) {
    // As the draw queue: each frame adds rows of requests at a few depths, in row order, backwards,
    // interleaved or at random, then takes every one, sometimes adding more between takes.
    struct Case {
        const char* name;
        int rows;
        int perRow;
        int (*row)(int i, int rows, int perRow, std::mt19937& random);
    };
    const Case cases[] = {
        {"RowByRow", 10, 50, [](int i, int, int perRow, std::mt19937&) { return i / perRow; }},
        {"RowsBackwards", 10, 50,
         [](int i, int rows, int perRow, std::mt19937&) { return rows - 1 - i / perRow; }},
        {"Interleaved", 3, 80, [](int i, int rows, int, std::mt19937&) { return i % rows; }},
        {"AtRandom", 6, 60,
         [](int, int rows, int, std::mt19937& random) {
             return static_cast<int>(random() % static_cast<unsigned>(rows));
         }},
        {"OneRow", 1, 300, [](int, int, int, std::mt19937&) { return 0; }},
        {"LongRows", 3, 200, [](int i, int, int perRow, std::mt19937&) { return i / perRow; }},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int frame = 0; frame < 3; ++frame) {
            for (int i = 0; i < c.rows * c.perRow; ++i)
                Insert(116 + 20.0 * c.row(i, c.rows, c.perRow, random));
            ExpectSame();
            for (std::int32_t take = reference.Size(); take > 0; --take) {
                Remove(reference.Top());
                if (frame == 2 && take % 7 == 0) Insert(116 + 20.0 * c.row(take, c.rows, c.perRow, random));
                ExpectSame();
            }
            ExpectSameDrain();
        }
    }
}

TEST_F(MinIndexFixture, FillsOfMostlyDistinctKeysDrainedWithChangesBetweenTakesTakeAsThePairs) {
    // As a frame of moving things keyed by where they stand: keys mostly distinct or shared by a
    // few, drained whole; some drains meet adds above, at and below the front key, takes other
    // than the top's, changes and ties within the precision.
    struct Case {
        const char* name;
        int fill;
        int keys;
        /// Out of 100 takes, how many add, remove elsewhere than the top, and change a key.
        int adds, removals, changes;
    };
    const Case cases[] = {
        {"Distinct", 500, 1 << 30, 0, 0, 0},       {"SharedByAFew", 500, 50, 0, 0, 0},
        {"AddsBetweenTakes", 400, 60, 30, 0, 0},   {"RemovalsBetweenTakes", 400, 60, 0, 5, 0},
        {"ChangesBetweenTakes", 400, 60, 0, 0, 5}, {"Thousands", 3000, 400, 10, 0, 0},
    };
    std::mt19937 random(29);
    auto roll = [&](int sides) { return static_cast<int>(random() % static_cast<unsigned>(sides)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A hair apart now and then: a tie within the precision, which only a scan may answer.
        auto key = [&] { return 100 + roll(c.keys) * 0.25 + (roll(20) == 0 ? 5e-9 : 0.0); };
        for (int frame = 0; frame < 3; ++frame) {
            for (int i = 0; i < c.fill; ++i)
                Insert(key());
            ExpectSame();
            while (reference.Size() > 0) {
                const int action = roll(100);
                if (action < c.adds) {
                    // Below, at or above the front key.
                    const double top = reference.KeyAt(reference.Top());
                    Insert(std::array{top - 1, top, key()}[static_cast<std::size_t>(roll(3))]);
                } else if (action < c.adds + c.removals) {
                    Remove(roll(reference.Size()));
                } else if (action < c.adds + c.removals + c.changes) {
                    Change(roll(reference.Size()), key());
                } else {
                    Remove(reference.Top());
                }
                ExpectSame();
            }
        }
    }
}

} // namespace
} // namespace vornak
