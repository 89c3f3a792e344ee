/*
 * Appends entries to the one shared shader table, reads them back by index and clears the table
 * again. The fixture owns a 64-byte buffer that plays the game data, and the pointers expected in
 * an entry are addresses inside that buffer. The table outlives a single test, so the fixture
 * empties it both before and after each one.
 */
#include "engine/gfx/shaders/shader_table.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vornak {
namespace {

class ShaderTableTest : public ::testing::Test {
  protected:
    ShaderTableTest() : m_data(64, 0) { ShaderTable_Clear(); }
    ~ShaderTableTest() override { ShaderTable_Clear(); }

    CShader* Add(const char* name, std::vector<std::uint32_t> offsets = {}, ShaderStageValues values = {}) {
        return Shader_Add(m_data, name, 7, values, offsets);
    }

    // Entries point into this buffer, so it has to outlive them: the destructor's body clears the
    // table before this member is destroyed.
    std::vector<std::uint8_t> m_data;
};

TEST_F(ShaderTableTest, FirstAppendMakesSlotZeroWithConstructionDefaults) {
    CShader* shader = Add("sh_first");
    EXPECT_EQ(ShaderTable_Count(), 1);
    EXPECT_EQ(ShaderTable_Get(0), shader);
    EXPECT_EQ(ShaderTable_Get(1), nullptr);
    EXPECT_EQ(ShaderTable_Get(-1), nullptr);
    EXPECT_EQ(shader->index, 0);
    EXPECT_STREQ(shader->name, "sh_first");
    EXPECT_EQ(shader->type, 7);
    EXPECT_EQ(shader->errorText, nullptr);
    EXPECT_EQ(shader->compiledIndex, -1);
    EXPECT_EQ(shader->attributeCount, 0);
    EXPECT_NE(shader->attributeNames, nullptr) << "an empty name array, not a missing one";
}

TEST_F(ShaderTableTest, StageValuesLandUnchangedAndOnlyAttributeOffsetsConvert) {
    ShaderStageValues values;
    for (int i = 0; i < 8; ++i)
        values.stages[i] = m_data.data() + i;
    // Pair 2 gets the size -5 between 100, 101 and 103, so a clamp or a sign check would show.
    for (int i = 0; i < 4; ++i)
        values.pairs[i] = {m_data.data() + 10 + i, i == 2 ? -5 : 100 + i};
    values.extra[1] = m_data.data() + 20;
    // Offset 16 becomes the address of byte 16. Offset 0 means no name, and 64 is one past the
    // last byte, 63; both give null but still count as attributes.
    CShader* shader = Add("sh_stages", {0, 16, 0, 64}, values);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(shader->stageData[i], m_data.data() + i);
    EXPECT_EQ(shader->pairData[3], m_data.data() + 13);
    EXPECT_EQ(shader->pairSize[0], 100);
    EXPECT_EQ(shader->pairSize[2], -5);
    EXPECT_EQ(shader->extraData[0], nullptr);
    EXPECT_EQ(shader->extraData[1], m_data.data() + 20);
    ASSERT_EQ(shader->attributeCount, 4);
    EXPECT_EQ(shader->attributeNames[0], nullptr);
    EXPECT_EQ(shader->attributeNames[1], reinterpret_cast<const char*>(m_data.data() + 16));
    EXPECT_EQ(shader->attributeNames[2], nullptr);
    EXPECT_EQ(shader->attributeNames[3], nullptr) << "an offset past the game data points nowhere";
}

TEST_F(ShaderTableTest, ClearingThenReadingTwoEntriesGivesIndexesZeroAndOne) {
    Add("a");
    Add("b");
    Add("c");
    ShaderTable_Clear();
    EXPECT_EQ(ShaderTable_Count(), 0);
    EXPECT_EQ(ShaderTable_Get(0), nullptr);
    // `first` is read after the second append, so appending must not move existing entries.
    CShader* first = Add("d");
    CShader* second = Add("e", {8});
    EXPECT_EQ(ShaderTable_Count(), 2);
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(second->index, 1);
    EXPECT_EQ(ShaderTable_Get(1), second);
}

} // namespace
} // namespace vornak
