/*
 * Writes a byte buffer to disk and reads a text file whole, handing failures back as message
 * strings.
 */
#include "tools/pack/file_output.h"

#include "engine/io/files/atomic_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vornak::pack {

namespace {

// Takes the reason from errno, so call it directly after the failing operation.
std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

} // namespace

std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    if (AtomicWrite_File(path, bytes.data(), bytes.size())) return {};
    return SystemError("cannot write", path);
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = SystemError("cannot open", path);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    // Assigned only after a complete read, so a failure leaves the caller's text as it was.
    text = buffer.str();
    return true;
}

} // namespace vornak::pack
