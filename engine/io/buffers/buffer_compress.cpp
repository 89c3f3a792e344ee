// zlib compression of buffer contents.
#include "engine/io/buffers/buffer.h"

#include "engine/core/report/console.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace vornak {

// The range is clipped to the used bytes, and an empty one gives no result instead of an empty
// stream.
std::optional<std::vector<uint8_t>> IBuffer::Compress(int32_t offset, int32_t size) const {
    std::vector<uint8_t> input = CopyRangeOut(offset, size, false);
    if (input.empty()) return std::nullopt;
    uLongf length = static_cast<uLongf>(input.size() / 100 + input.size() + 12);
    // The larger of two estimates is allocated, so compress2 has room for data that does not
    // shrink. For 1000 input bytes the first estimate is 10 + 1000 + 12 = 1022.
    std::vector<uint8_t> output(std::max<size_t>(length, compressBound(input.size())));
    // compress2 reads this as the space available and overwrites it with the bytes produced, which
    // the resize below relies on.
    length = static_cast<uLongf>(output.size());
    if (compress2(output.data(), &length, input.data(), input.size(), Z_DEFAULT_COMPRESSION) != Z_OK) {
        return std::nullopt;
    }
    output.resize(length);
    return output;
}

std::optional<std::vector<uint8_t>> IBuffer::Decompress() const {
    if (m_data == nullptr || m_usedSize == 0) return std::nullopt;
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(m_data);
    stream.avail_in = static_cast<uInt>(m_usedSize);
    int result = inflateInit(&stream);
    if (result != Z_OK) {
        DebugConsole().Output("inflateInit failed with error:%d\n", result);
        return std::nullopt;
    }
    // Both the first size and the growth step: 100 used bytes give 8192, 10000 give 20000.
    const size_t step = std::max<size_t>(8192, 2 * static_cast<size_t>(m_usedSize));
    std::vector<uint8_t> output(step);
    for (;;) {
        if (stream.total_out == output.size()) {
            // Stops output that would outgrow the largest buffer; the error code set here then
            // takes the normal failure path below.
            if (output.size() + step > static_cast<size_t>(kMaxSize)) {
                result = Z_MEM_ERROR;
                break;
            }
            output.resize(output.size() + step);
        }
        // Worked out anew on each pass, because the resize may have moved the storage.
        stream.next_out = output.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(output.size() - stream.total_out);
        result = inflate(&stream, Z_NO_FLUSH);
        // Z_OK means more is to come. The end of the stream and errors, truncated input among
        // them, both leave the loop and are told apart below.
        if (result != Z_OK) break;
    }
    // Read before inflateEnd tears the stream down.
    std::string message = stream.msg ? stream.msg : "";
    size_t total = stream.total_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        DebugConsole().Output("inflate failed with error:%d %s\n", result, message.c_str());
        return std::nullopt;
    }
    output.resize(total);
    return output;
}

} // namespace vornak
