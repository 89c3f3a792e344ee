#include "platform/gpu/opengl/zero_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace vornak::gpu {
namespace {

struct Case {
    size_t row_bytes;
    int height;
    size_t strip_bytes;
    /// The one byte that is not zero, if any.
    std::optional<size_t> marked;
    bool zero;
};

TEST(ZeroRows, EveryByteOfEveryStripIsLookedAtAndEachRowReadOnce) {
    const Case cases[] = {
        {16, 10, 64, std::nullopt, true}, // strips of 4 rows, the last one of 2
        {16, 10, 64, 0, false},           // the first byte
        {16, 10, 64, 159, false},         // the last byte, in the short last strip
        {16, 10, 64, 64, false},          // the first byte of the second strip
        {16, 10, 64, 63, false},          // the last byte of the first strip
        {16, 10, 8, 100, false},          // strips narrower than a row hold one row each
        {16, 10, 8, std::nullopt, true},  //
        {16, 10, 4096, 77, false},        // one strip for the whole image
        {3, 7, 6, 20, false},             // odd sizes: strips of 2 rows of 3 bytes
        {1, 1, 256, std::nullopt, true},  // one byte
        {1, 1, 256, 0, false},            //
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image(c.row_bytes * static_cast<size_t>(c.height), 0);
        if (c.marked) image[*c.marked] = 1;
        std::vector<int> reads(static_cast<size_t>(c.height), 0);
        const bool zero =
            Rows_AllZero(c.row_bytes, c.height, c.strip_bytes, [&](int y, int rows, uint8_t* out) {
                ASSERT_LE(c.row_bytes * static_cast<size_t>(rows), std::max(c.strip_bytes, c.row_bytes));
                std::memcpy(out, image.data() + c.row_bytes * static_cast<size_t>(y),
                            c.row_bytes * size_t(rows));
                for (int r = y; r < y + rows; ++r)
                    ++reads[static_cast<size_t>(r)];
            });
        EXPECT_EQ(zero, c.zero) << c.row_bytes << " x " << c.height << " by " << c.strip_bytes;
        if (c.zero) {
            EXPECT_EQ(reads, std::vector<int>(static_cast<size_t>(c.height), 1)) << c.row_bytes;
        }
    }
}

TEST(ZeroRows, AnEmptyImageIsZeroWithoutAnyRead) {
    int reads = 0;
    const RowReader count = [&](int, int, uint8_t*) { ++reads; };
    EXPECT_TRUE(Rows_AllZero(16, 0, 64, count));
    EXPECT_TRUE(Rows_AllZero(0, 5, 64, count));
    EXPECT_EQ(reads, 0);
}

} // namespace
} // namespace vornak::gpu
