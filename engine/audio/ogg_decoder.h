#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vornak {

struct OggDecoderState;

/// One Ogg Vorbis stream decoded from bytes in memory, through vorbisfile. The bytes are not
/// copied and must outlive the decoder. One thread at a time.
class OggMemoryDecoder {
  public:
    OggMemoryDecoder();
    ~OggMemoryDecoder();
    OggMemoryDecoder(const OggMemoryDecoder&) = delete;
    OggMemoryDecoder& operator=(const OggMemoryDecoder&) = delete;

    /// 0 when the stream opened, else vorbisfile's (negative) error code.
    int Open(const uint8_t* data, size_t size);
    int32_t Channels() const;
    int32_t Rate() const;
    /// Sample frames of the whole stream; negative (OV_EINVAL) when it cannot be known.
    int64_t PcmTotal();
    /// Decodes up to `bytes` bytes of interleaved signed 16-bit little-endian samples into
    /// `destination`: the bytes written, 0 at the end of the stream, negative on a decoding error.
    long Read16(void* destination, int bytes);

  private:
    std::unique_ptr<OggDecoderState> m_state;
};

} // namespace vornak
