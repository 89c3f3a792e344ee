#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vornak {

/// Two lowercase hexadecimal digits per byte, in byte order (how digests are shown).
std::string Hex_FromBytes(const uint8_t* bytes, size_t count);

} // namespace vornak
