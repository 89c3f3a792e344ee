#pragma once

#include <cstddef>
#include <cstdint>

/// The scratch area from which argument accessors take the texts they make. It is a chain of
/// blocks: growth adds a block and never moves one, so every text handed out during a built-in
/// call stays valid until the call's mark is released. Blocks are kept for reuse, so a steady
/// game allocates nothing here. Main thread only.
namespace vornak {

/// `size` bytes that stay valid until the area is reset below them.
char* ArgScratch_Alloc(size_t size);

namespace detail {
struct ArgScratchBlock {
    ArgScratchBlock* next;
    size_t capacity;
    size_t used;
    alignas(std::max_align_t) char bytes[1];
};
/// The block allocations come from; the blocks after it are empty. Read by every built-in call.
extern ArgScratchBlock* g_argScratchCurrent;
void ArgScratch_ReleaseAcrossBlocks(ArgScratchBlock* keep, size_t used);
} // namespace detail

/// A position in the area; releasing it frees everything allocated after it.
struct ArgScratchMark {
    detail::ArgScratchBlock* block;
    size_t used;
};
inline ArgScratchMark ArgScratch_Mark() {
    detail::ArgScratchBlock* current = detail::g_argScratchCurrent;
    return ArgScratchMark{current, current != nullptr ? current->used : 0};
}
/// Inline for the common cases, a call that stayed in the block it started in (the blocks after
/// the current one are empty already) and one that found the area without blocks and left it so.
inline void ArgScratch_Release(ArgScratchMark mark) {
    if (mark.block == detail::g_argScratchCurrent) {
        if (mark.block != nullptr) mark.block->used = mark.used;
        return;
    }
    detail::ArgScratch_ReleaseAcrossBlocks(mark.block, mark.used);
}
/// Empties the area.
void ArgScratch_Reset();

/// Bytes handed out and not released, over all blocks (for tests).
size_t ArgScratch_Used();

/// Releases everything allocated after its construction when it leaves scope, so a built-in
/// that calls another built-in keeps its own texts.
class ArgScratchScope {
  public:
    ArgScratchScope() noexcept : m_mark(ArgScratch_Mark()) {}
    ~ArgScratchScope() { ArgScratch_Release(m_mark); }
    ArgScratchScope(const ArgScratchScope&) = delete;
    ArgScratchScope& operator=(const ArgScratchScope&) = delete;

  private:
    ArgScratchMark m_mark;
};

} // namespace vornak
