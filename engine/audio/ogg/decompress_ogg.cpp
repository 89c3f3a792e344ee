#include "engine/audio/ogg/decompress_ogg.h"

#include <limits>

#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/ogg_decoder.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/report/console.h"

namespace vornak {

uint32_t DecompressOgg(const CSound& sound, const char* name) {
    if (sound.oggData == nullptr || sound.oggSize == 0) return 0;
    tagIConsole& log = DebugConsole();
    log.Output("Decoding ogg %s ...\n", name);
    OggDecoder decoder;
    if (const int result = decoder.Open(sound.oggData, sound.oggSize); result != 0) {
        log.Output("Error %d opening ogg stream for %s\n", result, name);
        return 0;
    }
    const bool mono = decoder.Channels() == 1;
    const int32_t frameBytes = mono ? 2 : 4;
    const int64_t frames = decoder.PcmTotal();
    // A total that is unknown (a stream that cannot seek) or whose bytes pass the layer's 32-bit
    // sizes gets no allocation at all instead of a truncated one. The frame count is checked
    // before it is multiplied: a stream may claim a length whose byte count wraps.
    const bool sizable = frames > 0 && frames <= std::numeric_limits<int32_t>::max() / frameBytes;
    const int64_t expected = sizable ? frames * frameBytes : 0;
    auto* samples = sizable ? static_cast<uint8_t*>(MemoryManager_Alloc(static_cast<size_t>(expected),
                                                                        __FILE__, __LINE__, true))
                            : nullptr;
    if (samples == nullptr) {
        const auto lowBits =
            static_cast<uint32_t>(static_cast<uint64_t>(frames) * static_cast<uint64_t>(frameBytes));
        log.Output("ERROR: failed to allocate buffer of %d bytes for sound %s\n",
                   static_cast<int32_t>(lowBits), name);
        return 0;
    }
    int64_t decoded = 0;
    while (decoded < expected) {
        const long read = decoder.Read16(samples + decoded, static_cast<int>(expected - decoded));
        if (read == 0) break;
        if (read < 0) {
            log.Output("ov_read error: %d\n", static_cast<int>(read));
            break;
        }
        decoded += read;
    }
    if (decoded != expected)
        log.Output("Ogg unexpected decompressed size: %d (expected: %d)\n", static_cast<int32_t>(decoded),
                   static_cast<int32_t>(expected));
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples, static_cast<ALsizei>(decoded),
                 decoder.Rate());
    if (Audio_CheckALError("DecompressOgg: alBufferData") != 0) {
        // Nothing decoded (or refused): the buffer would hold no samples and own none.
        alDeleteBuffers(1, &buffer);
        MemoryManager_Free(samples);
        return 0;
    }
    return buffer;
}

} // namespace vornak
