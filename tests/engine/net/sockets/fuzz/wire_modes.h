#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

/// How a network fuzz input is read: its first byte picks the server the recording reaches,
/// the rest is the recording, chunk by chunk (a length byte, then that many bytes; a length of
/// zero takes all that is left). The seed writer and the fuzz target share it.
namespace vornak::test {

enum class WireMode : uint8_t {
    RawTcp,
    HandshakeTcp,
    WebSocket,
    RawWebSocket,
    Udp,
    DebugLink,
    Count,
};

inline WireMode Wire_Mode(std::span<const uint8_t> input) {
    return static_cast<WireMode>(input.empty() ? 0 : input[0] % static_cast<uint8_t>(WireMode::Count));
}

inline std::deque<std::vector<uint8_t>> Wire_Chunks(std::span<const uint8_t> input) {
    std::deque<std::vector<uint8_t>> chunks;
    size_t at = 1;
    while (at < input.size()) {
        size_t length = input[at++];
        if (length == 0 || length > input.size() - at) length = input.size() - at;
        chunks.emplace_back(input.begin() + static_cast<std::ptrdiff_t>(at),
                            input.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    return chunks;
}

/// The input that replays `chunks` (each at most 255 bytes, a longer one as the last) on `mode`.
inline std::vector<uint8_t> Wire_Input(WireMode mode, const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> input{static_cast<uint8_t>(mode)};
    for (const std::vector<uint8_t>& chunk : chunks) {
        input.push_back(chunk.size() <= 255 ? static_cast<uint8_t>(chunk.size()) : 0);
        input.insert(input.end(), chunk.begin(), chunk.end());
    }
    return input;
}

} // namespace vornak::test
