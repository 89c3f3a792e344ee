#include "engine/io/encoding/stream_inflate.h"

#include <algorithm>

#include <zlib.h>

namespace vornak {
namespace {

constexpr std::int64_t kBlockSize = 16384;

/// Owns an inflate state for the length of one call.
class Inflater {
  public:
    Inflater() { m_initResult = inflateInit(&m_stream); }
    ~Inflater() {
        if (m_initResult == Z_OK) inflateEnd(&m_stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    int InitResult() const { return m_initResult; }
    z_stream& Stream() { return m_stream; }

  private:
    z_stream m_stream{};
    int m_initResult = Z_OK;
};

/// Runs inflation until the compressed data ends or the input runs out.
int InflateAll(z_stream& zs, CStream& input, CStream& output) {
    unsigned char block[kBlockSize];
    for (;;) {
        const std::int64_t take = std::min(kBlockSize, input.BytesLeft());
        if (take == 0) return Z_DATA_ERROR; // the input ended before the compressed data did
        // zlib only reads through next_in.
        zs.next_in = const_cast<Bytef*>(input.Data() + input.Length());
        zs.avail_in = static_cast<uInt>(take);
        input.Seek(take, 1);
        do {
            zs.next_out = block;
            zs.avail_out = static_cast<uInt>(kBlockSize);
            int rc = inflate(&zs, Z_NO_FLUSH);
            if (rc == Z_NEED_DICT) rc = Z_DATA_ERROR;
            if (rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) return rc;
            const std::int64_t produced = kBlockSize - zs.avail_out;
            if (produced > 0 && output.WriteBytes(block, produced) != produced) return Z_ERRNO;
            if (rc == Z_STREAM_END) return Z_OK;
        } while (zs.avail_out == 0);
    }
}

} // namespace

int ZInflateStream(CStream& input, CStream& output) {
    Inflater inflater;
    if (inflater.InitResult() != Z_OK) return inflater.InitResult();
    const std::int64_t start = output.Length();
    const int result = InflateAll(inflater.Stream(), input, output);
    if (result != Z_OK) output.Seek(start, 0);
    return result;
}

std::unique_ptr<CStream> ZDecompressStream(CStream& source) {
    const std::int32_t length = source.ReadInt32();
    if (length < 0 || length > source.BytesLeft()) return nullptr;

    std::uint8_t* compressed = source.Data();
    std::int64_t size = source.Capacity();
    if (length > 0) {
        compressed += source.Length();
        size = length;
        source.Seek(length, 1);
    } else {
        source.Seek(0, 2);
    }
    CStream view = CStream::External(compressed, size);
    auto result = std::make_unique<CStream>(0);
    if (ZInflateStream(view, *result) != Z_OK) return nullptr;
    // Growth doubles the buffer: end the result at its data, so readers stop there.
    result->TrimToPosition();
    result->Seek(0, 0);
    return result;
}

} // namespace vornak
