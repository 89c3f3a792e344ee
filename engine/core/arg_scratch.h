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

/// A position in the area; releasing it frees everything allocated after it.
struct ArgScratchMark {
    void* block;
    size_t used;
};
ArgScratchMark ArgScratch_Mark();
void ArgScratch_Release(ArgScratchMark mark);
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
