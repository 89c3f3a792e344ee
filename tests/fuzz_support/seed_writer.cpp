/*
 * Takes the corpus folder from the command line, creates it and writes seeds into it, ending the
 * program with status 2 for wrong arguments and 1 for a failed write.
 */
#include "tests/fuzz_support/seed_writer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/io/files/atomic_write.h"

namespace vornak::test {

SeedWriter::SeedWriter(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        std::exit(2);
    }
    m_folder = argv[1];
    std::filesystem::create_directories(m_folder);
}

void SeedWriter::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = m_folder + "/" + std::string(name);
    if (!AtomicWrite_File(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
        std::fprintf(stderr, "cannot write the seed %s\n", path.c_str());
        std::exit(1);
    }
}

void SeedWriter::Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    // The explicit size keeps zero bytes inside a seed from cutting it short.
    Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace vornak::test
