// libFuzzer entry for buffers filled from files (buffer_load, buffer_base64_decode,
// buffer_decompress): every typed read in every buffer kind stays inside the data, values in the
// saved-state form read whole or are refused, and what inflates compresses and inflates back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/values/rvalue.h"
#include "engine/core/values/value_binary.h"
#include "engine/io/buffers/buffer.h"
#include "engine/io/buffers/buffer_value_stream.h"

namespace {

using vornak::IBuffer;

void ReadEveryType(const std::vector<uint8_t>& bytes, vornak::BufferKind kind, int32_t alignment) {
    std::unique_ptr<IBuffer> buffer = IBuffer::OnData(std::vector<uint8_t>(bytes), kind, alignment);
    for (int32_t type = vornak::buffer_u8; type <= vornak::buffer_text; ++type) {
        buffer->Seek(vornak::buffer_seek_start, 0);
        // Wrap buffers never run out: one more read than there are bytes goes round once.
        for (std::size_t reads = 0; reads <= bytes.size(); ++reads) {
            vornak::BufferValue value;
            if (buffer->Read(type, value) != 0) break;
        }
    }
}

void ReadSavedValues(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<IBuffer> buffer = IBuffer::OnData(std::vector<uint8_t>(bytes), vornak::buffer_fixed, 1);
    vornak::BufferValueReader reader(*buffer);
    vornak::RValue value = vornak::RValue_MakeEmpty(vornak::KIND_UNDEFINED);
    std::string error;
    while (vornak::RValue_ReadBinary(&value, &reader, &error)) {
        // What was read writes, and the written form reads again.
        IBuffer copy(0, vornak::buffer_grow, 1);
        vornak::BufferValueWriter writer(copy);
        if (!vornak::RValue_WriteBinary(&value, &writer)) std::abort();
        copy.Seek(vornak::buffer_seek_start, 0);
        vornak::BufferValueReader again(copy);
        vornak::RValue back = vornak::RValue_MakeEmpty(vornak::KIND_UNDEFINED);
        if (!vornak::RValue_ReadBinary(&back, &again)) std::abort();
        vornak::RValue_Free(&back);
    }
    if (error.empty()) std::abort(); // a refusal always says why
    vornak::RValue_Free(&value);
}

void Inflate(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<IBuffer> buffer = IBuffer::OnData(std::vector<uint8_t>(bytes), vornak::buffer_grow, 1);
    const std::optional<std::vector<uint8_t>> inflated = buffer->Decompress();
    if (!inflated || inflated->empty()) return;
    std::unique_ptr<IBuffer> plain = IBuffer::OnData(std::vector<uint8_t>(*inflated), vornak::buffer_grow, 1);
    const std::optional<std::vector<uint8_t>> deflated = plain->Compress(0, plain->UsedSize());
    if (!deflated) std::abort();
    const std::optional<std::vector<uint8_t>> back =
        IBuffer::OnData(std::vector<uint8_t>(*deflated), vornak::buffer_grow, 1)->Decompress();
    if (back != inflated) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const int32_t alignment = size == 0 ? 1 : 1 << (data[0] % 4);
    for (vornak::BufferKind kind :
         {vornak::buffer_fixed, vornak::buffer_grow, vornak::buffer_wrap, vornak::buffer_fast})
        ReadEveryType(bytes, kind, alignment);
    ReadSavedValues(bytes);
    Inflate(bytes);
    std::unique_ptr<IBuffer> decoded = IBuffer::Empty();
    decoded->Base64Decode(std::string_view(reinterpret_cast<const char*>(data), size), 0, -1);
    return 0;
}
