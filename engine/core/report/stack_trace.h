#pragma once

#include "engine/core/report/assert.h"

#include <cstdint>

/// The call stack of compiled game functions, as the error report and debug_get_callstack read
/// it. Each compiled function keeps its frame in its own stack frame; the innermost frame is
/// the list head. Main thread only.
namespace vornak {

struct StackTraceFrame {
    StackTraceFrame* previous; ///< the caller's frame, or null
    const char* name;          ///< the compiled function's stack-trace name
    int32_t line;              ///< the current source line; negative when there is none
};

namespace detail {
extern StackTraceFrame* g_stackTraceHead;
}

/// The innermost frame, or null between events.
inline StackTraceFrame* StackTrace_Head() {
    return detail::g_stackTraceHead;
}
/// The address of the list head (the link record hands it to compiled code).
StackTraceFrame** StackTrace_HeadAddress();

/// Sets the head to `frame`'s previous frame; frames pop innermost first.
inline void StackTraceFrame_Pop(StackTraceFrame* frame) {
    VORNAK_ASSERT(detail::g_stackTraceHead == frame);
    detail::g_stackTraceHead = frame->previous;
}

/// Pushes a frame for the scope of a compiled function and pops it on every exit, including
/// exception unwinding.
class StackTraceGuard {
  public:
    explicit StackTraceGuard(const char* name) noexcept : m_frame{detail::g_stackTraceHead, name, 0} {
        detail::g_stackTraceHead = &m_frame;
    }
    ~StackTraceGuard() { StackTraceFrame_Pop(&m_frame); }
    StackTraceGuard(const StackTraceGuard&) = delete;
    StackTraceGuard& operator=(const StackTraceGuard&) = delete;

    /// Records the line of the statement about to run.
    void Line(int32_t line) noexcept { m_frame.line = line; }
    const StackTraceFrame& Frame() const noexcept { return m_frame; }

  private:
    StackTraceFrame m_frame;
};

} // namespace vornak
