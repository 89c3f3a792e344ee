#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// The in-place sort of the array sort. Main thread only.
namespace vornak {

/// Compares x with y: negative puts x first; -4 (an exception is propagating) and -5 (a
/// conversion or call failed) abort the sort.
using JSSortComparator = std::int32_t (*)(void* context, const RValue* x, const RValue* y);

/// Sorts values[first .. last] (not stable; elements move as plain copies, so no reference
/// count changes). Answers 0, or the comparator's abort code with the elements partly
/// reordered. The comparison order is the recursive quicksort's (middle element as pivot,
/// left part before right part), which user comparators can observe; the parts wait on an
/// explicit stack, so runs of equal elements cannot exhaust the native stack.
std::int32_t JS_QuickSort(RValue* values, std::int32_t first, std::int32_t last, void* context,
                          JSSortComparator comparator);

} // namespace vornak
