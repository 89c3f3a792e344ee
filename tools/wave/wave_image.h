#pragma once

#include <cstdint>
#include <span>
#include <string>

/// RIFF/WAVE images built in memory: whole 16-bit PCM files for content, and the pieces (words,
/// chunks, the format chunk, the RIFF wrapper) from which tests of the WAVE reader build damaged
/// ones.
namespace vornak::wave {

void Put16(std::string& out, uint32_t v);
void Put32(std::string& out, uint32_t v);
/// A chunk with its id, size and body, plus the pad byte of an odd body unless `pad` is false.
std::string Chunk(const char* id, const std::string& body, bool pad = true);
/// A "fmt " chunk.
std::string Format(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits);
/// "RIFF", the size, "WAVE" and the chunks.
std::string Wave(const std::string& chunks);
/// A PCM 16-bit mono image of `frames` frames of `value` at `rate`.
std::string MonoWave16(uint32_t frames, int16_t value, uint32_t rate);
/// A PCM 16-bit mono image of `samples` (-1 .. 1, clamped) at `rate`.
std::string MonoWave16(std::span<const float> samples, uint32_t rate);

} // namespace vornak::wave
