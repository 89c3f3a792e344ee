#include "game/facade/map_reads.h"

#include <array>
#include <cstdint>
#include <mutex>

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/call_path.h"
#include "engine/ds/ds_builtin_support.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_tables.h"
#include "game/facade/direct_reads.h"
#include "game/facade/kind_test.h"
#include "game/facade/record_copy.h"
#include "game/registry/game_builtins.h"

namespace vornak::game {
namespace {

/// The key hashes of the number keys read last, each in the slot its bits pick: game code reads
/// its maps by a few constant property codes (a keyframe's, a record's) over and over, and the
/// hash is a CRC of the eight bytes. An entry holds the bits it was worked out for, so a slot
/// shared by two keys only costs the work again.
class NumberKeyHashes {
  public:
    NumberKeyHashes() {
        const RValue zero = RValue_MakeReal(0.0);
        m_slots.fill(Slot{0, vornak::detail::CDS_Map_WorkOutKeyHash(&zero)});
    }
    /// CDS_Map_KeyHash of `key`, a number.
    std::uint32_t Of(const RValue* key) {
        const auto bits = static_cast<std::uint64_t>(key->v64);
        // The bits that vary between small whole numbers are the top ones: fold them down before
        // the multiply spreads them over the slot bits.
        Slot& slot = m_slots[((bits ^ bits >> 32) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
        if (slot.bits != bits) [[unlikely]]
            slot = Slot{bits, vornak::detail::CDS_Map_WorkOutKeyHash(key)};
        return slot.hash;
    }

  private:
    static constexpr int kSlotBits = 6;
    struct Slot {
        std::uint64_t bits;
        std::uint32_t hash;
    };
    std::array<Slot, size_t{1} << kSlotBits> m_slots;
};

NumberKeyHashes g_numberKeyHashes;

[[gnu::always_inline]] inline std::uint32_t MapKeyHash(const RValue* key) {
    return RValue_Kind(key) == KIND_NUMBER ? g_numberKeyHashes.Of(key) : CDS_Map_KeyHash(key);
}

/// The stored value under `key`, whose CDS_Map_KeyHash is `hash`, or null.
[[gnu::always_inline]] inline const RValue* StoredValue(const CDS_Map& map, const RValue* key,
                                                        std::uint32_t hash) {
    const DsMapEntry* entry = map.FindEntry(key, hash);
    return entry != nullptr ? &entry->value : nullptr;
}
[[gnu::always_inline]] inline const RValue* StoredValue(const CDS_Map& map, const RValue* key) {
    return StoredValue(map, key, MapKeyHash(key));
}

/// Whether ds_exists and ds_map_find_value would both be answered beneath their calls.
bool FindAllowed() {
    return DirectReads_Allowed(builtin::ds_exists) && DirectReads_Allowed(builtin::ds_map_find_value);
}

/// The value under key args[1] in the map that number handle args[0] names, unmarked, into
/// `result`; nothing where the handle names no map or the key is absent.
void FindInExistingMap(RValue* const* args, RValue* result) {
    const std::lock_guard<Mutex> lock(DsMutex());
    if (const CDS_Map* map = DS_MapTable().Get(BuiltinArgs(1, args[0]).Int32(0)))
        Ds_SetCopyUnmarked(*result, StoredValue(*map, args[1]));
}

} // namespace

bool MapReads_FindValue(const NameIdRecord& reference, RValue* const* args, RValue* result) {
    // A handle of another kind is converted by the built-in, with its errors.
    if (RValue_Kind(args[0]) != KIND_NUMBER || !DirectReads_Allowed(reference)) return false;
    const CurrentBuiltinScope running(Function_Record(reference.id));
    const std::lock_guard<Mutex> lock(DsMutex());
    // The arguments are side by side, as the built-in reads them.
    const BuiltinArgs arguments(1, args[0]);
    if (const CDS_Map* map = Ds_ArgContainer(DS_MapTable(), arguments, 0))
        Ds_SetCopyUnmarked(*result, StoredValue(*map, args[1]));
    return true;
}

MapNumberKey MapReads_NumberKey(double key) {
    const RValue number = RValue_MakeReal(key);
    return MapNumberKey{number, CDS_Map_KeyHash(&number)};
}

uint32_t MapReads_FindAhead(const RValue* map, const MapNumberKey* keys, int32_t count, RValue* results) {
    if (RValue_Kind(map) != KIND_NUMBER || !DirectReads_Allowed(builtin::ds_map_find_value)) return 0;
    const std::lock_guard<Mutex> lock(DsMutex());
    const CDS_Map* found = DS_MapTable().Get(BuiltinArgs(1, map).Int32(0));
    if (found == nullptr) return 0;
    uint32_t answered = 0;
    for (int32_t i = 0; i < count; ++i) {
        const RValue* value = StoredValue(*found, &keys[i].key, keys[i].hash);
        if (i > 0 && value != nullptr && !Ds_CopiesPlainly(value)) continue;
        Ds_SetCopyUnmarked(results[i], value);
        answered |= 1u << i;
    }
    return answered;
}

bool MapReads_FindIfExists(RValue* const* args, RValue* result) {
    // A handle of another kind is converted by ds_exists, with its errors.
    if (RValue_Kind(args[0]) != KIND_NUMBER || !FindAllowed()) return false;
    FindInExistingMap(args, result);
    return true;
}

bool MapReads_GetOrDefault(RValue* const* args, RValue* result) {
    const RValue* handle = args[0];
    // The whole kind word, as is_undefined tests it: a marked value goes the script's way.
    if ((handle->kind != KIND_NUMBER && handle->kind != KIND_UNDEFINED) ||
        !KindTest_Allowed(builtin::is_undefined) || !FindAllowed())
        return false;
    if (handle->kind == KIND_NUMBER) {
        RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
        FindInExistingMap(args, &value);
        if (value.kind != KIND_UNDEFINED) {
            *result = value;
            return true;
        }
    }
    *result = Value_CopyRecord(*args[2]).Release();
    return true;
}

} // namespace vornak::game
