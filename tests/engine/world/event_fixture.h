/*
 * Runs object events through compiled handlers and records which of them ran, and in what order.
 * Each handler is a template instance that passes its own number to g_handlerHook, which EventTest
 * points at Run. A test calls On for code ids, passes them to Object, calls Load to build the
 * tables, and then spawns instances. Events performed on those instances reach Run, which adds a
 * line to the trace and runs the optional action. The link, the hook and the object table are
 * global, so the destructor undoes what the constructor set up.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/code/code_mode.h"
#include "engine/core/code/code_record.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/core/report/error_context.h"
#include "engine/data/object_chunk.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/objects/event_passes.h"
#include "engine/world/objects/event_room.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/object_table.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak::test {

/// The instances of an object instance list, in the order walks visit them.
inline std::vector<CInstance*> Listed(const ObjectInstanceList& list) {
    return {list.begin(), list.end()};
}

/// Handler code ids available to one test.
constexpr int kHandlerCount = 96;

/// What runs for a handler code id; set by the fixture in use.
inline std::function<void(int code, CInstance* self, CInstance* other)> g_handlerHook;

// A plain function pointer cannot carry an id, so N is baked into each instance and the target
// sits in a global. Without a hook the handler does nothing.
template <int N> void Handler(CInstance* self, CInstance* other) {
    if (g_handlerHook) g_handlerHook(N, self, other);
}

template <int... N>
std::array<CompiledFunction, sizeof...(N)> MakeHandlers(std::integer_sequence<int, N...>) {
    // Static because the table entries hold c_str() pointers into these strings and outlive this
    // call.
    static std::array<std::string, sizeof...(N)> names{("wzl_Object_h" + std::to_string(N))...};
    return {CompiledFunction{names[N].c_str(), nullptr, &Handler<N>}...};
}

inline const std::array<CompiledFunction, kHandlerCount>& HandlerFunctions() {
    // Built once on first use and kept, so the data pointer given to the link stays valid for all
    // tests.
    static const auto functions = MakeHandlers(std::make_integer_sequence<int, kHandlerCount>{});
    return functions;
}

/// The room for event tests: objects from the object table, the pass stamp of the event passes,
/// boxes and the active list of FakeRoom.
class EventTestRoom : public FakeRoom, public EventRoom {
  public:
    // Bases are built before members, so only the address of pendingRoom is passed on here.
    // m_previousEventRoom is declared last, which means the room is registered after the other
    // members have their values.
    EventTestRoom() : EventRoom(&pendingRoom), m_previousEventRoom(Event_SetRoom(this)) {}
    ~EventTestRoom() override { Event_SetRoom(m_previousEventRoom); }

    CObject* Object_GetByIndex(std::int32_t index) override { return Object_Get(index); }
    void Object_AddInstance(CObject* object, CInstance* instance) override {
        // The vornak:: prefix is needed: the bare name would find this member and call itself
        // without end.
        vornak::Object_AddInstance(object, instance);
    }
    void Object_RemoveInstance(CObject* object, CInstance* instance) override {
        vornak::Object_RemoveInstance(object, instance);
    }
    std::uint64_t InstancePassCounter() const override { return Event_PassCounter(); }
    void CInstance_RemoveFromRoomLists(CInstance* instance) override {
        InstanceList_Remove(&roomList, instance);
    }

    bool RoomIsPersistent() const override { return persistent; }
    std::int32_t RoomWidth() const override { return width; }
    std::int32_t RoomHeight() const override { return height; }
    bool ViewsEnabled() const override { return !views.empty(); }
    // For a view that is not in the map it returns false and leaves *area untouched.
    bool View(std::int32_t k, ViewArea* area) override {
        const auto it = views.find(k);
        if (it == views.end()) return false;
        *area = it->second;
        return true;
    }

    std::int32_t pendingRoom = -1;
    bool persistent = false;
    std::int32_t width = 100;
    std::int32_t height = 100;
    std::map<std::int32_t, ViewArea> views;

  private:
    EventRoom* m_previousEventRoom;
};

/// A game of objects whose handlers record "<instance id - 100000>:<type>.<subtype>" and may act.
class EventTest : public ::testing::Test {
  protected:
    EventTest() : m_previousCompiledMode(Code_CompiledMode()) {
        Code_SetCompiledMode(true);
        // The filler is installed before CompiledGame_InitLink so that the link can be filled from
        // it.
        CompiledGame_SetLinkFiller([](CompiledGameLink* link) {
            link->compiledFunctionCount = kHandlerCount;
            link->compiledFunctions = HandlerFunctions().data();
        });
        CompiledGame_InitLink(&m_link);
        // Names are listed in handler order, so code id N is bound to Handler<N>. Run depends on
        // this when it looks up a code.
        std::vector<std::string_view> names;
        for (const CompiledFunction& f : HandlerFunctions())
            names.emplace_back(f.name);
        CompiledGame_BindCode(m_link, names);
        g_handlerHook = [this](int code, CInstance* self, CInstance* other) { Run(code, self, other); };
        Object_InitTable();
        Error_EventContext() = ErrorEventContext{};
    }
    ~EventTest() override {
        // Instances go first, while the objects whose lists they are in still exist. The hook
        // holds this fixture's address and must be cleared before the fixture is gone.
        m_instances.clear();
        Object_FreeAll();
        g_handlerHook = nullptr;
        CCode_FreeTable();
        CompiledGame_Unbind();
        CompiledGame_SetLinkFiller(nullptr);
        Code_SetCompiledMode(m_previousCompiledMode);
    }

    /// A handler for (type, subtype); `action` runs after the trace line is written.
    ObjectEvent On(std::int32_t type, std::int32_t subtype,
                   std::function<void(CInstance*)> action = nullptr) {
        // Code ids are handed out from 0 and pick a bound handler, so one test can use at most
        // kHandlerCount of them.
        const int code = m_nextCode++;
        m_types[code] = {type, subtype};
        if (action) m_actions[code] = std::move(action);
        return ObjectEvent{subtype, code};
    }

    /// Object record `index` with a parent and handlers.
    void Object(std::int32_t index, std::int32_t parent,
                std::vector<std::pair<std::int32_t, ObjectEvent>> events, std::int32_t sprite = -1) {
        // Indices may come in any order. Calling this with index 5 first leaves records 0 to 4 as
        // empty optionals.
        if (m_records.size() <= static_cast<std::size_t>(index))
            m_records.resize(static_cast<std::size_t>(index) + 1);
        ObjectRecord record;
        // Each name has its own heap string, so its characters stay in place when m_names grows,
        // even for short names stored inside the string object.
        m_names.push_back(std::make_unique<std::string>("obj" + std::to_string(index)));
        record.name = *m_names.back();
        record.parentIndex = parent;
        record.spriteIndex = sprite;
        record.events.resize(kEventTypeCount);
        for (const auto& [type, event] : events)
            record.events[static_cast<std::size_t>(type)].push_back(event);
        m_records[static_cast<std::size_t>(index)] = std::move(record);
    }

    /// Loads the objects and builds the per-event lists.
    void Load() {
        // The per-event lists are built from the loaded objects, so this order is fixed. Objects
        // described after Load stay out until it is called again.
        Object_LoadAll(m_records, true);
        ObjectLists_Rebuild(false);
    }

    /// A new instance in the room; its id is 100000 + a running number from 1.
    CInstance* Spawn(std::int32_t objectIndex, float x = 50, float y = 50) {
        auto instance = std::make_unique<CInstance>(x, y, 100000 + ++m_nextId, objectIndex, true);
        InstanceList_InsertByDepth(&m_room.roomList, instance.get());
        // Moving the unique_ptr does not move the instance, so the pointer already in the room
        // list stays valid. The fixture keeps ownership of the returned instance.
        m_instances.push_back(std::move(instance));
        return m_instances.back().get();
    }

    std::string Trace() const {
        std::string out;
        // Joins the lines with single spaces, for example "1:3.0 2:3.0" when two instances each
        // ran type 3, subtype 0.
        for (const std::string& line : m_trace)
            out += (out.empty() ? "" : " ") + line;
        return out;
    }
    void ClearTrace() { m_trace.clear(); }

    EventTestRoom m_room;
    FakeSprites m_sprites;

  private:
    void Run(int code, CInstance* self, CInstance*) {
        const auto [type, subtype] = m_types[code];
        // The line is written before the action runs, so events that the action performs appear
        // after the one that caused them.
        m_trace.push_back(std::to_string(self->id - 100000) + ":" + std::to_string(type) + "." +
                          std::to_string(subtype));
        const auto it = m_actions.find(code);
        if (it != m_actions.end()) it->second(self);
    }

    bool m_previousCompiledMode;
    CompiledGameLink m_link{};
    std::vector<std::optional<ObjectRecord>> m_records;
    std::vector<std::unique_ptr<std::string>> m_names;
    std::map<int, std::pair<std::int32_t, std::int32_t>> m_types;
    std::map<int, std::function<void(CInstance*)>> m_actions;
    std::vector<std::unique_ptr<CInstance>> m_instances;
    std::vector<std::string> m_trace;
    int m_nextCode = 0;
    std::int32_t m_nextId = 0;
};

} // namespace vornak::test
