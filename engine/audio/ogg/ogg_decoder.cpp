/*
 * Wraps Tremor's vorbisfile interface so that a stream can come from memory or from a file. Both
 * ways of opening supply a set of read, seek, close and tell callbacks, after which the remaining
 * methods work on the same OggVorbis_File. The open flag guards them: without an open stream the
 * queries answer 0 or OV_EINVAL and don't reach the library. Opening again closes the former
 * stream first.
 */
#include "engine/audio/ogg/ogg_decoder.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vornak {

// Lives on the heap behind OggDecoder's pointer, so the address of `memory` that the library keeps
// as its data source stays fixed while the stream is open.
struct OggDecoderState {
    OggVorbis_File file{};
    bool open = false;
    OggMemorySource memory;
};

size_t OggMem_Read(void* destination, size_t size, size_t count, void* source) {
    auto* memory = static_cast<OggMemorySource*>(source);
    // Relies on position never exceeding size, which OggMem_Seek keeps by clamping; otherwise the
    // unsigned difference would wrap. At position 90 of 100 a request for 4096 bytes copies 10,
    // and the next one answers 0, which the library takes as the end of the data.
    const size_t bytes = std::min(size * count, static_cast<size_t>(memory->size - memory->position));
    std::memcpy(destination, memory->data + memory->position, bytes);
    memory->position += static_cast<uint32_t>(bytes);
    return bytes;
}

int OggMem_Seek(void* source, int64_t offset, int whence) {
    auto* memory = static_cast<OggMemorySource*>(source);
    // Computed in 64 bits so that a negative or too large target can be seen before it is
    // narrowed. With size 100, an offset of -30 from the end gives 70; a target of 120 leaves the
    // position at 100 and fails, and a negative target leaves it unchanged.
    int64_t target = 0;
    if (whence == SEEK_SET)
        target = offset;
    else if (whence == SEEK_CUR)
        target = static_cast<int64_t>(memory->position) + offset;
    else if (whence == SEEK_END)
        target = static_cast<int64_t>(memory->size) + offset;
    else
        return -1;
    if (target < 0) return -1;
    if (target > static_cast<int64_t>(memory->size)) {
        memory->position = memory->size;
        return -1;
    }
    memory->position = static_cast<uint32_t>(target);
    return 0;
}

long OggMem_Tell(void* source) {
    return static_cast<long>(static_cast<OggMemorySource*>(source)->position);
}

namespace {

// Gives OggMem_Seek the exact signature the library's callback table wants, with its own 64-bit
// offset type.
int SeekCallback(void* source, ogg_int64_t offset, int whence) {
    return OggMem_Seek(source, offset, whence);
}

size_t FileRead(void* destination, size_t size, size_t count, void* file) {
    return std::fread(destination, size, count, static_cast<FILE*>(file));
}

int FileSeek(void* file, ogg_int64_t offset, int whence) {
    return fseeko(static_cast<FILE*>(file), static_cast<off_t>(offset), whence);
}

int FileClose(void* file) {
    return std::fclose(static_cast<FILE*>(file));
}

long FileTell(void* file) {
    return static_cast<long>(ftello(static_cast<FILE*>(file)));
}

} // namespace

OggDecoder::OggDecoder() : m_state(std::make_unique<OggDecoderState>()) {}

OggDecoder::~OggDecoder() {
    Close();
}

int OggDecoder::Open(const uint8_t* data, size_t size) {
    // Must come before the memory source is replaced, since an open stream still reads through it.
    Close();
    m_state->memory = OggMemorySource{data, static_cast<uint32_t>(size), 0};
    // There is no close callback because the bytes belong to the caller.
    const ov_callbacks callbacks{&OggMem_Read, &SeekCallback, nullptr, &OggMem_Tell};
    const int result = ov_open_callbacks(&m_state->memory, &m_state->file, nullptr, 0, callbacks);
    m_state->open = result == 0;
    return result;
}

int OggDecoder::OpenFile(const char* path) {
    Close();
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return kFileMissing;
    const ov_callbacks callbacks{&FileRead, &FileSeek, &FileClose, &FileTell};
    const int result = ov_open_callbacks(file, &m_state->file, nullptr, 0, callbacks);
    // On success the decoder owns the file and closes it with the stream.
    if (result != 0) std::fclose(file);
    m_state->open = result == 0;
    return result;
}

void OggDecoder::Close() {
    // ov_clear also runs the close callback, which closes a stream's file. The flag makes a second
    // Close harmless, so the destructor and both opens can call it freely.
    if (m_state->open) ov_clear(&m_state->file);
    m_state->open = false;
}

bool OggDecoder::IsOpen() const {
    return m_state->open;
}

int32_t OggDecoder::Channels() const {
    // -1 asks for the logical stream being decoded now; in ov_pcm_total the same value means the
    // whole physical stream.
    const vorbis_info* info = m_state->open ? ov_info(&m_state->file, -1) : nullptr;
    return info != nullptr ? info->channels : 0;
}

int32_t OggDecoder::Rate() const {
    const vorbis_info* info = m_state->open ? ov_info(&m_state->file, -1) : nullptr;
    return info != nullptr ? static_cast<int32_t>(info->rate) : 0;
}

int64_t OggDecoder::PcmTotal() {
    return m_state->open ? ov_pcm_total(&m_state->file, -1) : OV_EINVAL;
}

int64_t OggDecoder::PcmTell() {
    return m_state->open ? ov_pcm_tell(&m_state->file) : OV_EINVAL;
}

int OggDecoder::PcmSeek(int64_t frame) {
    return m_state->open ? ov_pcm_seek(&m_state->file, frame) : OV_EINVAL;
}

int OggDecoder::TimeSeekMilliseconds(int64_t milliseconds) {
    // Tremor's ov_time_seek takes whole milliseconds, unlike the floating-point library, which
    // takes seconds.
    return m_state->open ? ov_time_seek(&m_state->file, milliseconds) : OV_EINVAL;
}

int OggDecoder::RawSeek(int64_t byte) {
    // The position is a byte offset in the compressed data, not a sample; 0 rewinds to the start.
    return m_state->open ? ov_raw_seek(&m_state->file, byte) : OV_EINVAL;
}

long OggDecoder::Read16(void* destination, int bytes) {
    if (!m_state->open) return OV_EINVAL;
    int bitstream = 0;
    // The integer decoder always gives signed 16-bit samples in the machine's (little-endian) order.
    return ov_read(&m_state->file, static_cast<char*>(destination), bytes, &bitstream);
}

} // namespace vornak
