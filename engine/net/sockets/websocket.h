#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vornak {

/// The "Sec-WebSocket-Accept" value of a request key: Base64 of the SHA-1 of the key and the
/// protocol's fixed GUID.
std::string WebSocket_AcceptValue(std::string_view key);
/// Writes a frame header for a payload length into `out` (room for 14 bytes); its size with
/// the 4-byte masking key when `masked` (the key itself is left for the caller).
size_t WebSocket_WriteFrameHeader(uint8_t firstByte, uint64_t length, bool masked, uint8_t* out);

} // namespace vornak
