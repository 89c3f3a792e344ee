/*
 * Starts and stops the collector for several headers and checks that one global object serves both
 * the collector and the variables. The collector, its thread and the global object outlive a
 * single call, so each pass tears them down before the next header is tried.
 */
#include "engine/data/game_collector.h"

#include <gtest/gtest.h>

#include "engine/core/gc/gc_collector.h"
#include "engine/core/gc/gc_thread.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/objects/object_base.h"
#include "engine/data/game_header.h"

namespace vornak {
namespace {

struct CollectorSwitchCase {
    std::uint8_t bytecodeVersion;
    std::uint32_t infoFlags;
    bool enabled;
};

TEST(GameCollector, TheHeaderBitSwitchesTheCollectorOverTheVariablesGlobalObject) {
    // The last row sets the collector bit on version 7, where it does not count; the first shows
    // it counting from version 8.
    const CollectorSwitchCase cases[] = {
        {8, GameHeader::kInfoGarbageCollection, true},
        {17, GameHeader::kInfoGarbageCollection | GameHeader::kInfoSteam, true},
        {17, GameHeader::kInfoSteam, false},
        {7, GameHeader::kInfoGarbageCollection, false},
    };
    for (const CollectorSwitchCase& c : cases) {
        GameHeader header;
        header.bytecodeVersion = c.bytecodeVersion;
        header.infoFlags = c.infoFlags;
        // The 12 becomes the global object's slot count, and the object is made whether or not the
        // collector is enabled.
        WZObjectBase* global = GameData_StartCollector(header, 12);
        ASSERT_NE(global, nullptr);
        EXPECT_EQ(GameData_StartCollector(header, 12), global) << "made once";
        EXPECT_EQ(Variable_GlobalObject(), global) << "one global object for the collector and the variables";
        EXPECT_EQ(GC_IsEnabled(), c.enabled);
        EXPECT_EQ(GC_ThreadRunning(), c.enabled);
        EXPECT_EQ(global->generation, 3);
        EXPECT_EQ(global->slotCount, 12);
        // Only an enabled collector lists the global object in the remembered set of its
        // generation, 3.
        EXPECT_EQ(GC_Generation(3).remembered.Contains(global), c.enabled);

        GameData_StopCollector();
        EXPECT_EQ(Variable_GlobalObject(), nullptr);
        EXPECT_EQ(GC_GlobalObject(), nullptr);
        EXPECT_FALSE(GC_ThreadRunning());
        // Turns the collector off and frees the pool, so that an enabled case leaves nothing
        // behind for a disabled one.
        GC_Init(false);
        WZObjectBase_FreePool();
    }
}

} // namespace
} // namespace vornak
