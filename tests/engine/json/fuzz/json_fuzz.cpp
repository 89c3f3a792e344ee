// libFuzzer entry for json_decode: any text decodes to a map or is refused, and a decoded map
// encodes to a text that decodes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/values/value.h"
#include "engine/ds/ds_builtins.h"
#include "engine/ds/ds_tables.h"
#include "engine/json/json_builtins.h"
#include "engine/json/json_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vornak::Value text(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::int32_t map = vornak::Json_Decode(text.raw());
    if (map >= 0) {
        std::string encoded;
        if (!vornak::Json_MapToText(map, &encoded)) std::abort();
        if (vornak::Json_TextToMap(encoded.c_str(), -1) < 0) std::abort();
    }
    vornak::DS_FreeAll();
    return 0;
}
