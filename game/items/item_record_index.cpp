/*
 * Answers look-ups of a record by id from a copy of the list's ids sorted by number, with a plain
 * walk of the list behind it. FindById rebuilds the copy when the list's handle or size has
 * changed, takes a candidate by binary search or from the small table of remembered answers, and
 * checks it against the live list before returning it. The remembered answers point into
 * m_entries, so the two are replaced together.
 */
#include "game/items/item_record_index.h"
#include "game/facade/number_kind.h"

#include <algorithm>
#include <cmath>

#include "game/facade/script_constants.h"
#include "game/items/item_keys.h"

namespace vornak::game {
namespace {

/// A number the index can order: not NaN, which no order places.
bool IsOrderable(const Value& value) {
    return NumberKind_IsNumberOrBool(value) && !std::isnan(value.real());
}

/// How far apart, as doubles, two numbers the script's == finds equal can be: the epsilon
/// between reals, single precision where a 32-bit integer meets a real, and truncation to an
/// integer where a 64-bit integer takes part.
double EqualReach(double number) {
    // Only a search window, so it may be too wide but not too narrow: for 40 it admits keys from
    // about 39 to 41, and FirstEqual then tests each with ==.
    return MathEpsilon + 1 + std::fabs(number) * 1e-6;
}

/// The record's property as the walk reads it.
Value PropertyOf(const GameCode& code, const Value& record, double property, const Value& missing) {
    if (record.kind() == KIND_UNDEFINED) return missing;
    Value value = code.FindInMapIfExists(record, property);
    return value.kind() == KIND_UNDEFINED ? missing : value;
}

/// The same handle: kind and bits, so no epsilon can make two handles one.
bool SameHandle(const Value& a, const Value& b) {
    return a.kind() == b.kind() && a.raw()->v64 == b.raw()->v64;
}

} // namespace

Value ItemRecords_Walk(const GameCode& code, const Value& records, int32_t count, double property,
                       const Value& missing, const Value& wanted) {
    for (int32_t i = 0; i < count; ++i) {
        const Value record = code.Call(builtin::ds_list_find_value, records, i);
        if (PropertyOf(code, record, property, missing) == wanted) return record;
    }
    return Value();
}

Value ItemRecordIndex::FindById(const GameCode& code, const Value& wanted) {
    const Value records = code.Global(var::base_items);
    const int32_t count = code.Call(builtin::ds_list_size, records).int32();
    if (IsOrderable(wanted)) {
        if (!SameHandle(records, m_records) || count != m_count) Build(code, records, count);
        if (const Entry* entry = m_usable ? FirstEqualRemembered(wanted) : nullptr) {
            if (StillHolds(code, records, *entry, wanted)) return entry->record;
            // The rebuild serves later calls; this one falls through to the walk.
            Build(code, records, count);
        }
    }
    return ItemRecords_Walk(code, records, count, item_property::kId, Value(), wanted);
}

void ItemRecordIndex::Forget() {
    m_records = Value();
    // No list has this size, so the next numeric look-up builds again whatever its handle.
    m_count = -1;
    m_usable = false;
    m_entries.clear();
    m_answers.fill(Answer{});
}

void ItemRecordIndex::Build(const GameCode& code, const Value& records, int32_t count) {
    m_records = records;
    m_count = count;
    m_usable = true;
    m_entries.clear();
    m_answers.fill(Answer{});
    for (int32_t i = 0; i < count; ++i) {
        Value record = code.Call(builtin::ds_list_find_value, records, i);
        Value id = PropertyOf(code, record, item_property::kId, Value());
        // A missing id never equals a number.
        if (id.kind() == KIND_UNDEFINED) continue;
        if (!IsOrderable(id)) {
            // One such id turns the whole index off. m_records and m_count stay set, so later
            // calls go straight to the walk instead of rebuilding each time.
            m_usable = false;
            m_entries.clear();
            return;
        }
        // Read before the next line moves id away.
        const double key = id.real();
        m_entries.push_back(Entry{key, i, std::move(id), std::move(record)});
    }
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.position < b.position;
    });
}

const ItemRecordIndex::Entry* ItemRecordIndex::FirstEqualRemembered(const Value& wanted) {
    const uint32_t kind = wanted.kind();
    const int64_t bits = wanted.raw()->v64;
    // Small whole doubles differ only in their upper 32 bits, so these are folded down before the
    // multiplication spreads them; the shift by 58 leaves 0 to 63, a slot of m_answers.
    const auto spread = static_cast<uint64_t>(bits ^ bits >> 32) * 0x9E3779B97F4A7C15ull;
    Answer& answer = m_answers[spread >> 58];
    // A null entry is remembered too. Without held, an empty slot would pass for the answer to an
    // id whose kind and bits are all zero.
    if (!answer.held || answer.kind != kind || answer.bits != bits)
        answer = Answer{kind, bits, FirstEqual(wanted), true};
    return answer.entry;
}

const ItemRecordIndex::Entry* ItemRecordIndex::FirstEqual(const Value& wanted) const {
    const double number = wanted.real();
    const double reach = EqualReach(number);
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), number - reach,
                               [](const Entry& entry, double key) { return entry.key < key; });
    const Entry* first = nullptr;
    for (; it != m_entries.end() && it->key <= number + reach; ++it) {
        // The lowest position wins, not the lowest key: of two equal ids at positions 7 and 3, the
        // walk would meet 3 first.
        if ((first == nullptr || it->position < first->position) && it->id == wanted) first = &*it;
    }
    return first;
}

bool ItemRecordIndex::StillHolds(const GameCode& code, const Value& records, const Entry& entry,
                                 const Value& wanted) const {
    const Value record = code.Call(builtin::ds_list_find_value, records, entry.position);
    return SameHandle(record, entry.record) &&
           PropertyOf(code, record, item_property::kId, Value()) == wanted;
}

ItemRecordIndex& ItemRecords_IdIndex() {
    static ItemRecordIndex index;
    return index;
}

} // namespace vornak::game
