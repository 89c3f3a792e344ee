#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/hash/int_hash_map.h"
#include "engine/core/values/rvalue.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map_index.h"

namespace vornak {

/// One key and its value; entries follow the slot rule (release, then copy).
struct DsMapEntry {
    RValue key;
    RValue value;
};

/// The 32-bit hash of a map key: the CRC-32 (without final inversion) of the double of a
/// number, of a string's text, of the payload of pointer-like kinds; 0 for undefined and unset;
/// other kinds hash as their real value, so 1, int32 1, int64 1 and true are one key. A text's
/// hash is kept in its shared record once worked out, and read back inline: every look-up by a
/// text key hashes it first.
namespace detail {
std::uint32_t CDS_Map_WorkOutKeyHash(const RValue* key);
/// Ds_Equal for two keys, except that a text key never matches a key of another kind: a map can
/// hold both "5" and 5, and its walk must tell them apart.
bool CDS_Map_KeysEqual(const RValue* stored, const RValue* key);
} // namespace detail
/// The hash of a text key whose record keeps it, into `hash`; false for any other key.
inline bool CDS_Map_KeptKeyHash(const RValue* key, std::uint32_t* hash) {
    if (RValue_Kind(key) != KIND_STRING || key->str == nullptr) return false;
    const std::uint64_t kept = key->str->keyHash.load(std::memory_order_relaxed);
    *hash = static_cast<std::uint32_t>(kept);
    return kept != 0;
}
inline std::uint32_t CDS_Map_KeyHash(const RValue* key) {
    std::uint32_t hash;
    return CDS_Map_KeptKeyHash(key, &hash) ? hash : detail::CDS_Map_WorkOutKeyHash(key);
}

/// The map container: an IntHashMap keyed by the key's hash. Two keys are the same key when
/// their hashes agree and they compare equal under DsPrecision. Entries are walked in bucket
/// order (iteration order), which game code sees. A map with more than a few keys per bucket
/// finds a hash's first node through an index beside the buckets rather than along the chain.
/// Callers hold DsMutex (the map built-ins do); Clear takes it itself.
class CDS_Map {
  public:
    static constexpr std::int32_t kDefaultBuckets = 256;
    /// Bucket counts are clamped to 1 .. 2^24; only a power of two reaches every bucket.
    static constexpr std::int32_t kMaxBuckets = 1 << 24;

    explicit CDS_Map(std::int32_t bucketCount = kDefaultBuckets);
    CDS_Map(const CDS_Map&) = delete;
    CDS_Map& operator=(const CDS_Map&) = delete;
    /// Clears (destroying nested marked structures) and frees the table.
    ~CDS_Map();

    /// The entry of `key`, or null. The entry stays valid until the map changes. Inline: a map
    /// read is this look-up and little else, and the calls would be a good part of its cost.
    DsMapEntry* FindEntry(const RValue* key) const { return FindEntry(key, CDS_Map_KeyHash(key)); }
    /// FindEntry for a caller that knows the key's CDS_Map_KeyHash already.
    DsMapEntry* FindEntry(const RValue* key, std::uint32_t hash) const {
        Node* node = FindNode(key, hash);
        return node != nullptr ? &node->data : nullptr;
    }
    /// What the first key of `hash` along FindEntry's walk tells of the read of `key`, a text
    /// whose record keeps `hash`, calling nothing: a key whose record is that key's (one record
    /// is one text) has that entry as FindEntry's answer, whose value (when it copies plainly)
    /// goes to `value`, valid until the map changes.
    DsMapSight ReadAtSight(const RValue* key, std::uint32_t hash, const RValue** value) const {
        if (m_index.InUse()) return m_index.ReadAtSight(hash, key->str, value);
        const auto tableKey = static_cast<std::int32_t>(hash);
        Node* node = m_table->BucketFirst(tableKey);
        while (node != nullptr && node->key != tableKey)
            node = node->next;
        if (node == nullptr) return DsMapSight::kAbsent;
        const DsMapEntry& first = node->data;
        if (first.key.kind != key->kind || first.key.str != key->str || !Ds_CopiesPlainly(&first.value))
            return DsMapSight::kUnsure;
        *value = &first.value;
        return DsMapSight::kRead;
    }
    bool Exists(const RValue* key) const { return FindEntry(key) != nullptr; }
    /// Adds copies of key and value when the key is absent; false (and nothing) when present.
    bool Add(const RValue* key, const RValue* value);
    /// Present: the value becomes a copy, true. Absent: Add, false.
    bool Replace(const RValue* key, const RValue* value);
    /// Present: `oldValue` (a slot the caller owns, may be null) receives the present value,
    /// then the stored key and value become copies of those given. Absent: `oldValue` receives
    /// a copy of `value` and the pair is added.
    void Set(const RValue* key, const RValue* value, RValue* oldValue = nullptr);
    /// Removes the entry of `key` (hash and key both compared); nested marked structures stay.
    bool Delete(const RValue* key);
    /// Empties the map: marked values destroy the map or list they name. Buckets stay.
    void Clear();
    /// Replaces the entries by copies of the source's, in its iteration order (marks carried
    /// along, nested structures shared, none destroyed).
    void CopyFrom(const CDS_Map* source);
    /// Adds a string key with a string value (when `text` is given) or else a real value.
    bool AddPair(const char* keyText, double real, const char* text);

