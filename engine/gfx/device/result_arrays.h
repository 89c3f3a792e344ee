#pragma once

#include "engine/core/values/rvalue.h"

#include <initializer_list>

namespace vornak {

/// Makes `result` (undefined on entry, as a built-in receives it) a new array of the numbers.
void ReturnRealArray(RValue& result, std::initializer_list<double> numbers);

} // namespace vornak
