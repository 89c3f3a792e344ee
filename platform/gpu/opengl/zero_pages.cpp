/*
 * Hands the all-zero pages of a freshly made large allocation back to the system. NewMapping reads
 * the process's mappings before the allocation and again after it, takes the one new stretch of a
 * fitting size, and releases its zero pages. When no stretch fits, or several do, nothing is
 * released. The block needs a mapping of its own, so AnonymousMemory_MapBlocksApart has to run
 * before the allocation.
 */
#include "platform/gpu/opengl/zero_pages.h"
#include "platform/base/heap_replaced.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vornak::gpu {

namespace {

// A mapping holds its allocator's bookkeeping and the driver's padding of rows to cache lines
// and of heights to whole blocks beside the bytes of the texels.
constexpr size_t kMappingSlackShare = 16;
// Added to the share above: with 4 KiB pages, a 1 MiB block may lie in a stretch of up to 1 MiB +
// 64 KiB + 64 KiB.
constexpr size_t kMappingSlackPages = 16;

size_t PageBytes() {
    static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

bool PageIsZero(const uint8_t* page, size_t bytes) {
    // The first byte is zero and the page equals itself moved by one byte.
    return page[0] == 0 && std::memcmp(page, page + 1, bytes - 1) == 0;
}

} // namespace

std::vector<MemoryRange> AnonymousMemory_Ranges() {
    std::vector<MemoryRange> ranges;
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (maps == nullptr) return ranges;
    char line[512];
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        unsigned long begin = 0, end = 0, offset = 0, inode = 0;
        char perms[5] = {};
        char device[16] = {};
        int name = 0;
        // The result does not count %n, so 6 means that every field was read. The blank before %n
        // skips the padding, leaving `name` at the path or at the line's end.
        if (std::sscanf(line, "%lx-%lx %4s %lx %15s %lu %n", &begin, &end, perms, &offset, device, &inode,
                        &name) < 6)
            continue;
        const bool unnamed = line[name] == '\0' || line[name] == '\n';
        if (inode == 0 && unnamed && std::strcmp(perms, "rw-p") == 0) ranges.push_back({begin, end});
    }
    std::fclose(maps);
    return ranges;
}

std::optional<MemoryRange> AnonymousMemory_NewRange(const std::vector<MemoryRange>& before,
                                                    const std::vector<MemoryRange>& after, size_t bytes) {
    std::optional<MemoryRange> found;
    bool several = false;
    auto consider = [&](uintptr_t begin, uintptr_t end) {
        const size_t size = end - begin;
        if (size < bytes || size > bytes + bytes / kMappingSlackShare + kMappingSlackPages * PageBytes())
            return;
        several = several || found.has_value();
        found = MemoryRange{begin, end};
    };
    auto old = before.begin();
    for (const MemoryRange& range : after) {
        // Later ranges start higher still, so an old range passed here cannot overlap them either.
        while (old != before.end() && old->end <= range.begin)
            ++old;
        // Takes the old ranges out of this one. If 0x1000-0x3000 has grown to 0x1000-0x8000 by a
        // merge, 0x3000-0x8000 is considered.
        uintptr_t at = range.begin;
        for (auto covering = old; covering != before.end() && covering->begin < range.end; ++covering) {
            if (covering->begin > at) consider(at, covering->begin);
            at = std::max(at, covering->end);
        }
        if (at < range.end) consider(at, range.end);
    }
    if (several) return std::nullopt;
    return found;
}

size_t ZeroPages_Release(MemoryRange range) {
    const size_t page = PageBytes();
    // Rounds inwards to leave pages shared with outside bytes alone: with 4096-byte pages,
    // 100-9000 becomes 4096-8192.
    const uintptr_t first = (range.begin + page - 1) / page * page;
    const uintptr_t last = range.end / page * page;
    if (last <= first) return 0;
    const size_t pages = (last - first) / page;
    std::vector<unsigned char> resident(pages);
    if (::mincore(reinterpret_cast<void*>(first), last - first, resident.data()) != 0) return 0;
    size_t released = 0;
    size_t run = 0; // zero pages found in a row, ending before page `i`
    auto release = [&](size_t end) {
        if (run == 0) return;
        void* start = reinterpret_cast<void*>(first + (end - run) * page);
        if (::madvise(start, run * page, MADV_DONTNEED) == 0) released += run * page;
        run = 0;
    };
    for (size_t i = 0; i < pages; ++i) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(first + i * page);
        // Residency is tested first, as reading an absent page would bring it into memory.
        if ((resident[i] & 1) && PageIsZero(bytes, page))
            ++run;
        else
            release(i);
    }
    // A run reaching the last page has no other page after it to end it.
    release(pages);
    return released;
}

bool AnonymousMemory_BlocksMappedApart() {
    return !kHeapReplacedBySanitizer;
}

void AnonymousMemory_MapBlocksApart(size_t bytes) {
    (void)::mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes));
}

NewMapping::NewMapping(size_t bytes) : m_bytes(bytes), m_before(AnonymousMemory_Ranges()) {}

size_t NewMapping::ReleaseZeroPages() const {
    const std::optional<MemoryRange> made =
        AnonymousMemory_NewRange(m_before, AnonymousMemory_Ranges(), m_bytes);
    return made ? ZeroPages_Release(*made) : 0;
}

} // namespace vornak::gpu
