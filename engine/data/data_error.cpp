/*
 * Builds the text of reader errors and throws it as a DataError.
 */
#include "engine/data/data_error.h"

namespace vornak {

std::string ChunkTagText(uint32_t tag) {
    std::string text(4, '?');
    // The lowest byte gives the first letter: 0x44434241 becomes "ABCD", and 0x00434241 becomes
    // "ABC?".
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<char>((tag >> (8 * i)) & 0xFF);
        if (c >= 0x20 && c < 0x7F) text[i] = c;
    }
    return text;
}

void ThrowDataError(uint32_t tag, size_t offset, std::string_view what) {
    std::string message = tag == 0 ? std::string("game-data file") : ChunkTagText(tag) + " chunk";
    message += ", offset ";
    message += std::to_string(offset);
    message += ": ";
    message += what;
    throw DataError(message);
}

} // namespace vornak
