/*
 * Gives a native library four plain C functions with which it can build and fill a ds_map and post
 * it as an asynchronous event. NativeCallbacks_Register hands over their addresses; the library
 * then calls them itself. The two setters share SetValue, which does the locked write.
 */
#include "engine/net/extensions/native_callbacks.h"

#include <cstdarg>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map.h"
#include "engine/net/async/async_posted_event.h"

namespace vornak {
namespace {

void PostEvent(int32_t map, int32_t subtype) {
    Async_PostEvent(map, subtype);
}

/// `count` triples follow: key text, real, text or null (the real is stored then).
int32_t CreateMapFromPairs(int32_t count, ...) {
    std::vector<DsMapPair> pairs;
    va_list triples;
    va_start(triples, count);
    for (int32_t i = 0; i < count; ++i) {
        DsMapPair pair{};
        // Each triple is read in three separate statements because the order must match the
        // caller's. A count of 2 consumes six arguments, and the real must be passed as a double
        // even when a text is given.
        pair.key = va_arg(triples, const char*);
        pair.real = va_arg(triples, double);
        pair.text = va_arg(triples, const char*);
        pairs.push_back(pair);
    }
    va_end(triples);
    return DS_CreateMapFromPairs(pairs.data(), static_cast<int32_t>(pairs.size()));
}

void SetValue(int32_t map, const char* key, const RValue& value) {
    if (key == nullptr) return;
    // Held from the look-up to the write, so the map found cannot be changed by another holder of
    // the lock in between.
    const std::lock_guard guard(DsMutex());
    CDS_Map* target = DS_GetMap(map);
    // A number that names no map is ignored without an error.
    if (target == nullptr) return;
    RValue name{};
    RValue_InitString(&name, key);
    target->Set(&name, &value);
    RValue_Free(&name);
}

void SetReal(int32_t map, const char* key, double value) {
    SetValue(map, key, RValue_MakeReal(value));
}

void SetString(int32_t map, const char* key, const char* text) {
    RValue value{};
    // A null text is stored as "".
    RValue_InitString(&value, text != nullptr ? text : "");
    SetValue(map, key, value);
    RValue_Free(&value);
}

} // namespace

void NativeCallbacks_Register(void* entry) {
    using Register = void (*)(void*, void*, void*, void*);
    // The library tells the four pointers apart by position alone, so their order must not change.
    reinterpret_cast<Register>(entry)(reinterpret_cast<void*>(&PostEvent),
                                      reinterpret_cast<void*>(&CreateMapFromPairs),
                                      reinterpret_cast<void*>(&SetReal), reinterpret_cast<void*>(&SetString));
}

} // namespace vornak
