#pragma once

#include <cstdint>
#include <new>

#include "engine/core/memory_manager.h"

namespace vornak {

/// How IntHashMap::Clear and RemoveNode release the data of a node.
enum class IntHashRelease : std::int32_t {
    Keep = 0,
    Delete = 1,         ///< delete through the (virtual) destructor
    Free = 2,           ///< MemoryManager_Free
    DestroyAndFree = 3, ///< run the destructor, then MemoryManager_Free
};

/// The engine's integer-keyed chained hash table: a power-of-two array of buckets, each a
/// doubly linked chain with new nodes appended at its end. Keys pick their bucket by key & mask;
/// insertion does not look for a key already present. Nodes come from the memory manager.
/// Not thread-safe.
template <typename T> class IntHashMap {
  public:
    struct Node {
        Node* previous;
        Node* next;
        std::int32_t key;
        T* value;
    };
    struct Bucket {
        Node* head;
        Node* tail;
    };

    /// `bucketCount` must be a power of two.
    explicit IntHashMap(std::int32_t bucketCount) : m_mask(bucketCount - 1) {
        m_buckets = static_cast<Bucket*>(MemoryManager_Alloc(
            static_cast<size_t>(bucketCount) * sizeof(Bucket), "Platform/Hash", 187, true));
    }
    ~IntHashMap() {
        Clear(IntHashRelease::Keep);
        MemoryManager_Free(m_buckets);
    }
    IntHashMap(const IntHashMap&) = delete;
    IntHashMap& operator=(const IntHashMap&) = delete;

    void Insert(std::int32_t key, T* value) {
        void* memory = MemoryManager_Alloc(sizeof(Node), "Platform/Hash", 306, false);
        Bucket& bucket = m_buckets[key & m_mask];
        Node* node = new (memory) Node{bucket.tail, nullptr, key, value};
        if (bucket.tail != nullptr) {
            bucket.tail->next = node;
        } else {
            bucket.head = node;
        }
        bucket.tail = node;
        ++m_count;
    }

    /// The value of the first node with `key`, or null.
    T* Find(std::int32_t key) const {
        for (Node* node = m_buckets[key & m_mask].head; node != nullptr; node = node->next) {
            if (node->key == key) return node->value;
        }
        return nullptr;
    }

    /// Unlinks and frees the first node with `key` (its value is left alone); false when none.
    bool Remove(std::int32_t key) {
        for (Node* node = m_buckets[key & m_mask].head; node != nullptr; node = node->next) {
            if (node->key == key) {
                Unlink(node);
                return true;
            }
        }
        return false;
    }

    /// Takes the first node of the first non-empty bucket out of the map and answers its value;
    /// null when the map is empty.
    T* TakeFirst() {
        for (std::int32_t i = 0; i <= m_mask; ++i) {
            if (Node* node = m_buckets[i].head) {
                T* value = node->value;
                Unlink(node);
                return value;
            }
        }
        return nullptr;
    }

    /// Empties every bucket, releasing each node's value by `mode`.
    void Clear(IntHashRelease mode) {
        for (std::int32_t i = 0; i <= m_mask; ++i) {
            while (Node* node = m_buckets[i].head) {
                T* value = node->value;
                Unlink(node);
                Release(value, mode);
            }
        }
    }

    /// Calls `visit(key, value)` for each node in bucket order.
    template <typename Visit> void ForEach(Visit&& visit) const {
        for (std::int32_t i = 0; i <= m_mask; ++i) {
            for (Node* node = m_buckets[i].head; node != nullptr; node = node->next)
                visit(node->key, node->value);
        }
    }

    std::int32_t Count() const { return m_count; }
    std::int32_t Mask() const { return m_mask; }

  private:
    void Unlink(Node* node) {
        Bucket& bucket = m_buckets[node->key & m_mask];
        (node->previous != nullptr ? node->previous->next : bucket.head) = node->next;
        (node->next != nullptr ? node->next->previous : bucket.tail) = node->previous;
        MemoryManager_Free(node);
        --m_count;
    }

    static void Release(T* value, IntHashRelease mode) {
        if (value == nullptr) return;
        switch (mode) {
        case IntHashRelease::Delete:
            delete value;
            break;
        case IntHashRelease::Free:
            MemoryManager_Free(value);
            break;
        case IntHashRelease::DestroyAndFree:
            value->~T();
            MemoryManager_Free(value);
            break;
        case IntHashRelease::Keep:
            break;
        }
    }

    Bucket* m_buckets;
    std::int32_t m_mask;
    std::int32_t m_count = 0;
};

} // namespace vornak
