/*
 * Fills private anonymous pages with known bytes, asks for the all-zero ones to be released, and
 * checks through the kernel's residency flags which went and that the contents read the same. A
 * table of address lists checks separately how a new mapping is recognised by comparing the ranges
 * before and after an allocation. The last test joins the two on a real mapping.
 */
#include "platform/gpu/opengl/zero_pages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vornak::gpu {
namespace {

// Asked of the system at run time, so the tests count in pages and hold for any page size.
const size_t kPage = static_cast<size_t>(::sysconf(_SC_PAGESIZE));

/// Private anonymous pages, unmapped after the test.
class Pages {
  public:
    explicit Pages(size_t count) : m_bytes(count * kPage) {
        void* at = ::mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure as MAP_FAILED, which is not null. Turning it into null lets the
        // tests assert on data() and the destructor skip the unmapping.
        m_data = at == MAP_FAILED ? nullptr : static_cast<uint8_t*>(at);
    }
    ~Pages() {
        if (m_data) ::munmap(m_data, m_bytes);
    }
    uint8_t* data() const { return m_data; }
    uint8_t* page(size_t i) const { return m_data + i * kPage; }
    // Half-open: `end` is the first address past the last page.
    MemoryRange range() const {
        const auto begin = reinterpret_cast<uintptr_t>(m_data);
        return {begin, begin + m_bytes};
    }
    /// Which pages are resident.
    std::vector<bool> Resident() const {
        // mincore writes one byte for each page and defines only its lowest bit, hence the mask
        // below. The mapping is a whole number of pages, so the division is exact.
        std::vector<unsigned char> flags(m_bytes / kPage);
        EXPECT_EQ(::mincore(m_data, m_bytes, flags.data()), 0);
        std::vector<bool> resident;
        for (unsigned char f : flags)
            resident.push_back(f & 1);
        return resident;
    }

