#include "engine/app/startup/heap_policy.h"

#include <malloc.h>

namespace vornak {
namespace {

/// Smaller than the smallest scene surface (800 x 450 RGBA) and far above any per-call block of
/// the hot paths, which therefore never pay for a mapping.
constexpr int kOwnMappingBytes = 1024 * 1024;

} // namespace

void Heap_ReturnLargeBlocksToSystem() {
    (void)mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
}

} // namespace vornak
