/*
 * Collects printed messages into a single growing heap buffer instead of writing them out. Each
 * message is formatted on the stack first, then appended at the current length.
 */
#include "engine/core/report/err_stream_console.h"

#include "engine/core/memory/memory_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vornak {
namespace {

constexpr int32_t kInitialTextCapacity = 102400;
constexpr int32_t kPieceBufferSize = 16384;
constexpr int32_t kGrowthSlack = 1024;

} // namespace

TErrStreamConsole::TErrStreamConsole()
    : m_capacity(kInitialTextCapacity),
      m_text(static_cast<char*>(MemoryManager_Alloc(kInitialTextCapacity, __FILE__, __LINE__, true))) {}

TErrStreamConsole::~TErrStreamConsole() {
    MemoryManager_Free(m_text);
}

void TErrStreamConsole::OutputV(const char* format, va_list args) {
    char piece[kPieceBufferSize];
    const int written = std::vsnprintf(piece, sizeof piece, format, args);
    if (written < 0) return;
    // vsnprintf answers the length the whole message would have had, so a cut message counts as
    // the 16383 characters really stored.
    const int32_t length = std::min(written, kPieceBufferSize - 1);
    if (m_length + length + 2 >= m_capacity) {
        // With 102000 characters held, a piece of 500 grows 102400 to 103924.
        const int32_t capacity = m_capacity + length + kGrowthSlack;
        // Differs from the script: on failure the report keeps the text it has rather than
        // losing it.
        auto* grown = static_cast<char*>(
            MemoryManager_Realloc(m_text, static_cast<size_t>(capacity), __FILE__, __LINE__));
        if (grown == nullptr) return;
        m_text = grown;
        m_capacity = capacity;
    }
    // The extra byte is the terminator, which the next message overwrites.
    std::memcpy(m_text + m_length, piece, static_cast<size_t>(length) + 1);
    m_length += length;
}

} // namespace vornak