  private:
    size_t m_bytes;
    uint8_t* m_data = nullptr;
};

// Pages written with zeros are resident like any other; only they may go, and every byte reads
// the same afterwards.
TEST(ZeroPages, OnlyResidentAllZeroPagesGoAndEveryByteReadsTheSame) {
    Pages pages(8);
    ASSERT_NE(pages.data(), nullptr);
    for (size_t i = 0; i < 7; ++i)
        std::memset(pages.page(i), 0, kPage); // page 7 is never touched
    pages.page(0)[0] = 1;                     // first byte of the first page
    pages.page(3)[kPage - 1] = 2;             // last byte of a page between zero ones
    pages.page(5)[kPage / 2] = 3;
    // Page 7 is left unread too: reading it would map the kernel's zero page there.
    const std::vector<uint8_t> before(pages.data(), pages.data() + 7 * kPage);

    EXPECT_EQ(ZeroPages_Release(pages.range()), 4 * kPage); // pages 1, 2, 4 and 6
    // Residency is read before the contents are compared, because reading a released page maps
    // something there again and would make it count as resident.
    EXPECT_EQ(pages.Resident(), (std::vector<bool>{true, false, false, true, false, true, false, false}));
    EXPECT_EQ(std::vector<uint8_t>(pages.data(), pages.data() + 7 * kPage), before);
    EXPECT_TRUE(std::all_of(pages.page(7), pages.page(8), [](uint8_t b) { return b == 0; }));
}

// A range that does not start or end on a page boundary shares those pages with other memory.
TEST(ZeroPages, PagesOnlyPartlyInTheRangeStay) {
    Pages pages(4);
    ASSERT_NE(pages.data(), nullptr);
    std::memset(pages.data(), 0, 4 * kPage);
    // One byte is cut from each end, so pages 0 and 3 are only partly inside and just pages 1 and
    // 2 may go.
    const MemoryRange inside{pages.range().begin + 1, pages.range().end - 1};
    EXPECT_EQ(ZeroPages_Release(inside), 2 * kPage);
    const std::vector<bool> resident = pages.Resident();
    EXPECT_TRUE(resident[0]);
    EXPECT_TRUE(resident[3]);
    // This range is a page long but starts one byte into page 0 and ends one byte into page 1, so
    // it holds neither entirely.
    EXPECT_EQ(ZeroPages_Release({inside.begin, inside.begin + kPage}), 0u) << "no whole page";
}

// The ranges listed before and after an allocation of `bytes`, and the stretch that should be
// taken for it, or nothing when none or more than one fits.
struct NewRangeCase {
    std::string name;
    std::vector<MemoryRange> before, after;
    size_t bytes;
    std::optional<MemoryRange> found;
};

// The addresses are only numbers here and nothing is mapped at them. For 64 pages, stretches of 64
// (236 to 300) and 65 (200 to 265) are accepted, while 63 and 100 are not. Old ranges are
// subtracted first: 100 to 180 less 100 to 110 and 175 to 180 leaves 110 to 175.
TEST(AnonymousMemory, TheNewRangeIsTheOneUncoveredStretchOfTheAllocationsSize) {
    const uintptr_t p = kPage;
    const size_t bytes = 64 * p;
    const NewRangeCase cases[] = {
        {"a mapping of its own",
         {{100 * p, 110 * p}},
         {{100 * p, 110 * p}, {200 * p, 265 * p}},
         bytes,
         MemoryRange{200 * p, 265 * p}},
        {"merged below an old one",
         {{300 * p, 310 * p}},
         {{236 * p, 310 * p}},
         bytes,
         MemoryRange{236 * p, 300 * p}},
        {"merged above an old one",
         {{300 * p, 310 * p}},
         {{300 * p, 375 * p}},
         bytes,
         MemoryRange{310 * p, 375 * p}},
        {"filling a gap between two",
         {{100 * p, 110 * p}, {175 * p, 180 * p}},
         {{100 * p, 180 * p}},
         bytes,
         MemoryRange{110 * p, 175 * p}},
        {"too small", {}, {{100 * p, 163 * p}}, bytes, std::nullopt},
        {"far too large", {}, {{100 * p, 200 * p}}, bytes, std::nullopt},
        {"two that would do", {}, {{100 * p, 165 * p}, {300 * p, 365 * p}}, bytes, std::nullopt},
        {"nothing new", {{100 * p, 165 * p}}, {{100 * p, 165 * p}}, bytes, std::nullopt},
        {"an old one gone",
         {{100 * p, 165 * p}, {300 * p, 365 * p}},
         {{300 * p, 365 * p}},
         bytes,
         std::nullopt},
        {"a small new one beside",
         {},
         {{100 * p, 102 * p}, {200 * p, 265 * p}},
         bytes,
         MemoryRange{200 * p, 265 * p}},
    };
    for (const NewRangeCase& c : cases)
        EXPECT_EQ(AnonymousMemory_NewRange(c.before, c.after, c.bytes), c.found) << c.name;
}

TEST(AnonymousMemory, ANewMappingIsFoundAndItsZeroPagesHandedBack) {
    const size_t bytes = 64 * kPage;
    // Must be made before the pages are mapped, so that they are new when it is asked to release
    // them.
    const NewMapping mapping(bytes);
    Pages pages(64);
    ASSERT_NE(pages.data(), nullptr);
    // Writing the zeros makes all 64 pages resident; without it there would be nothing to hand
    // back.
    std::memset(pages.data(), 0, bytes);
    pages.page(10)[7] = 9;
    const std::vector<MemoryRange> now = AnonymousMemory_Ranges();
    // The kernel may merge the mapping with a neighbour, so a listed range need only contain the
    // pages, not equal them.
    EXPECT_TRUE(std::any_of(now.begin(), now.end(), [&](const MemoryRange& r) {
        return r.begin <= pages.range().begin && pages.range().end <= r.end;
    })) << "listed among the anonymous mappings";
    // Page 10 holds the 9 and stays, so 63 of the 64 pages are released.
    EXPECT_EQ(mapping.ReleaseZeroPages(), bytes - kPage);
    EXPECT_EQ(pages.page(10)[7], 9);
    EXPECT_FALSE(pages.Resident()[11]);
}

} // namespace
} // namespace vornak::gpu
