#pragma once

#include <cstddef>
#include <cstdint>

namespace vornak {

/// A pool of equal-sized elements carved from pages taken from the system heap. Pages are never
/// given back. Every element is aligned to its own size; a free element's first word links to
/// the next free element.
///
/// An indexed pool enters its pages into the memory manager's page index (so that
/// MemoryManager_Free finds it) and must only be used under the memory manager's allocator
/// lock. A standalone pool takes no lock and belongs to one thread.
class CBucketBase {
  public:
    /// Page bytes before the elements: the link to the next page and the owning pool.
    static constexpr size_t kPageHeaderSize = 2 * sizeof(void*);

    constexpr CBucketBase(size_t elementSize, size_t pageSize, bool indexed)
        : m_elementSize(elementSize), m_pageSize(pageSize), m_indexed(indexed) {}
    CBucketBase(const CBucketBase&) = delete;
    CBucketBase& operator=(const CBucketBase&) = delete;

    /// Forgets every page and element (the pages themselves stay allocated).
    void Reset();

    /// Walks the free list and answers the number of entries. An entry outside every page of
    /// the pool is corruption and ends the process with code -1.
    int32_t CheckFreeList() const;

    size_t ElementSize() const { return m_elementSize; }
    size_t PageSize() const { return m_pageSize; }
    int32_t UsedCount() const { return m_usedCount; }
    int32_t FreeCount() const { return m_freeCount; }

    /// Hands out an element, adding a page when none is free. With zero set the whole element
    /// is cleared; otherwise a fresh element holds 0x78 bytes after its first word.
    void* Alloc(bool zero);

    /// Takes an element back. A standalone pool refuses (answers false for) an element that
    /// lies in none of its pages; an indexed pool is only handed its own elements.
    bool Free(void* element);

  private:
    void AddPage();
    bool InOwnPage(const void* element) const;

    size_t m_elementSize;
    size_t m_pageSize;
    bool m_indexed;
    unsigned char* m_pages = nullptr;
    void* m_freeList = nullptr;
    int32_t m_usedCount = 0;
    int32_t m_freeCount = 0;
};

template <size_t kElement, size_t kPage, bool kIndexed> class CBucket : public CBucketBase {
    static_assert(kElement >= sizeof(void*) && (kElement & (kElement - 1)) == 0,
                  "elements hold a link and are aligned to their own size");
    static_assert(kPage >= 2 * kElement, "a page holds page size / element size - 1 elements");

  public:
    constexpr CBucket() : CBucketBase(kElement, kPage, kIndexed) {}
};

} // namespace vornak
