#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

/// The wire's fixed words: the packet header, the debugger's header and the handshake between a
/// client and a server that are not raw. All words are 32-bit little-endian.
namespace vornak {

inline constexpr uint32_t kPacketMagic = 0xdeadc0de;
inline constexpr uint32_t kPacketHeaderSize = 12;
inline constexpr uint32_t kDebugPacketMagic = 0xbe11c0de;
inline constexpr uint32_t kDebugPacketHeaderSize = 44;

/// The server's greeting: the text and its zero byte.
inline constexpr char kHandshakeGreeting[] = "TX:Korvel-Connect";
inline constexpr int kHandshakeGreetingSize = sizeof kHandshakeGreeting; // 18, the zero byte included
/// Sent to a client the server cannot take, before it closes.
inline constexpr char kHandshakeRefusal[] = "TX:BYE";
inline constexpr int kHandshakeRefusalSize = sizeof kHandshakeRefusal - 1;

/// Words that only prove the peer speaks this protocol; both sides use the same.
inline constexpr uint32_t kAnswerFirstWord = 0x4b56524e;
inline constexpr uint32_t kAnswerSecondWord = 0x0c0ffee1;
inline constexpr uint32_t kAckFirstWord = 0x4b56414b;
inline constexpr uint32_t kAckSecondWord = 0x0ba5eba1;
inline constexpr std::array<uint32_t, 4> kHandshakeAnswer = {kAnswerFirstWord, kAnswerSecondWord, 16, 0};
inline constexpr std::array<uint32_t, 3> kHandshakeAck = {kAckFirstWord, kAckSecondWord, 12};

/// Word `index` of the bytes, 0 when they do not reach it.
inline uint32_t Packet_Word(std::span<const uint8_t> bytes, size_t index) {
    uint32_t word = 0;
    if (bytes.size() >= (index + 1) * 4) std::memcpy(&word, bytes.data() + index * 4, 4);
    return word;
}

} // namespace vornak
