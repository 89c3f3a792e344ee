#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vornak {

/// What the encoder is given besides the samples.
struct OggWriterFormat {
    int32_t channels = 1;
    int32_t rate = 44100;
    float quality = 0.4f; ///< libvorbisenc's VBR quality, -0.1 .. 1
    int32_t serial = 1;   ///< the logical stream's serial number
};

/// Encodes interleaved samples (-1 .. 1, `format.channels` per frame) as a whole Ogg Vorbis
/// stream; an empty input gives a stream with headers and no audio. Nothing when the encoder
/// refuses the channel count, rate or quality.
std::optional<std::vector<uint8_t>> OggWriter_Encode(std::span<const float> interleaved,
                                                     const OggWriterFormat& format);

} // namespace vornak
