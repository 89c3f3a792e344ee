#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "engine/core/memory/memory_manager.h"

/// The engine's integer-keyed chained hash table: a fixed array of buckets, each a doubly
/// linked list of nodes kept in insertion order (a new node goes to its bucket's end). The
/// bucket of a key is key & mask. Iteration runs through the buckets in order, and through each
/// bucket from first to last node; code that shows that order to game code depends on it.
/// Nodes come from the memory manager and carry their data inline; a removed node is kept for
/// the next insert (instance ids are entered and removed by the hundred a frame) until Clear.
/// No lock of its own.
namespace vornak {

template <typename T> class IntHashMap {
  public:
    struct Node {
        Node* prev;
        Node* next;
        std::int32_t key;
        T data;
    };
    struct Bucket {
        Node* first;
        Node* last;
    };

    /// `bucketCount` buckets (at least 1); the mask is bucketCount - 1, so only a power of two
    /// spreads keys over every bucket.
    explicit IntHashMap(std::int32_t bucketCount) : m_mask(bucketCount > 1 ? bucketCount - 1 : 0) {
        const std::int32_t buckets = m_mask + 1;
        const std::size_t bytes = sizeof(Bucket) * static_cast<std::size_t>(buckets);
        m_buckets = static_cast<Bucket*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, true));
        if (m_buckets == nullptr) {
            OutOfMemoryHandler(bytes);
        }
    }
    IntHashMap(const IntHashMap&) = delete;
    IntHashMap& operator=(const IntHashMap&) = delete;
    ~IntHashMap() {
        Clear();
        MemoryManager_Free(m_buckets);
    }

    std::int32_t Count() const { return m_count; }
    std::int32_t Mask() const { return m_mask; }

    /// The first node of `key`'s bucket; the caller walks `next` and compares keys.
    Node* BucketFirst(std::int32_t key) const { return m_buckets[key & m_mask].first; }

    /// Appends a node with `data` to the end of `key`'s bucket.
    Node* Insert(std::int32_t key, T data) {
        void* block = TakeBlock();
        Bucket& bucket = m_buckets[key & m_mask];
        Node* node = new (block) Node{bucket.last, nullptr, key, std::move(data)};
        if (bucket.last != nullptr) {
            bucket.last->next = node;
        } else {
            bucket.first = node;
        }
        bucket.last = node;
        ++m_count;
        return node;
    }

    /// Unlinks and frees `node` (its data is destroyed).
    void Remove(Node* node) {
        Bucket& bucket = m_buckets[node->key & m_mask];
        (node->prev != nullptr ? node->prev->next : bucket.first) = node->next;
        (node->next != nullptr ? node->next->prev : bucket.last) = node->prev;
        --m_count;
        node->~Node();
        m_spare = new (static_cast<void*>(node)) Spare{m_spare};
    }

    /// Frees every node, from the last bucket to the first, and the removed ones kept.
    void Clear() {
        for (std::int32_t b = m_mask; b >= 0; --b) {
            Node* node = m_buckets[b].first;
            while (node != nullptr) {
                Node* next = node->next;
                FreeNode(node);
                node = next;
            }
            m_buckets[b] = Bucket{nullptr, nullptr};
        }
        m_count = 0;
        while (m_spare != nullptr) {
            Spare* next = m_spare->next;
            MemoryManager_Free(m_spare);
            m_spare = next;
        }
    }

    /// The first and last nodes in iteration order, and the neighbours of a node; null at the ends.
    Node* First() const { return FirstFrom(0); }
    Node* Last() const { return LastFrom(m_mask); }
    Node* Next(const Node* node) const {
        return node->next != nullptr ? node->next : FirstFrom((node->key & m_mask) + 1);
    }
    Node* Previous(const Node* node) const {
        return node->prev != nullptr ? node->prev : LastFrom((node->key & m_mask) - 1);
    }

  private:
    Node* FirstFrom(std::int32_t bucket) const {
        for (std::int32_t b = bucket; b <= m_mask; ++b) {
            if (m_buckets[b].first != nullptr) {
                return m_buckets[b].first;
            }
        }
        return nullptr;
    }
    Node* LastFrom(std::int32_t bucket) const {
        for (std::int32_t b = bucket; b >= 0; --b) {
            if (m_buckets[b].last != nullptr) {
                return m_buckets[b].last;
            }
        }
        return nullptr;
    }
    static void FreeNode(Node* node) {
        node->~Node();
        MemoryManager_Free(node);
    }
    /// Storage for a node: a removed one's, else the memory manager's.
    void* TakeBlock() {
        if (Spare* spare = m_spare) {
            m_spare = spare->next;
            return spare;
        }
        void* block = MemoryManager_Alloc(sizeof(Node), __FILE__, __LINE__, false);
        if (block == nullptr) {
            OutOfMemoryHandler(sizeof(Node));
        }
        return block;
    }

    /// The storage of a removed node, its data destroyed, kept for the next insert.
    struct Spare {
        Spare* next;
    };

    Bucket* m_buckets = nullptr;
    Spare* m_spare = nullptr;
    std::int32_t m_mask = 0;
    std::int32_t m_count = 0;
};

} // namespace vornak
