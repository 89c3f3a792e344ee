#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/vm/debug/debug_hooks.h"
#include "engine/vm/debug/debug_link_state.h"
#include "engine/vm/debug/debug_mouse.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak {
namespace {

float g_mouseX = 0, g_mouseY = 0;

void FakeMouse(float* x, float* y) {
    *x = g_mouseX;
    *y = g_mouseY;
}

/// A room of two overlapping 16 x 16 instances: 100001 at (0, 0), then 100002 at (8, 8).
class DebugMouseTest : public ::testing::Test {
  protected:
    DebugMouseTest() {
        m_sprites.Add(1, 16, 16);
        std::vector<std::unique_ptr<CRoom>> rooms;
        rooms.push_back(std::make_unique<CRoom>());
        Room_InstallLiveRooms(std::move(rooms), 0);
        for (int i = 0; i < 2; ++i) {
            m_instances.push_back(std::make_unique<CInstance>(8.0f * i, 8.0f * i, 100001 + i, -1, false));
            m_instances.back()->SetSpriteIndex(1);
            InstanceList_Append(&Room_Current()->activeInstances, m_instances.back().get());
        }
        Debugger_SetHooks({.mouseInRoom = FakeMouse});
        Debug_ForgetMousePosition();
    }
    ~DebugMouseTest() override {
        for (const auto& instance : m_instances)
            InstanceList_Remove(&Room_Current()->activeInstances, instance.get());
        Room_DiscardLiveRooms();
        Debugger_SetHooks(DebugHooks{});
        Debug_ForgetMousePosition();
    }

    /// Moves the mouse, looks, and answers the instance noted for command 15 (-1 for none).
    static int32_t UnderMouseAt(float x, float y) {
        g_mouseX = x;
        g_mouseY = y;
        const bool found = Debug_InstanceUnderMouse();
        const int32_t noted = detail::DebugLink().instanceUnderMouse;
        EXPECT_EQ(found, noted >= 0);
        return noted;
    }

    test::FakeSprites m_sprites;
    std::vector<std::unique_ptr<CInstance>> m_instances;
};

TEST_F(DebugMouseTest, TheFirstActiveInstanceWhoseShapeHoldsTheMouseIsNoted) {
    EXPECT_EQ(UnderMouseAt(4, 4), 100001);
    EXPECT_EQ(UnderMouseAt(12, 12), 100001) << "both hold it: the first in the list";
    EXPECT_EQ(UnderMouseAt(20, 20), 100002);
    EXPECT_EQ(UnderMouseAt(40, 40), -1);

    m_instances[0]->instanceFlags |= kInstanceInDeactivatedList;
    EXPECT_EQ(UnderMouseAt(12, 12), 100002) << "a deactivated instance is passed over";
    m_instances[0]->instanceFlags &= ~kInstanceInDeactivatedList;
    EXPECT_EQ(UnderMouseAt(12, 12), 100002) << "the mouse did not move: no new look";
}

} // namespace
} // namespace vornak
