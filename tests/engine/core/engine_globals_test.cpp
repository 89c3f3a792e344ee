#include "engine/core/strings/engine_globals.h"

#include <gtest/gtest.h>

#include "engine/core/memory/code_memory.h"
#include "engine/core/memory/memory_manager.h"

namespace vornak {
namespace {

TEST(EngineGlobals, TheHighScoreDefaultNameIsBuiltOnce) {
    EngineGlobals_Init();
    SharedString* name = EngineGlobals_HighScoreDefaultName();
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(SharedString_Text(name), "<nobody>");
    EXPECT_EQ(name->length, 8);
    EXPECT_EQ(name->refcount.load(), 1);
    EngineGlobals_Init();
    EXPECT_EQ(EngineGlobals_HighScoreDefaultName(), name);
}

TEST(CodeMemory, BlocksComeFromTheMemoryManagerAndKeepTheirBytesWhenGrown) {
    auto* block = static_cast<char*>(CodeMain_Alloc(600));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(MemoryManager_IsAllocated(block));
    block[0] = 'k';
    block = static_cast<char*>(CodeMain_Realloc(block, 6000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], 'k');
    CodeMain_Free(block);
    VMExec_Free(nullptr);
    EXPECT_EQ(CodeMain_Alloc(0), nullptr);
}

} // namespace
} // namespace vornak
