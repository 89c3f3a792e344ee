/*
 * Defines the frame list's head, null until a frame is pushed.
 */
#include "engine/core/report/stack_trace.h"

namespace vornak {

StackTraceFrame* detail::g_stackTraceHead = nullptr;

StackTraceFrame** StackTrace_HeadAddress() {
    return &detail::g_stackTraceHead;
}

} // namespace vornak
