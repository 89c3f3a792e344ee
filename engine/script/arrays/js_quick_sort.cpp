#include "engine/script/arrays/js_quick_sort.h"

#include <utility>
#include <vector>

namespace vornak {
namespace {

constexpr std::int32_t kAbortException = -4;
constexpr std::int32_t kAbortFailed = -5;

struct Range {
    std::int32_t first;
    std::int32_t last;
};

/// Partitions around the middle element; answers the pivot's final place, or an abort code
/// through `abort`.
std::int32_t Partition(RValue* values, Range range, void* context, JSSortComparator comparator,
                       std::int32_t* abort) {
    std::swap(values[range.first], values[range.first + (range.last - range.first) / 2]);
    std::int32_t middle = range.first;
    for (std::int32_t i = range.first + 1; i <= range.last; ++i) {
        const std::int32_t order = comparator(context, &values[i], &values[range.first]);
        if (order == kAbortException || order == kAbortFailed) {
            *abort = order;
            return middle;
        }
        if (order < 0) std::swap(values[++middle], values[i]);
    }
    std::swap(values[range.first], values[middle]);
    return middle;
}

} // namespace

std::int32_t JS_QuickSort(RValue* values, std::int32_t first, std::int32_t last, void* context,
                          JSSortComparator comparator) {
    std::vector<Range> pending{{first, last}};
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        if (range.first >= range.last) continue;
        std::int32_t abort = 0;
        const std::int32_t middle = Partition(values, range, context, comparator, &abort);
        if (abort != 0) return abort;
        // The right part waits below the left one, so the left is sorted first.
        pending.push_back({middle + 1, range.last});
        pending.push_back({range.first, middle - 1});
    }
    return 0;
}

} // namespace vornak
