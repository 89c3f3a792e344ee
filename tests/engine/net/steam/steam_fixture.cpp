/*
 * Builds and dismantles the surroundings of each Steam test and turns engine results into plain
 * strings for comparison. SetUp resets the shared engine tables and plugs in the fake clock and
 * library loader, Start configures and registers the layer, and Pump advances it. Events then runs
 * the posted asynchronous events through a temporary dispatcher that copies their maps.
 */
#include "tests/engine/net/steam/steam_fixture.h"

#include <cmath>

#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/timing/timing.h"
#include "engine/ds/ds_builtins.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_tables.h"
#include "engine/io/buffers/buffer_builtins.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/json/json_builtins.h"
#include "engine/net/async/async_request.h"
#include "engine/net/steam/steam_layer.h"

namespace vornak::test {
namespace {

// The dispatcher is a plain function without an object, so Events lends it the target vector here.
// It is null outside Events.
std::vector<SteamTest::Pairs>* g_events = nullptr;

void Collect(int32_t, int32_t map) {
    if (g_events != nullptr) g_events->push_back(SteamTest::MapPairs(map));
}

} // namespace

void SteamTest::SetUp() {
    TempSaveRoot::SetUp();
    Timing_SetClock(&clock);
    Error_ResetState();
    Function_FreeTable();
    DS_FreeAll();
    Builtins_RegisterDataStructures();
    Builtins_RegisterJson();
    Builtins_RegisterBuffers();
    exe = game + "vornak";
    Steam_SetLibraryLoader(fake.Loader());
}

void SteamTest::TearDown() {
    // Shutdown comes first because it still needs the client and the clock, both fixture members
    // that are detached further down.
    Steam_Shutdown();
    Steam_SetLibraryLoader({});
    Steam_Configure(0, "");
    Async_SetEventDispatcher(nullptr);
    Async_ClearQueue();
    Buffer_FreeAll();
    DS_FreeAll();
    Function_FreeTable();
    Error_ResetState();
    Timing_SetClock(nullptr);
    TempSaveRoot::TearDown();
}

void SteamTest::Start(int32_t appId) {
    // Registration starts the layer, so the id and path must be set before it.
    Steam_Configure(appId, exe);
    Steam_Register();
}

void SteamTest::StartWithStats() {
    Start();
    fake.QueueCallback(steam::kUserStatsReceived,
                       steam::UserStatsReceived_t{777, steam::kResultOk, fake.steamId});
    Pump();
}

void SteamTest::Pump() {
    Steam_Update();
}

std::vector<SteamTest::Pairs> SteamTest::Events() {
    std::vector<Pairs> events;
    g_events = &events;
    // The earlier dispatcher is put back after the walk, before the local vector goes away.
    const AsyncEventDispatcher previous = Async_SetEventDispatcher(&Collect);
    Async_ProcessQueue();
    Async_SetEventDispatcher(previous);
    g_events = nullptr;
    return events;
}

std::string SteamTest::Log() const {
    std::string text;
    for (const std::string& line : Lines())
        text += line;
    return text;
}

SteamTest::Pairs SteamTest::MapPairs(int32_t index) {
    Pairs pairs;
    CDS_Map* map = DS_GetMap(index);
    if (map == nullptr) return pairs;
    for (DsMapEntry* entry = map->FindFirst(); entry != nullptr; entry = map->FindNext(&entry->key)) {
        const RValue& value = entry->value;
        std::string text;
        switch (RValue_Kind(&value)) {
        case KIND_STRING:
            text = RValue_GetStringOrEmpty(&value);
            break;
        case KIND_INT64:
            // The suffix keeps types apart: a 64-bit 5 gives "5L", a real 5 gives "5".
            text = std::to_string(value.v64) + "L";
            break;
        default:
            // Reals are rounded to whole numbers, so 0.75 would read as "1".
            text = std::to_string(static_cast<int64_t>(std::llround(value.real)));
        }
        pairs[RValue_GetStringOrEmpty(&entry->key)] = text;
    }
    return pairs;
}

} // namespace vornak::test
