/*
 * Handles the careful and failing side of reading a chunk: checking a count, resolving an unusual
 * string offset and wording the errors. Each message names the field and gives the numbers
 * involved, and goes to Fail with the offset of the field that holds the bad value, not of the
 * place it points at.
 */
#include "engine/data/chunk_reader.h"

#include <string>

namespace vornak {

void ChunkReader::FailOutside(size_t offset, uint64_t length, std::string_view field) const {
    std::string what(field);
    what += " (" + std::to_string(length) + " bytes) lies outside the chunk body [" +
            std::to_string(m_begin) + ", " + std::to_string(m_end) + ")";
    Fail(offset, what);
}

uint32_t ChunkReader::Count(size_t offset, uint32_t elementSize, std::string_view field) const {
    const uint32_t count = U32(offset, field);
    // Multiplied in 64 bits because 0x40000000 elements of 4 bytes would wrap to 0 in 32 bits and
    // seem to fit.
    const uint64_t bytes = static_cast<uint64_t>(count) * elementSize;
    if (bytes > m_end - (offset + 4))
        Fail(offset, std::string(field) + " of " + std::to_string(count) + " does not fit in the chunk");
    return count;
}

void ChunkReader::FailRecordOffset(uint32_t target, size_t offset, std::string_view field) const {
    Fail(offset, std::string(field) + " points at " + std::to_string(target) + ", outside the chunk body [" +
                     std::to_string(m_begin) + ", " + std::to_string(m_end) + ")");
}

std::string_view ChunkReader::StringSlow(uint32_t target, size_t offset, std::string_view field,
                                         bool optional) const {
    if (target == 0) {
        if (optional) return {};
        Fail(offset, std::string(field) + " is missing (string offset 0)");
    }
    // A string offset points at the text, with its 4-byte length just before it. Offsets 1 to 3
    // leave no room for that length, and subtracting 4 would wrap.
    if (target < 4)
        Fail(offset, std::string(field) + " points at " + std::to_string(target) + ", before any string");
    return StringAt(target - 4, offset, field);
}

// Repeats the string checks in order to find which one to report. Each step relies on the previous
// Fail not returning: the length is read only once the record is known to lie in the strings
// chunk.
void ChunkReader::FailString(size_t recordOffset, size_t fieldOffset, std::string_view field) const {
    // The smallest record is 5 bytes, a length of 0 and the closing NUL.
    if (recordOffset < m_stringsBegin || recordOffset > m_stringsEnd || m_stringsEnd - recordOffset < 5)
        Fail(fieldOffset, std::string(field) + " points at " + std::to_string(recordOffset + 4) +
                              ", outside the strings chunk");
    uint32_t length;
    std::memcpy(&length, m_file + recordOffset, 4);
    const size_t text = recordOffset + 4;
    // One byte is kept for the NUL: with text at 104 and the strings ending at 110, a length of 5
    // fits and 6 does not.
    if (length > m_stringsEnd - text - 1)
        Fail(fieldOffset, std::string(field) + ": the string at " + std::to_string(text) + " claims " +
                              std::to_string(length) + " bytes, past the end of the strings chunk");
    if (m_file[text + length] != '\0')
        Fail(fieldOffset,
             std::string(field) + ": the string at " + std::to_string(text) + " has no terminating NUL");
    Fail(fieldOffset, std::string(field) + ": the string at " + std::to_string(text) + " holds a NUL byte");
}

} // namespace vornak
