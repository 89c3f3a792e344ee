/*
 * Builds the bytes of a vector data block piece by piece: each call appends to the same buffer and
 * returns the block, so chained calls lay data down in the order written.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <vector>

namespace vornak::test {

/// Little-endian words of a vector data block.
struct Block {
    std::vector<uint8_t> bytes;
    Block& W(std::initializer_list<int64_t> words) {
        // Shifting the unsigned copy keeps the low 32 bits of a signed word, so -1 gives FF FF FF
        // FF.
        for (const int64_t w : words)
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(w) >> (8 * i)));
        return *this;
    }
    Block& F(std::initializer_list<float> values) {
        for (const float v : values) {
            uint32_t bits;
            std::memcpy(&bits, &v, 4);
            W({bits});
        }
        return *this;
    }
    Block& Raw(size_t count, uint8_t value) {
        bytes.insert(bytes.end(), count, value);
        return *this;
    }
    /// Bytes, padded to a multiple of 4.
    Block& Data(std::span<const uint8_t> data) {
        bytes.insert(bytes.end(), data.begin(), data.end());
        // Five bytes get (4 - 1) % 4 = 3 zeros; the outer % 4 turns the 4 of an aligned size into
        // 0.
        return Raw((4 - data.size() % 4) % 4, 0);
    }
};

} // namespace vornak::test
