/*
 * Runs three walkers and a step counter on top of the room world by calling two compiled scripts
 * looked up by name. Entering the first room finds the scripts and, when both exist, resets the
 * demo state; from then on a Step pass advances it and a Draw pass paints it, after the base
 * class's own pass. Without the scripts, or once the rooms are freed, the base class's behaviour
 * is all that remains.
 */
#include "demo/demo_world.h"

#include "engine/core/console.h"
#include "engine/core/script_table.h"
#include "engine/core/value.h"
#include "engine/core/value_convert.h"
#include "engine/gfx/draw_shapes.h"

namespace vornak::demo {
namespace {

ScriptFn FindScript(const char* name) {
    const CScript* script = Script_Get(Script_FindByName(name));
    const CompiledFunctionEntry* entry = script ? script->CompiledEntry() : nullptr;
    return entry ? entry->script : nullptr;
}

/// Calls a compiled script as game code would: no self, numbers as arguments.
template <typename... Numbers> double CallScript(ScriptFn script, Numbers... numbers) {
    // These Values own the arguments that the pointers refer to, so they must live until the call
    // returns. At least one number is needed, since an array of size zero is not valid C++.
    Value arguments[] = {Value(static_cast<double>(numbers))...};
    RValue* pointers[sizeof...(Numbers)];
    for (size_t i = 0; i < sizeof...(Numbers); ++i)
        pointers[i] = arguments[i].raw();
    // Starts at 0, which is what the caller gets if the script leaves the result unwritten.
    Value result(0.0);
    script(nullptr, nullptr, *result.raw(), static_cast<int32_t>(sizeof...(Numbers)), pointers);
    return RValue_GetReal(result.raw());
}

} // namespace

void DemoWorld::StartFirstRoom() {
    RoomPassWorld::StartFirstRoom();
    m_walk = FindScript("scr_demo_walk");
    m_count = FindScript("scr_demo_count");
    m_active = m_walk != nullptr && m_count != nullptr;
    if (!m_active) return;
    m_walkers = {{{0, 60, 1, 0xff4040e0}, {100, 120, 2, 0xff40e040}, {200, 180, -3, 0xffe04040}}};
    m_countedSteps = 0;
    ReleaseConsole().Output("demo: room entered: %d obj_demo_walker, 1 obj_demo_counter, room speed %d\n",
                            kWalkers, m_roomSpeed);
}

void DemoWorld::LeaveRoomForGameEnd() {
    if (m_active) Report("game end");
    RoomPassWorld::LeaveRoomForGameEnd();
}

void DemoWorld::FreeRooms() {
    m_active = false;
    RoomPassWorld::FreeRooms();
}

int32_t* DemoWorld::CurrentRoomSpeed() {
    return m_active ? &m_roomSpeed : RoomPassWorld::CurrentRoomSpeed();
}

void DemoWorld::RunPass(StepPass pass) {
    RoomPassWorld::RunPass(pass);
    if (!m_active) return;
    if (pass == StepPass::Step) Step();
    if (pass == StepPass::Draw) Draw();
}

void DemoWorld::Step() {
    for (Walker& walker : m_walkers)
        walker.x = CallScript(m_walk, walker.x, walker.speed, kRoomWidth);
    m_countedSteps = static_cast<int32_t>(CallScript(m_count, m_countedSteps));
    if (m_countedSteps % kReportEvery == 0) Report("step");
}

void DemoWorld::Draw() const {
    Draw_Clear(0xff302018);
    for (const Walker& walker : m_walkers)
        Draw_RectangleColour(static_cast<float>(walker.x), static_cast<float>(walker.y),
                             static_cast<float>(walker.x + 16), static_cast<float>(walker.y + 16),
                             walker.colour, walker.colour, walker.colour, walker.colour, 0);
    // The bar's width is the count wrapped at the room's width: 350 counted steps give 350 % 320 =
    // 30 pixels.
    const float bar = static_cast<float>(m_countedSteps % kRoomWidth);
    Draw_RectangleColour(0, 220, bar, 228, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0);
}

void DemoWorld::Report(const char* when) const {
    ReleaseConsole().Output("demo: %s %d: walkers at x = %g, %g, %g; obj_demo_counter counted %d steps\n",
                            when, m_countedSteps, m_walkers[0].x, m_walkers[1].x, m_walkers[2].x,
                            m_countedSteps);
}

} // namespace vornak::demo
