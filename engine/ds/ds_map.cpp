#include "engine/ds/ds_map.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/core/hash/crc32.h"
#include "engine/core/values/value.h"
#include "engine/core/values/value_convert.h"
#include "engine/ds/ds_tables.h"

namespace vornak {

// The common cases are answered directly: identical numbers, and two strings (equal exactly
// when their texts are, up to the first NUL; one record shared by both, as a key read back from
// the map or a code constant is, without reading the text).
bool detail::CDS_Map_KeysEqual(const RValue* stored, const RValue* key) {
    const std::uint32_t kind = RValue_Kind(key);
    if ((kind == KIND_STRING) != (RValue_Kind(stored) == KIND_STRING)) {
        return false;
    }
    if (kind == RValue_Kind(stored)) {
        if (kind == KIND_NUMBER && stored->real == key->real) {
            return true;
        }
        if (kind == KIND_STRING) {
            return stored->str == key->str ||
                   std::strcmp(RValue_GetStringOrEmpty(stored), RValue_GetStringOrEmpty(key)) == 0;
        }
    }
    return Ds_Equal(stored, key);
}

namespace {

// Lookups with the same key record (a constant of the code, a key kept in a variable) hash
// its text once.
std::uint32_t TextKeyHash(SharedString* record) {
    if (record == nullptr) return Crc32_String(nullptr);
    constexpr std::uint64_t kKnown = std::uint64_t{1} << 32;
    const std::uint64_t cached = record->keyHash.load(std::memory_order_relaxed);
    if (cached != 0) return static_cast<std::uint32_t>(cached);
    const std::uint32_t hash = Crc32_String(record->text);
    record->keyHash.store(kKnown | hash, std::memory_order_relaxed);
    return hash;
}

std::int32_t AsTableKey(std::uint32_t hash) {
    return static_cast<std::int32_t>(hash);
}

} // namespace

std::uint32_t detail::CDS_Map_WorkOutKeyHash(const RValue* key) {
    // The eight bytes to hash; one CRC call for every kind keeps it inline here.
    std::uint64_t bytes = 0;
    switch (RValue_Kind(key)) {
    case KIND_NUMBER:
        bytes = static_cast<std::uint64_t>(key->v64); // the double's bytes
        break;
    case KIND_STRING:
        return TextKeyHash(key->str);
    case KIND_ARRAY:
    case KIND_PTR:
    case KIND_VEC3:
    case KIND_OBJECT:
    case KIND_VEC4:
    case KIND_VEC44:
    case KIND_ACCESSOR:
        bytes = static_cast<std::uint64_t>(key->v64);
        break;
    case KIND_UNDEFINED:
    case KIND_UNSET:
        return 0;
    default:
        bytes = std::bit_cast<std::uint64_t>(RValue_GetReal(key));
        break;
    }
    return Crc32_Compute8(&bytes);
}

CDS_Map::CDS_Map(std::int32_t bucketCount)
    : m_table(std::make_unique<Table>(std::clamp(bucketCount, 1, kMaxBuckets))) {}

CDS_Map::~CDS_Map() {
    Clear();
}

void CDS_Map::InsertNew(const RValue* key, std::uint32_t hash, const RValue* value) {
    DsMapEntry entry;
    RValue_Copy(&entry.key, key);
    RValue_Copy(&entry.value, value);
    Node* node = m_table->Insert(AsTableKey(hash), entry);
    if (m_index.InUse()) {
        m_index.Add(hash, node);
    } else {
        IndexWhenCrowded();
    }
}

void CDS_Map::IndexWhenCrowded() {
    if (m_table->Count() <= kIndexedKeysPerBucket * BucketCount()) {
        return;
    }
    // In iteration order, so each hash records the first node of its bucket.
    for (Node* node = m_table->First(); node != nullptr; node = m_table->Next(node)) {
        m_index.Add(static_cast<std::uint32_t>(node->key), node);
    }
}

bool CDS_Map::Add(const RValue* key, const RValue* value) {
    const std::uint32_t hash = CDS_Map_KeyHash(key);
    if (FindNode(key, hash) != nullptr) {
        return false;
    }
    InsertNew(key, hash, value);
    return true;
}

void CDS_Map::Refreshed(Node* node) {
    if (m_index.InUse()) {
        m_index.Refresh(node);
    }
}

bool CDS_Map::Replace(const RValue* key, const RValue* value) {
    if (Node* node = FindNode(key, CDS_Map_KeyHash(key))) {
        DsSlot_Store(&node->data.value, value);
        Refreshed(node);
        return true;
    }
    Add(key, value);
    return false;
}

void CDS_Map::Set(const RValue* key, const RValue* value, RValue* oldValue) {
    const std::uint32_t hash = CDS_Map_KeyHash(key);
    if (Node* node = FindNode(key, hash)) {
        if (oldValue != nullptr) {
            DsSlot_Store(oldValue, &node->data.value);
        }
        DsSlot_Store(&node->data.key, key);
        DsSlot_Store(&node->data.value, value);
        Refreshed(node);
        return;
    }
    if (oldValue != nullptr) {
        DsSlot_Store(oldValue, value);
    }
    InsertNew(key, hash, value);
}

bool CDS_Map::Delete(const RValue* key) {
    Node* node = FindNode(key, CDS_Map_KeyHash(key));
    if (node == nullptr) {
        return false;
    }
    if (m_index.InUse()) {
        m_index.Remove(node);
    }
    DsSlot_Release(&node->data.key);
    DsSlot_Release(&node->data.value);
    m_table->Remove(node);
    return true;
}

void CDS_Map::ReleaseEntries() {
    for (Node* node = m_table->First(); node != nullptr; node = m_table->Next(node)) {
        DsSlot_Release(&node->data.key);
        DsSlot_Release(&node->data.value);
    }
    m_table->Clear();
    m_index.Reset();
}

void CDS_Map::Clear() {
    std::lock_guard<Mutex> lock(DsMutex());
    m_clearing = true;
    for (Node* node = m_table->First(); node != nullptr; node = m_table->Next(node)) {
        Ds_DestroyMarked(&node->data.value);
    }
    ReleaseEntries();
    m_clearing = false;
}

void CDS_Map::CopyFrom(const CDS_Map* source) {
    // Differs from the script: copying a map onto itself does nothing (there the steps wiped it).
    if (source == this) {
        return;
    }
    ReleaseEntries();
    if (source == nullptr) {
        return;
    }
    for (Node* node = source->m_table->First(); node != nullptr; node = source->m_table->Next(node)) {
        InsertNew(&node->data.key, static_cast<std::uint32_t>(node->key), &node->data.value);
    }
}

bool CDS_Map::AddPair(const char* keyText, double real, const char* text) {
    const Value key(keyText);
    const Value value = text != nullptr ? Value(text) : Value(real);
    return Add(key.raw(), value.raw());
}

DsMapEntry* CDS_Map::FindFirst() const {
    Node* node = m_table->First();
    return node != nullptr ? &node->data : nullptr;
}

DsMapEntry* CDS_Map::FindLast() const {
    Node* node = m_table->Last();
    return node != nullptr ? &node->data : nullptr;
}

CDS_Map::Node* CDS_Map::FindInOrder(const RValue* key) const {
    // A walk hands back the keys the map gave it, so the key's own entry, reached through its
    // hash, is the one to step from: each step costs a look-up, not a scan from the first entry.
    // Differs from the script: there the first entry in iteration order whose key equals the
    // given one under the precision wins, even one of another hash. A map holding two such keys
    // (0.3 and 0.1 + 0.2) then steps from the second back to the entry after the first, and a
    // walk goes round for ever; here every entry leads to the one after it.
    if (Node* node = FindNode(key, CDS_Map_KeyHash(key))) {
        return node;
    }
    // A key stored under no entry of its hash (one equal only under the precision) is looked
    // for along the whole walk, as a step from a key the map never held always was.
    for (Node* node = m_table->First(); node != nullptr; node = m_table->Next(node)) {
        if (detail::CDS_Map_KeysEqual(&node->data.key, key)) {
            return node;
        }
    }
    return nullptr;
}

DsMapEntry* CDS_Map::FindNext(const RValue* key) const {
    Node* match = FindInOrder(key);
    Node* next = match != nullptr ? m_table->Next(match) : nullptr;
    return next != nullptr ? &next->data : nullptr;
}

DsMapEntry* CDS_Map::FindPrevious(const RValue* key) const {
    Node* match = FindInOrder(key);
    Node* previous = match != nullptr ? m_table->Previous(match) : nullptr;
    return previous != nullptr ? &previous->data : nullptr;
}

void CDS_Map::TakeEntries(CDS_Map& read) {
    Clear();
    std::swap(m_table, read.m_table);
    m_index.Swap(read.m_index);
}

void CDS_Map::VisitObjects(DsObjectVisitor visit, void* context) const {
    for (Node* node = m_table->First(); node != nullptr; node = m_table->Next(node)) {
        Ds_VisitValue(&node->data.key, visit, context);
        Ds_VisitValue(&node->data.value, visit, context);
    }
}

CDS_Map* DS_GetMap(std::int32_t index) {
    std::lock_guard<Mutex> lock(DsMutex());
    return DS_MapTable().Get(index);
}

bool DS_MapAddPairs(std::int32_t index, const char* keyText, double real) {
    if (keyText == nullptr) {
        return false;
    }
    CDS_Map* map = DS_GetMap(index);
    if (map == nullptr) {
        return false;
    }
    map->AddPair(keyText, real, nullptr);
    return true;
}

std::int32_t DS_CreateMapFromPairs(const DsMapPair* pairs, std::int32_t count) {
    auto map = std::make_unique<CDS_Map>();
    for (std::int32_t i = 0; i < count; ++i) {
        map->AddPair(pairs[i].key, pairs[i].real, pairs[i].text);
    }
    return DS_StoreMap(std::move(map));
}

std::int32_t DS_StoreMap(std::unique_ptr<CDS_Map> map) {
    std::lock_guard<Mutex> lock(DsMutex());
    return DS_MapTable().Insert(std::move(map));
}

} // namespace vornak
