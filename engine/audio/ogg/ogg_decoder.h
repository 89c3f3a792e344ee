#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vornak {

struct OggDecoderState;

/// The in-memory byte source the decoder reads through: a view of the sound's bytes and a read
/// position. The bytes are not copied and must outlive the decoder.
struct OggMemorySource {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    uint32_t position = 0;
};

/// Copies up to size × count bytes from the read position; answers the bytes copied.
size_t OggMem_Read(void* destination, size_t size, size_t count, void* source);
/// Moves the read position (whence 0, 1 or 2 as fseek); a target past the end stops at the end
/// and answers -1, an unknown whence changes nothing and answers -1.
int OggMem_Seek(void* source, int64_t offset, int whence);
long OggMem_Tell(void* source);

/// One Ogg Vorbis stream decoded from bytes in memory or from a file, through the integer decoder
/// (Tremor). One thread at a time.
class OggDecoder {
  public:
    OggDecoder();
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    /// 0 when the stream opened, else the decoder's (negative) error code. Closes any open stream
    /// first.
    int Open(const uint8_t* data, size_t size);
    /// Opens a file: 0 when the stream opened, kFileMissing when the file cannot be read, else
    /// the decoder's error code (the file is then closed).
    int OpenFile(const char* path);
    static constexpr int kFileMissing = 1;
    void Close();
    bool IsOpen() const;

    int32_t Channels() const;
    int32_t Rate() const;
    /// Sample frames of the whole stream; negative (OV_EINVAL) when it cannot be known.
    int64_t PcmTotal();
    int64_t PcmTell();
    int PcmSeek(int64_t frame);
    int TimeSeekMilliseconds(int64_t milliseconds);
    int RawSeek(int64_t byte);
    /// Decodes up to `bytes` bytes of interleaved signed 16-bit little-endian samples into
    /// `destination`: the bytes written, 0 at the end of the stream, negative on a decoding error.
    long Read16(void* destination, int bytes);

  private:
    std::unique_ptr<OggDecoderState> m_state;
};

} // namespace vornak
