#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/core/values/value.h"
#include "engine/ds/ds_builtin_support.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_list.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_tables.h"
#include "game/facade/map_reads.h"

// The reads of the game's maps and lists as the engine's built-ins make them, without a script
// or a call around them: the floor of a bench whose data lives in those structures. Each is the
// least such a read costs: the hash of a constant key worked out once, the map found once for
// the reads that follow one another.
namespace vornak::bench {

/// A number key with its hash, worked out once.
using NumberKey = game::MapNumberKey;

/// The keys 0 to count - 1, each with its hash.
class SmallNumberKeys {
  public:
    explicit SmallNumberKeys(std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i)
            m_keys.push_back(game::MapReads_NumberKey(i));
    }
    const NumberKey& operator[](double key) const { return m_keys[static_cast<size_t>(key)]; }

  private:
    std::vector<NumberKey> m_keys;
};

/// A map found in its table, under the data structures' lock while it is held.
class LockedMap {
  public:
    explicit LockedMap(const Value& map) : m_lock(DsMutex()), m_map(DS_MapTable().Get(map.int32())) {}

    /// The value under `key`, undefined for no map or no key, as ds_map_find_value answers.
    Value Read(const NumberKey& key) const {
        Value result;
        if (m_map == nullptr) return result;
        if (const DsMapEntry* entry = m_map->FindEntry(&key.key, key.hash))
            Ds_SetCopyUnmarked(*result.raw(), &entry->value);
        return result;
    }

  private:
    std::lock_guard<Mutex> m_lock;
    const CDS_Map* m_map;
};

/// One read of map `map`.
inline Value EngineMapRead(const Value& map, const NumberKey& key) {
    return LockedMap(map).Read(key);
}

/// Element `position` of list `list`, undefined for no list or no element, as
/// ds_list_find_value reads it.
inline Value EngineListRead(const Value& list, std::int32_t position) {
    Value result;
    if (const CDS_List* found = DS_ListTable().Get(list.int32()))
        Ds_SetCopyUnmarked(*result.raw(), found->GetItem(position));
    return result;
}

/// The size of list `list`, 0 for no list.
inline std::int32_t EngineListSize(const Value& list) {
    const CDS_List* found = DS_ListTable().Get(list.int32());
    return found != nullptr ? found->Size() : 0;
}

/// The length of an array's first row, 0 for anything else, as array_length_1d answers.
inline std::int32_t ArrayLength(const Value& array) {
    if (array.kind() != KIND_ARRAY || array.raw()->arr == nullptr || array.raw()->arr->rowCount == 0)
        return 0;
    return array.raw()->arr->rows[0].length;
}

} // namespace vornak::bench
