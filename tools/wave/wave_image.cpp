/*
 * Builds WAVE files in memory as byte strings, from the inside out: sample bytes go into a data
 * chunk, which is joined to a format chunk and wrapped in the RIFF header. Sizes are taken from
 * finished bodies, so nothing is patched later.
 */
#include "tools/wave/wave_image.h"

#include <algorithm>
#include <cmath>

namespace vornak::wave {

// Low byte first, as RIFF numbers are little-endian; bits above the 16th are dropped.
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// `id` must have at least four characters. The size leaves out the pad byte: a body of 3 bytes
// says 3 but takes 12 with header and padding.
std::string Chunk(const char* id, const std::string& body, bool pad) {
    std::string out(id, 4);
    Put32(out, static_cast<uint32_t>(body.size()));
    out += body;
    if (pad && body.size() % 2 != 0) out += '\0';
    return out;
}

// Derives byte rate and frame size: mono 16-bit at 44100 gives 88200 and 2.
std::string Format(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits) {
    std::string body;
    Put16(body, tag);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, rate * channels * bits / 8);
    Put16(body, channels * bits / 8);
    Put16(body, bits);
    return Chunk("fmt ", body);
}

std::string Wave(const std::string& chunks) {
    std::string out = "RIFF";
    // The 4 counts the "WAVE" tag, which lies inside the RIFF size.
    Put32(out, static_cast<uint32_t>(chunks.size() + 4));
    return out + "WAVE" + chunks;
}

namespace {

std::string MonoPcm16(const std::string& samples, uint32_t rate) {
    return Wave(Format(1, 1, rate, 16) + Chunk("data", samples));
}

} // namespace

std::string MonoWave16(uint32_t frames, int16_t value, uint32_t rate) {
    std::string samples;
    for (uint32_t i = 0; i < frames; ++i)
        Put16(samples, static_cast<uint16_t>(value));
    return MonoPcm16(samples, rate);
}

std::string MonoWave16(std::span<const float> samples, uint32_t rate) {
    std::string pcm;
    pcm.reserve(samples.size() * 2);
    // Clamping keeps the scaled value within 16 bits: 1.0 gives 32767, -1.0 and anything below
    // give -32767.
    for (const float sample : samples)
        Put16(pcm, static_cast<uint16_t>(
                       static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767))));
    return MonoPcm16(pcm, rate);
}

} // namespace vornak::wave
