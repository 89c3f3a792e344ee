/*
 * Carves malloc'd pages into equal elements and threads the spare ones onto an intrusive last-in,
 * first-out list. Alloc pops the head and calls AddPage only when the list is empty; Free pushes
 * the element back. The page chain from m_pages serves the ownership test that CheckFreeList and
 * standalone frees rely on.
 */
#include "engine/core/memory/cbucket.h"

#include "engine/core/memory/memory_manager.h"
#include "engine/core/memory/memory_page_index.h"
#include "engine/core/report/process_exit.h"

#include <cstdlib>
#include <cstring>

namespace vornak {
namespace {

constexpr unsigned char kFreshPageFill = 0x78;

void*& NextLink(void* element) {
    return *static_cast<void**>(element);
}

unsigned char*& NextPage(unsigned char* page) {
    return *reinterpret_cast<unsigned char**>(page);
}

} // namespace

void CBucketBase::Reset() {
    m_pages = nullptr;
    m_freeList = nullptr;
    m_usedCount = 0;
    m_freeCount = 0;
}

bool CBucketBase::InOwnPage(const void* element) const {
    const auto* p = static_cast<const unsigned char*>(element);
    for (unsigned char* page = m_pages; page != nullptr; page = NextPage(page)) {
        const unsigned char* first = page + kPageHeaderSize;
        if (p >= first && p < first + m_pageSize) return true;
    }
    return false;
}

int32_t CBucketBase::CheckFreeList() const {
    int32_t visited = 0;
    for (void* entry = m_freeList; entry != nullptr; entry = NextLink(entry)) {
        // Tested before the loop step reads the entry's link, so a stray pointer is not followed.
        if (!InOwnPage(entry)) Process_Exit(-1);
        ++visited;
    }
    return visited;
}

void CBucketBase::AddPage() {
    const size_t bytes = m_pageSize + m_elementSize + kPageHeaderSize;
    auto* page = static_cast<unsigned char*>(std::malloc(bytes));
    if (page == nullptr) OutOfMemoryHandler(bytes);
    std::memset(page + kPageHeaderSize, kFreshPageFill, bytes - kPageHeaderSize);
    NextPage(page) = m_pages;
    m_pages = page;
    if (m_indexed) {
        PageIndex_Insert(page, page + bytes - 1);
        // The second header word names the owner; the memory manager's FindPool reads it from
        // there.
        reinterpret_cast<CBucketBase**>(page)[1] = this;
    }
    // Rounds to an element boundary strictly past the header: with 32-byte elements and a page
    // address ending in 0x10, the header ends at 0x20 and the first element starts at 0x40. The
    // extra element in the page size pays for this shift.
    const uintptr_t firstAddress =
        (reinterpret_cast<uintptr_t>(page) + kPageHeaderSize + m_elementSize) & ~(m_elementSize - 1);
    auto* element = reinterpret_cast<unsigned char*>(firstAddress);
    // For example, 0x40000 / 16384 - 1 gives 15 elements.
    const size_t count = m_pageSize / m_elementSize - 1;
    for (size_t i = 0; i < count; ++i, element += m_elementSize) {
        NextLink(element) = m_freeList;
        m_freeList = element;
        ++m_freeCount;
    }
}

void* CBucketBase::Alloc(bool zero) {
    if (m_freeList == nullptr) AddPage();
    void* element = m_freeList;
    // Read before the clearing below, which wipes the link.
    m_freeList = NextLink(element);
    --m_freeCount;
    ++m_usedCount;
    if (zero) std::memset(element, 0, m_elementSize);
    return element;
}

bool CBucketBase::Free(void* element) {
    if (!m_indexed && !InOwnPage(element)) return false;
    NextLink(element) = m_freeList;
    m_freeList = element;
    ++m_freeCount;
    --m_usedCount;
    return true;
}

} // namespace vornak
