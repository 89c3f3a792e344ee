/*
 * Hands out fixed-size blocks from one shared pool and larger ones from the heap, with one way
 * back for both.
 */
#include "engine/vm/stack/vm_stack_pool.h"

#include "engine/core/memory/cbucket.h"

namespace vornak {
namespace {

using VMStackBlockPool = CBucket<kVMStackBlockSize, 1024 * 1024, false>;

VMStackBlockPool& Pool() {
    // Built on the first call, so no static initialisation order matters.
    static VMStackBlockPool pool;
    return pool;
}

} // namespace

uint8_t* VMStackPool_Take() {
    return static_cast<uint8_t*>(Pool().Alloc(false));
}

uint8_t* VMStackPool_TakeLarge(int32_t size) {
    return new uint8_t[static_cast<size_t>(size)];
}

void VMStackPool_Give(uint8_t* block) {
    // A false answer marks a block the pool did not hand out, so it came from new[].
    if (!Pool().Free(block)) delete[] block;
}

int32_t VMStackPool_UsedCount() {
    return Pool().UsedCount();
}

} // namespace vornak
