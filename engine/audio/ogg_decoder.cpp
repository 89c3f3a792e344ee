/*
 * Lets vorbisfile read an Ogg stream from a block of memory as if it were a file. Open hands it
 * three callbacks that share one OggDecoderState, whose position acts as the file offset. The
 * other methods check the open flag first, so before a successful Open they return 0 or OV_EINVAL.
 */
#include "engine/audio/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vornak {

struct OggDecoderState {
    OggVorbis_File file{};
    bool open = false;
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

namespace {

size_t ReadMemory(void* destination, size_t size, size_t count, void* source) {
    auto* state = static_cast<OggDecoderState*>(source);
    if (size == 0) return 0;
    // Only whole items are copied: with 10 bytes left and items of 4, 2 items are read and the
    // position moves by 8. The subtraction cannot wrap, because SeekMemory keeps the position
    // within the size.
    const size_t items = std::min(count, (state->size - state->position) / size);
    std::memcpy(destination, state->data + state->position, items * size);
    state->position += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* state = static_cast<OggDecoderState*>(source);
    const int64_t base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? static_cast<int64_t>(state->position)
                                              : static_cast<int64_t>(state->size);
    const int64_t target = base + offset;
    // A position outside the bytes is refused rather than clamped, so no read starts past the end.
    if (target < 0 || target > static_cast<int64_t>(state->size)) return -1;
    state->position = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<OggDecoderState*>(source)->position);
}

} // namespace

OggMemoryDecoder::OggMemoryDecoder() : m_state(std::make_unique<OggDecoderState>()) {}

OggMemoryDecoder::~OggMemoryDecoder() {
    if (m_state->open) ov_clear(&m_state->file);
}

int OggMemoryDecoder::Open(const uint8_t* data, size_t size) {
    m_state->data = data;
    m_state->size = size;
    m_state->position = 0;
    // Without a close callback vorbisfile leaves the bytes alone; they stay the caller's.
    const ov_callbacks callbacks{&ReadMemory, &SeekMemory, nullptr, &TellMemory};
    const int result = ov_open_callbacks(m_state.get(), &m_state->file, nullptr, 0, callbacks);
    m_state->open = result == 0;
    return result;
}

int32_t OggMemoryDecoder::Channels() const {
    const vorbis_info* info = m_state->open ? ov_info(&m_state->file, -1) : nullptr;
    return info != nullptr ? info->channels : 0;
}

int32_t OggMemoryDecoder::Rate() const {
    const vorbis_info* info = m_state->open ? ov_info(&m_state->file, -1) : nullptr;
    return info != nullptr ? static_cast<int32_t>(info->rate) : 0;
}

int64_t OggMemoryDecoder::PcmTotal() {
    return m_state->open ? ov_pcm_total(&m_state->file, -1) : OV_EINVAL;
}

long OggMemoryDecoder::Read16(void* destination, int bytes) {
    if (!m_state->open) return OV_EINVAL;
    int bitstream = 0;
    // The arguments ask for little-endian, 2-byte, signed samples. One call may return fewer bytes
    // than requested before the end, so a caller filling a block has to loop.
    return ov_read(&m_state->file, static_cast<char*>(destination), bytes, 0, 2, 1, &bitstream);
}

} // namespace vornak
