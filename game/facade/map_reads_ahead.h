#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/facade/game_code.h"
#include "game/facade/map_reads.h"

namespace vornak::game {

/// The keys of a MapReadsAhead, their hashes worked out once: make them once, at first use.
template <size_t N> std::array<MapNumberKey, N> MapReads_NumberKeys(const std::array<int32_t, N>& keys) {
    std::array<MapNumberKey, N> numbers;
    for (size_t i = 0; i < N; ++i)
        numbers[i] = MapReads_NumberKey(keys[i]);
    return numbers;
}

/// ds_map_find_value(map, key) for a few number keys of one map that game code reads in turn,
/// answered together where nothing can tell (MapReads_FindAhead): made where the first read
/// stands, with nothing run between the reads that writes a map. Find(i) is the i-th read at its
/// own point, the call itself where it was not answered ahead. `map` and `keys` must outlive it.
template <size_t N> class MapReadsAhead {
  public:
    MapReadsAhead(const GameCode& code, const Value& map, const std::array<MapNumberKey, N>& keys)
        : m_code(code), m_map(map), m_keys(keys) {
        for (RValue& value : m_values)
            value = RValue_MakeEmpty(KIND_UNDEFINED);
        m_answered = MapReads_FindAhead(map.raw(), keys.data(), static_cast<int32_t>(N), m_values.data());
    }
    ~MapReadsAhead() {
        for (RValue& value : m_values)
            RValue_Free(&value);
    }
    MapReadsAhead(const MapReadsAhead&) = delete;
    MapReadsAhead& operator=(const MapReadsAhead&) = delete;

    /// ds_map_find_value(map, keys[i]); once for each key.
    [[gnu::always_inline]] Value Find(size_t i) {
        if ((m_answered >> i & 1u) == 0) [[unlikely]]
            return m_code.Call(builtin::ds_map_find_value, m_map, m_keys[i].key.real);
        Value value = Value::Adopt(m_values[i]);
        m_values[i] = RValue_MakeEmpty(KIND_UNDEFINED);
        return value;
    }

  private:
    static_assert(N <= 32, "one answered bit per key");

    const GameCode& m_code;
    const Value& m_map;
    const std::array<MapNumberKey, N>& m_keys;
    std::array<RValue, N> m_values;
    uint32_t m_answered = 0;
};

} // namespace vornak::game
