#pragma once

#include "engine/ds/ds_tables.h"
#include "engine/net/async/async_request.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vornak::test {

/// One asynchronous event as the instances would have seen it.
struct SeenEvent {
    int32_t subtype;
    int32_t mapIndex;
    std::map<std::string, std::string> map; ///< the map's pairs, numbers printed as integers
    bool operator==(const SeenEvent&) const = default;
};

/// Stands in for the instance layer: records every dispatched event with a copy of its map, and
/// runs an optional action inside the event (event code).
class AsyncEventsFake {
  public:
    AsyncEventsFake() : m_previous(Async_SetEventDispatcher(&Dispatch)) { Instance() = this; }
    ~AsyncEventsFake() {
        Async_SetEventDispatcher(m_previous);
        Async_ClearQueue();
        Instance() = nullptr;
    }
    AsyncEventsFake(const AsyncEventsFake&) = delete;
    AsyncEventsFake& operator=(const AsyncEventsFake&) = delete;

    std::vector<SeenEvent> seen;
    std::function<void(const SeenEvent&)> onEvent;

    /// The pairs of a live map, numbers printed without decimals.
    static std::map<std::string, std::string> MapPairs(int32_t index);

  private:
    static AsyncEventsFake*& Instance() {
        static AsyncEventsFake* instance = nullptr;
        return instance;
    }
    static void Dispatch(int32_t subtype, int32_t mapIndex) {
        AsyncEventsFake* self = Instance();
        EXPECT_EQ(Async_Load(), mapIndex) << "async_load names the event's map while it runs";
        self->seen.push_back({subtype, mapIndex, MapPairs(mapIndex)});
        if (self->onEvent) self->onEvent(self->seen.back());
    }

    AsyncEventDispatcher m_previous;
};

inline std::map<std::string, std::string> AsyncEventsFake::MapPairs(int32_t index) {
    std::map<std::string, std::string> pairs;
    CDS_Map* map = DS_GetMap(index);
    if (map == nullptr) return pairs;
    for (DsMapEntry* entry = map->FindFirst(); entry != nullptr; entry = map->FindNext(&entry->key)) {
        const RValue& value = entry->value;
        pairs[RValue_GetStringOrEmpty(&entry->key)] = RValue_Kind(&value) == KIND_STRING
                                                          ? RValue_GetStringOrEmpty(&value)
                                                          : std::to_string(static_cast<int64_t>(value.real));
    }
    return pairs;
}

} // namespace vornak::test
