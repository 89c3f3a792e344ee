/*
 * Checks that LibraryCode_Release drops a named library's code pages from the process without
 * changing what is read there. Temporary files mapped as executable play the libraries, and the
 * kernel's page map tells which pages are present. The order matters: reading a dropped page
 * brings it back, so presence is checked before contents. A second mapping, and one with a page
 * changed in memory, show what must be left alone.
 */
#include "platform/gpu/opengl/library_code.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vornak::gpu {
namespace {

// Asked for at run time because page sizes differ between systems.
const size_t kPage = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
constexpr size_t kPages = 8;

/// Whether each page at `at` is mapped in this process (not merely in the system's cache).
std::vector<bool> Mapped(const uint8_t* at, size_t pages) {
    std::vector<bool> mapped;
    // This file holds one 64-bit entry per virtual page, with bit 63 set while the page is present
    // in memory. With 4096-byte pages, address 65536 is page 16, whose entry starts at byte 128.
    FILE* pagemap = std::fopen("/proc/self/pagemap", "rb");
    if (pagemap == nullptr) return mapped;
    for (size_t i = 0; i < pages; ++i) {
        uint64_t entry = 0;
        const long offset = static_cast<long>((reinterpret_cast<uintptr_t>(at) / kPage + i) * sizeof entry);
        // Stopping early leaves the list shorter than asked for, which can never equal the kPages
        // entries a test compares it with.
        if (std::fseek(pagemap, offset, SEEK_SET) != 0 || std::fread(&entry, sizeof entry, 1, pagemap) != 1)
            break;
        mapped.push_back((entry >> 63) & 1);
    }
    std::fclose(pagemap);
    return mapped;
}

/// A file of kPages pages of known bytes, removed after the test.
class LibraryFile {
  public:
    // The process id keeps test processes running side by side from sharing a file.
    explicit LibraryFile(const std::string& name)
        : m_path(::testing::TempDir() + name + std::to_string(::getpid())), m_bytes(kPages * kPage) {
        for (size_t i = 0; i < m_bytes.size(); ++i)
            m_bytes[i] = static_cast<uint8_t>(i * 7 + 1);
        FILE* file = std::fopen(m_path.c_str(), "wb");
        if (file == nullptr) return;
        // A file that was not written whole counts as not written, and MapAsCode then returns
        // null.
        m_written = std::fwrite(m_bytes.data(), 1, m_bytes.size(), file) == m_bytes.size();
        std::fclose(file);
    }
    ~LibraryFile() {
        if (m_mapped) ::munmap(m_mapped, m_bytes.size());
        std::remove(m_path.c_str());
    }
    /// Maps the file as code; with `own_page`, first as private data with one byte written.
    uint8_t* MapAsCode(bool own_page) {
        const int fd = m_written ? ::open(m_path.c_str(), O_RDONLY) : -1;
        if (fd < 0) return nullptr;
        void* at = ::mmap(nullptr, m_bytes.size(), PROT_READ | (own_page ? PROT_WRITE : PROT_EXEC),
                          MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (at == MAP_FAILED) return nullptr;
        // Kept before mprotect gets its chance to fail, so the destructor unmaps the memory either
        // way.
        m_mapped = static_cast<uint8_t*>(at);
        if (own_page) {
            // Writing to a private mapping gives the process its own copy of that page, while the
            // file keeps the old byte. m_bytes gets the same change so it still describes what the
            // mapping reads.
            m_mapped[kPage + 3] = 0xEE;
            m_bytes[kPage + 3] = 0xEE;
            if (::mprotect(at, m_bytes.size(), PROT_READ | PROT_EXEC) != 0) return nullptr;
        }
        // Reading one byte per page brings every page in. Checking the sum keeps the reads from
        // being dropped as unused: with pages of 4096 bytes each starts with 1, so eight give 8.
        int64_t sum = 0;
        for (size_t i = 0; i < m_bytes.size(); i += kPage)
            sum += m_mapped[i];
        EXPECT_NE(sum, 0);
        return m_mapped;
    }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

  private:
    std::string m_path;
    std::vector<uint8_t> m_bytes;
    bool m_written = false;
    uint8_t* m_mapped = nullptr;
};

TEST(LibraryCode, TheNamedLibrarysCodeLeavesTheProcessAndReadsTheSame) {
    // The name released below is the beginning of the first file's name and not of the second's.
    LibraryFile named("libVornakCodeTest"), other("libOtherCodeTest");
    const uint8_t* code = named.MapAsCode(false);
    const uint8_t* kept = other.MapAsCode(false);
    if (code == nullptr || kept == nullptr) GTEST_SKIP() << "no executable file mapping here";
    // Unless all pages are present now, finding them absent later would prove nothing.
    ASSERT_EQ(Mapped(code, kPages), std::vector<bool>(kPages, true));

    // The result is the number of bytes released, 32768 for eight pages of 4096.
    EXPECT_EQ(LibraryCode_Release("libVornakCode"), kPages * kPage);
    EXPECT_EQ(Mapped(code, kPages), std::vector<bool>(kPages, false));
    EXPECT_EQ(Mapped(kept, kPages), std::vector<bool>(kPages, true)) << "another library";
    // Comes last because reading brings the dropped pages back in from the file.
    EXPECT_TRUE(std::vector<uint8_t>(code, code + kPages * kPage) == named.bytes());
}

// A page the process wrote to holds the only copy of its bytes.
TEST(LibraryCode, CodeWithAPageOfItsOwnStays) {
    LibraryFile patched("libVornakPatchedTest");
    const uint8_t* code = patched.MapAsCode(true);
    if (code == nullptr) GTEST_SKIP() << "no executable file mapping here";
    // One changed page keeps the whole mapping: nothing is released, not even the seven pages that
    // still match the file.
    EXPECT_EQ(LibraryCode_Release("libVornakPatched"), 0u);
    EXPECT_EQ(code[kPage + 3], 0xEE);
    EXPECT_TRUE(std::vector<uint8_t>(code, code + kPages * kPage) == patched.bytes());
}

} // namespace
} // namespace vornak::gpu
