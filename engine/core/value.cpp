#include "engine/core/value.h"

namespace vornak {

Value::Value(std::string_view text) : m_raw(RValue_MakeEmpty(KIND_STRING))
{
    m_raw.str = SharedString_CreateFromBytes(text.data(), static_cast<std::int32_t>(text.size()));
}

} // namespace vornak