    std::int32_t Size() const { return m_table->Count(); }
    bool Empty() const { return m_table->Count() == 0; }
    std::int32_t BucketCount() const { return m_table->Mask() + 1; }
    bool IsClearing() const { return m_clearing; }

    /// Iteration: the first and last entries, and the entries after and before the entry of
    /// `key`: the one FindEntry finds, else the first in iteration order whose key equals it.
    /// Null at the ends and when nothing matches. A step from a key of the map costs one look-up,
    /// so a walk is linear in the entries (and the buckets it passes).
    DsMapEntry* FindFirst() const;
    DsMapEntry* FindLast() const;
    DsMapEntry* FindNext(const RValue* key) const;
    DsMapEntry* FindPrevious(const RValue* key) const;

    /// Calls `visit` with every entry in iteration order; the map must not change meanwhile.
    template <typename Visit> void ForEach(Visit visit) const {
        for (const Node* node = m_table->First(); node != nullptr; node = m_table->Next(node))
            visit(node->data);
    }

    std::unique_ptr<char[]> WriteText() const;
    /// Replaces the entries with those of a hex map record (values always in the current form,
    /// whatever `legacy` says) or of the legacy text with colons. False, with the map unchanged
    /// and a message in `error` (and on the debug console), when the text is no well-formed map.
    bool ReadText(const char* text, bool legacy, std::string* error = nullptr);

    /// The collector's visit of every key and value.
    void VisitObjects(DsObjectVisitor visit, void* context) const;

  private:
    using Table = IntHashMap<DsMapEntry>;
    using Node = Table::Node;
    /// Past this many keys per bucket on average, look-ups go through the index.
    static constexpr std::int32_t kIndexedKeysPerBucket = 2;

    /// Where the walk for `hash` starts: every node of the hash lies at or after this one in its
    /// bucket.
    Node* FirstCandidate(std::uint32_t hash) const {
        return m_index.InUse() ? m_index.Find(hash) : m_table->BucketFirst(static_cast<std::int32_t>(hash));
    }
    Node* FindNode(const RValue* key, std::uint32_t hash) const {
        const auto tableKey = static_cast<std::int32_t>(hash);
        for (Node* node = FirstCandidate(hash); node != nullptr; node = node->next) {
            if (node->key == tableKey &&
                (SameAtSight(&node->data.key, key) || detail::CDS_Map_KeysEqual(&node->data.key, key))) {
                return node;
            }
        }
        return nullptr;
    }
    /// The commonest matches, decided before CDS_Map_KeysEqual is asked: one real number in
    /// both, or one string record (a key read back from the map, a constant of the code).
    static bool SameAtSight(const RValue* stored, const RValue* key) {
        if (stored->kind != key->kind) return false;
        return (key->kind == KIND_NUMBER && stored->real == key->real) ||
               (key->kind == KIND_STRING && stored->str == key->str);
    }
    Node* FindInOrder(const RValue* key) const;
    /// Called after the key or value of `node` changed.
    void Refreshed(Node* node);
    /// Inserts copies without looking for an equal key.
    void InsertNew(const RValue* key, std::uint32_t hash, const RValue* value);
    /// Releases every entry and empties the table, without looking at marks.
    void ReleaseEntries();
    bool ReadHexRecord(const char* text, std::string* error);
    bool ReadLegacyText(const char* text, std::string* error);
    /// Takes over `read`'s entries after clearing this map.
    void TakeEntries(CDS_Map& read);

    /// Indexes every node once the map has grown past kIndexedKeysPerBucket.
    void IndexWhenCrowded();

    std::unique_ptr<Table> m_table;
    DsMapIndex<Node> m_index; ///< not in use while the chains are short
    bool m_clearing = false;
};

/// Fields of the legacy map text. A number field holds the double's 8 bytes as up to 16 hex
/// digits, most significant first; a text field two hex digits per byte. Each advances
/// `*position` to the ':', ',' or end that closed the field; false for a malformed field.
bool DsLegacy_ParseHexReal(const char** position, double* out);
bool DsLegacy_ParseHexText(const char** position, std::string* out);

/// Engine entries for other subsystems; each takes DsMutex to read the table.
/// The map of an index, or null outside the table or for an empty slot.
CDS_Map* DS_GetMap(std::int32_t index);
/// Adds a string key with a real value to the map of an index (a present key keeps its value);
/// false for a null key, a bad index or an empty slot.
bool DS_MapAddPairs(std::int32_t index, const char* keyText, double real);

/// One named result of an asynchronous event: a text value when `text` is given, else `real`.
struct DsMapPair {
    const char* key;
    double real;
    const char* text;
};
/// Builds a new map of the pairs (the first pair of a name wins) off the table, then stores it
/// in the first free map slot and answers the index. Any thread.
std::int32_t DS_CreateMapFromPairs(const DsMapPair* pairs, std::int32_t count);
/// Stores a map built off the table in the first free map slot and answers the index. Any
/// thread.
std::int32_t DS_StoreMap(std::unique_ptr<CDS_Map> map);

} // namespace vornak
