/*
 * Writes the virtual key table to bytes and reads it back through VirtualKeysSection. Reading only
 * checks the bytes and keeps them in the section; Apply() then changes the live table, so refused
 * data cannot leave it half replaced.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/input.h"
#include "engine/input/virtual_keys_stream.h"

namespace vornak {
namespace {

class VirtualKeysStreamTest : public ::testing::Test {
  protected:
    void SetUp() override { IO_Init(); }
    void TearDown() override { IO_Shutdown(); }

    std::vector<std::uint8_t> Written() {
        // The buffer starts at 16 bytes and grows; its position after writing is the length of the
        // section.
        IBuffer buffer(16, buffer_grow, 1);
        BufferValueWriter out(buffer);
        EXPECT_TRUE(section.Write(out));
        return std::vector<std::uint8_t>(buffer.Data(), buffer.Data() + buffer.Position());
    }

    bool Read(std::vector<std::uint8_t> bytes, std::string* error) {
        auto buffer = IBuffer::OnData(std::move(bytes), buffer_grow, 1);
        BufferValueReader in(*buffer);
        return section.Read(in, error);
    }

    VirtualKeysSection section;
};

TEST_F(VirtualKeysStreamTest, KeysComeBackOnlyWhenApplied) {
    VirtualKey& key = IO_State().virtualKeys[3];
    key = VirtualKey{kVirtualKeyActive, 3, 10, 20, 30, 40, 20, 20, 1, 2, 65, 0};
    const std::vector<std::uint8_t> bytes = Written();
    // 8 bytes come first, then 128 records of 4 + 40 bytes, 5640 in total.
    EXPECT_EQ(bytes.size(), 8u + 128u * (4 + 40));
    // Changes the live key after writing, so that a value restored too early would be noticed.
    key.flags = 0;
    std::string error;
    ASSERT_TRUE(Read(bytes, &error)) << error;
    EXPECT_EQ(IO_State().virtualKeys[3].flags, 0) << "reading changes nothing";
    section.Apply();
    EXPECT_EQ(IO_State().virtualKeys[3].flags, kVirtualKeyActive);
    EXPECT_EQ(IO_State().virtualKeys[3].x2, 30);
    EXPECT_EQ(IO_State().virtualKeys[3].key, 65);
}

TEST_F(VirtualKeysStreamTest, BadSectionsAreRefused) {
    const std::vector<std::uint8_t> good = Written();
    struct Case {
        const char* what;
        std::size_t offset;
        std::int32_t word;
        bool half; ///< write only 16 bits
    };
    // The count is one above the 128 records of the table, and index 200 lies beyond its last
    // record, 127.
    const Case cases[] = {{"marker", 0, 853, false}, {"count", 4, 129, false}, {"index", 8 + 2, 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = good;
        // For the half-word case this copies the low two bytes of the number, which relies on
        // little-endian order.
        std::memcpy(bytes.data() + c.offset, &c.word, c.half ? 2 : 4);
        std::string error;
        EXPECT_FALSE(Read(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(Read(std::vector<std::uint8_t>(good.begin(), good.end() - 1), &error)) << "short";
}

} // namespace
} // namespace vornak
