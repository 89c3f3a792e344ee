#include "engine/io/encoding/base64.h"

#include <array>

namespace vornak {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table)
        entry = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

int SextetOf(char c) {
    return kDecode[static_cast<uint8_t>(c)];
}

} // namespace

std::string Base64_Encode(const uint8_t* bytes, size_t count) {
    std::string text;
    text.reserve((count + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= count; i += 3) {
        uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += kAlphabet[group >> 18];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    size_t rest = count - i;
    if (rest > 0) {
        uint32_t group = uint32_t{bytes[i]} << 16;
        if (rest == 2) group |= uint32_t{bytes[i + 1]} << 8;
        text += kAlphabet[group >> 18];
        text += kAlphabet[(group >> 12) & 63];
        text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

size_t Base64_DecodedLength(std::string_view text) {
    if (text.empty()) return 0;
    size_t groups = (text.size() + 3) / 4;
    size_t length = 3 * (groups - 1);
    size_t last = (groups - 1) * 4;
    for (size_t i = last + 1; i < last + 4 && i < text.size(); ++i) {
        if (SextetOf(text[i]) == kInvalid) break;
        ++length;
    }
    return length;
}

size_t Base64_Decode(std::string_view text, size_t capacity, uint8_t* out, bool terminate) {
    size_t limit = capacity;
    if (terminate) {
        if (capacity == 0) return 0;
        limit = capacity - 1;
    }
    size_t written = 0;
    uint32_t bits = 0;
    int sextets = 0;
    for (char c : text) {
        int value = SextetOf(c);
        if (value == kInvalid) break;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        ++sextets;
        // Each sextet after the first of a group completes one more byte.
        if (sextets > 1) {
            if (written == limit) break;
            out[written++] = static_cast<uint8_t>(bits >> (2 * (4 - sextets)));
        }
        if (sextets == 4) {
            sextets = 0;
            bits = 0;
        }
    }
    if (terminate) out[written] = 0;
    return written;
}

} // namespace vornak
