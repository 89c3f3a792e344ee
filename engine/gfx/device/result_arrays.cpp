#include "engine/gfx/device/result_arrays.h"

#include "engine/core/values/shared_array.h"

namespace vornak {

void ReturnRealArray(RValue& result, std::initializer_list<double> numbers) {
    result = RValue_MakeEmpty(KIND_UNDEFINED);
    // The last element first, so the array grows once.
    auto index = static_cast<int32_t>(numbers.size());
    for (auto it = numbers.end(); it != numbers.begin();) {
        --it;
        *Array_GetElementForWrite(&result, --index) = RValue_MakeReal(*it);
    }
}

} // namespace vornak
