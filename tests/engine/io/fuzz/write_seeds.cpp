// Writes the buffer fuzz target's seed corpus: one value of every data type, values in the
// saved-state form, a zlib stream and a Base64 text.
#include <memory>
#include <string>

#include "engine/core/values/value.h"
#include "engine/core/values/value_binary.h"
#include "engine/io/buffers/buffer.h"
#include "engine/io/buffers/buffer_value_stream.h"
#include "tests/fuzz_support/seed_writer.h"

namespace {

using vornak::BufferValue;
using vornak::IBuffer;

// Copies just the bytes in use, so the seed holds no spare capacity and does not depend on the
// buffer afterwards.
std::vector<uint8_t> Used(const IBuffer& buffer) {
    return std::vector<uint8_t>(buffer.Data(), buffer.Data() + buffer.UsedSize());
}

} // namespace

int main(int argc, char** argv) {
    const vornak::test::SeedWriter seeds(argc, argv);

    IBuffer typed(0, vornak::buffer_grow, 1);
    // Numbers are scaled by their type, so neighbouring entries hold different values. Everything
    // goes into one buffer, back to back.
    for (int32_t type = vornak::buffer_u8; type <= vornak::buffer_text; ++type) {
        typed.Write(type, vornak::Buffer_IsTextType(type) ? BufferValue::FromText("text")
                                                          : BufferValue::FromReal(type * 3.25));
    }
    seeds.Write("typed", Used(typed));

    IBuffer saved(0, vornak::buffer_grow, 1);
    vornak::BufferValueWriter writer(saved);
    // The values follow one another without separators, so a reader can take them in a loop. `1LL
    // << 40` does not fit in 32 bits and so needs the wide integer form.
    const vornak::Value values[] = {vornak::Value(2.5), vornak::Value("name"), vornak::Value::Int32(-3),
                                    vornak::Value::Int64(1LL << 40), vornak::Value::Bool(true)};
    for (const vornak::Value& value : values)
        vornak::RValue_WriteBinary(value.raw(), &writer);
    seeds.Write("saved-values", Used(saved));

    // Both remaining seeds encode the whole typed buffer; `value()` throws if compression yields
    // nothing.
    seeds.Write("zlib", typed.Compress(0, typed.UsedSize()).value());
    seeds.Write("base64", typed.Base64Encode(0, typed.UsedSize()));
    return 0;
}
