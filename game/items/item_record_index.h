#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/values/value.h"
#include "game/facade/game_code.h"

// The records of `base_items` by id, kept beside the list so that a look-up by id reads one
// record instead of walking all of them: every rune of every stat of a weapon looks its record
// up, several times a frame.
namespace vornak::game {

/// The first record of `base_items` whose id (property 1) equals a number, as the walk from
/// position 0 finds it under the script's ==. The index is built from the list on first use and
/// again whenever the list it was built from is no longer `base_items` or has another size (the
/// catalogue appends its records one by one). Every answer it gives is checked against the list
/// first: the record still stands at its position, is a map and still has that id; when it is
/// not, the index is built again. An id the index does not hold, an id that is no number, and a
/// database holding ids that are neither numbers nor missing are answered by the walk itself, so
/// they give exactly what the walk gives. An id written in place into a record that stands before
/// the indexed one is not seen; the game writes no record after the catalogue has built it.
class ItemRecordIndex {
  public:
    /// The record, or undefined for none.
    Value FindById(const GameCode& code, const Value& wanted);
    /// Drops the index, for a new database: its list and records may reuse the handles of the
    /// last one, which the checks would take for the old ones.
    void Forget();

  private:
    struct Entry {
        double key;       ///< the id as a number, the index's order
        int32_t position; ///< its record's position in the list
        Value id;         ///< the id as stored, compared with the script's ==
        Value record;
    };

    /// FirstEqual's answer for an id asked before: the kind and bits of the id, and the entry.
    struct Answer {
        uint32_t kind = 0;
        int64_t bits = 0;
        const Entry* entry = nullptr;
        bool held = false;
    };

    void Build(const GameCode& code, const Value& records, int32_t count);
    /// FirstEqual, remembered for the ids asked last: the same id has the same answer among the
    /// same entries, and every rune of every stat asks again.
    const Entry* FirstEqualRemembered(const Value& wanted);
    /// The entry of the earliest record whose id equals `wanted`, or null.
    const Entry* FirstEqual(const Value& wanted) const;
    bool StillHolds(const GameCode& code, const Value& records, const Entry& entry,
                    const Value& wanted) const;

    Value m_records;
    int32_t m_count = -1;
    /// False when a record's id is of a kind the index does not order (texts, arrays, NaN).
    bool m_usable = false;
    std::vector<Entry> m_entries;
    /// Emptied whenever the entries change.
    std::array<Answer, 64> m_answers{};
};

/// The one index of the game's item database.
ItemRecordIndex& ItemRecords_IdIndex();

/// The walk itself: the first record of `records` (a list of `count` records) whose `property`
/// equals `wanted`, a record that is no map or lacks the property reading as `missing`, as
/// scr_ds_map_get answers; undefined for none. Nothing that runs during the walk can change the
/// list, so its size is read once, by the caller.
Value ItemRecords_Walk(const GameCode& code, const Value& records, int32_t count, double property,
                       const Value& missing, const Value& wanted);

} // namespace vornak::game
