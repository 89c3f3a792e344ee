#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vornak::pack {

/// Writes `bytes` through AtomicWrite_File, so that a failed write never leaves a partial file
/// under the final name. Returns an empty string on success, otherwise the reason.
std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

/// Reads a whole text file; returns false and sets `error` when it cannot.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);

} // namespace vornak::pack
