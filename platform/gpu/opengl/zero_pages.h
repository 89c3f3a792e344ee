#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vornak::gpu {

/// Addresses [begin, end) of memory.
struct MemoryRange {
    uintptr_t begin = 0;
    uintptr_t end = 0;
    size_t size() const { return end - begin; }
    bool operator==(const MemoryRange&) const = default;
};

/// The process's private anonymous writable mappings (the heap excluded), in address order,
/// from /proc/self/maps; empty where it cannot be read.
std::vector<MemoryRange> AnonymousMemory_Ranges();

/// The one stretch of memory mapped in `after` but not in `before` (both in address order) that
/// holds `bytes` and at most a few pages more: the mapping an allocation of `bytes` made between
/// the two readings, which the kernel may have merged with a neighbour. None when there is no
/// such stretch or more than one.
std::optional<MemoryRange> AnonymousMemory_NewRange(const std::vector<MemoryRange>& before,
                                                    const std::vector<MemoryRange>& after, size_t bytes);

/// Hands every resident page of `range` that holds only zero bytes back to the system: it reads
/// as zero again, from the kernel's shared zero page, and takes memory only once written. Only for
/// private anonymous memory that no other thread writes meanwhile. Answers the bytes handed back.
size_t ZeroPages_Release(MemoryRange range);

/// Whether a large block of the C library's allocator is a mapping of its own, its bytes the only
/// ones there: false where a sanitizer's allocator replaces it, which packs blocks and their
/// guard zones into shared mappings, so no new mapping may be taken for one block's.
bool AnonymousMemory_BlocksMappedApart();

/// Has the C library give every block of at least `bytes` a mapping of its own, always: by
/// itself it raises that threshold (up to 32 MB) as such blocks are freed, and then serves them
/// from the heap, where their pages cannot be told apart from other blocks'.
void AnonymousMemory_MapBlocksApart(size_t bytes);

/// The mapping that an allocation of `bytes` (a block mapped apart) makes between the making of
/// this and ReleaseZeroPages, whose zero pages that then hands back to the system.
class NewMapping {
  public:
    explicit NewMapping(size_t bytes);
    /// ZeroPages_Release of the mapping made since, if exactly one was; 0 otherwise.
    size_t ReleaseZeroPages() const;

  private:
    size_t m_bytes;
    std::vector<MemoryRange> m_before;
};

} // namespace vornak::gpu
