/*
 * Walks the chunks of a RIFF/WAVE image and hands its PCM bytes to a new AL buffer. WaveCursor
 * does the reading and checks each step against the bytes left, so chunk sizes taken from the
 * image cannot move it past the end. The walk ends at the first data chunk, which needs a format
 * chunk before it. Failures give the name 0.
 */
#include <cstring>

#include "engine/audio/mixer/al.h"

// Buffers made in place over the PCM bytes of RIFF/WAVE images.
namespace vornak {

namespace {

/// Little-endian reads that fail instead of passing the end of the image.
class WaveCursor {
  public:
    WaveCursor(const uint8_t* data, int32_t size) : m_data(data), m_remaining(size > 0 ? size : 0) {}

    // Four bytes are consumed even when they do not match. The array has five elements because a
    // string literal brings its terminator, which is not compared.
    bool Tag(const char (&expected)[5]) {
        const uint8_t* bytes = Take(4);
        return bytes != nullptr && std::memcmp(bytes, expected, 4) == 0;
    }
    bool ReadTag(char (&out)[4]) {
        const uint8_t* bytes = Take(4);
        if (bytes != nullptr) std::memcpy(out, bytes, 4);
        return bytes != nullptr;
    }
    bool Read16(uint32_t& out) { return ReadLittle(2, out); }
    bool Read32(uint32_t& out) { return ReadLittle(4, out); }
    // A count of 0 succeeds whatever pointer Take returns.
    bool Skip(uint32_t count) { return Take(count) != nullptr || count == 0; }
    /// The next `count` bytes, or null when fewer remain.
    const uint8_t* Take(uint32_t count) {
        if (count > m_remaining) return nullptr;
        const uint8_t* start = m_data;
        m_data += count;
        m_remaining -= count;
        return start;
    }

  private:
    // The lowest byte comes first: 0x44 then 0xAC gives 0xAC44, which is 44100. On failure `out`
    // keeps its old value.
    bool ReadLittle(uint32_t bytes, uint32_t& out) {
        const uint8_t* p = Take(bytes);
        if (p == nullptr) return false;
        out = 0;
        for (uint32_t i = 0; i < bytes; ++i)
            out |= static_cast<uint32_t>(p[i]) << (8 * i);
        return true;
    }

    const uint8_t* m_data;
    uint32_t m_remaining;
};

struct WaveFormat {
    uint32_t tag = 0;
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t bits = 0;
};

// The fields read add up to 16 bytes (2+2+4+4+2+2), so the size test must come first or `chunkSize
// - 16` would wrap around. A chunk of 18 bytes skips 2 more. The && order is the order of the
// fields in the image.
bool ReadFormat(WaveCursor& cursor, uint32_t chunkSize, WaveFormat& format) {
    uint32_t ignored = 0;
    return chunkSize >= 16 && cursor.Read16(format.tag) && cursor.Read16(format.channels) &&
           cursor.Read32(format.rate) && cursor.Read32(ignored) && cursor.Read16(ignored) &&
           cursor.Read16(format.bits) && cursor.Skip(chunkSize - 16);
}

// Answers 0 for layouts without a format here, such as 2 channels of 24 bits.
ALenum PcmFormat(const WaveFormat& format) {
    if (format.channels == 1 && format.bits == 8) return AL_FORMAT_MONO8;
    if (format.channels == 1 && format.bits == 16) return AL_FORMAT_MONO16;
    if (format.channels == 2 && format.bits == 8) return AL_FORMAT_STEREO8;
    if (format.channels == 2 && format.bits == 16) return AL_FORMAT_STEREO16;
    return 0;
}

ALuint PcmBuffer(const WaveFormat& format, const uint8_t* bytes, uint32_t size) {
    const ALenum alFormat = PcmFormat(format);
    if (alFormat == 0) return 0;
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR || name == 0) return 0;
    const auto rate = static_cast<ALsizei>(static_cast<float>(format.rate));
    alBufferData(name, alFormat, bytes, static_cast<ALsizei>(size), rate);
    // The earlier alGetError cleared the error, so this check concerns the upload. The name is
    // given back on failure because the caller receives only 0.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return 0;
    }
    return name;
}

} // namespace

ALuint WZOpenAL_CreateBufferFromWave(const void* image, int32_t size) {
    if (image == nullptr) return 0;
    WaveCursor cursor(static_cast<const uint8_t*>(image), size);
    uint32_t riffSize = 0;
    // The RIFF size is read just to get past it; the limit is the `size` argument.
    if (!cursor.Tag("RIFF") || !cursor.Read32(riffSize) || !cursor.Tag("WAVE")) return 0;
    WaveFormat format;
    bool formatSeen = false;
    for (;;) {
        char id[4];
        uint32_t chunkSize = 0;
        // An image that runs out before a data chunk ends the loop here. Each pass consumes at
        // least these 8 bytes, so the loop is finite.
        if (!cursor.ReadTag(id) || !cursor.Read32(chunkSize)) return 0;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            // Tag 1 is uncompressed PCM; other encodings are refused.
            if (!ReadFormat(cursor, chunkSize, format) || format.tag != 1) return 0;
            formatSeen = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            const uint8_t* bytes = cursor.Take(chunkSize);
            if (!formatSeen || bytes == nullptr || chunkSize > 0x7FFFFFFFu) return 0;
            return PcmBuffer(format, bytes, chunkSize);
        } else if (!cursor.Skip(chunkSize)) {
            return 0;
        }
        // Chunks are padded to an even length: one of 5 bytes takes up 6, and without this skip
        // the next id would be read one byte early.
        if ((chunkSize & 1) != 0 && !cursor.Skip(1)) return 0;
    }
}

} // namespace vornak
