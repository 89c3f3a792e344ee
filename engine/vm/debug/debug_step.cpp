/*
 * Decides where a source step ends. Noting a step stores its kind with the source, line and call
 * depth it starts from, and each later check compares the given frame with that start, clearing
 * the request once the step is over.
 */
#include "engine/vm/bytecode/vm_source_lines.h"
#include "engine/vm/debug/debug_link_state.h"
#include "engine/vm/vm_execute.h"

namespace vornak {
namespace {

constexpr int32_t kStepInto = 0;
constexpr int32_t kStepOut = 2;

/// The frame's source line at its current offset; -1 without line information.
int32_t LineOf(const VMFrame& frame) {
    const CodePosition* entry = DebugInfo_FindPosition(frame.LineTable(), frame.currentOffset);
    return SourceLine_GetNumber(entry, frame.Source(), nullptr);
}

/// The call depth over the whole frame chain.
int32_t DepthOf(const VMFrame* frame) {
    int32_t depth = 0;
    for (; frame != nullptr; frame = frame->outer)
        depth += frame->callDepth + 1;
    return depth;
}

} // namespace

namespace detail {

void Debug_NoteStep(int32_t kind) {
    DebugLinkState& link = DebugLink();
    const VMFrame* frame = VM_CurrentFrame();
    link.stepRequest = kind;
    link.stepSource = frame != nullptr ? frame->Source() : nullptr;
    link.stepLine = frame != nullptr ? LineOf(*frame) : -1;
    link.stepDepth = DepthOf(frame);
}

} // namespace detail

bool Debug_StepEnds(const VMFrame* frame) {
    detail::DebugLinkState& link = detail::DebugLink();
    if (link.stepRequest < 0 || frame->Source() == nullptr) return false;
    const int32_t line = LineOf(*frame);
    if (frame->Source() == link.stepSource && line == link.stepLine) return false;
    // Stepping from depth 3, code at depth 4 is passed over unless stepping into, while depth 3 or
    // less may end the step. Stepping out also requires a different source.
    const bool outward = DepthOf(frame) <= link.stepDepth;
    const bool ends = link.stepRequest == kStepInto ||
                      (outward && (link.stepRequest != kStepOut || frame->Source() != link.stepSource));
    if (ends) link.stepRequest = -1;
    return ends;
}

} // namespace vornak
