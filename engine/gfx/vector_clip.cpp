/*
 * Limits drawing to the inside of nested mask shapes by counting them in the stencil buffer.
 * Opening a mask raises the count inside its shape, closing it draws the same shape again to lower
 * it, and content passes where the count equals the number of open masks. Masks must close in
 * reverse order, and the caller's render states return with the last one.
 */
#include "engine/gfx/vector_clip.h"

#include "engine/gfx/render_state.h"

namespace vornak {

namespace {

/// The stencil states the masks change, put back afterwards.
constexpr std::array<int, 8> kStencilStates{kRsStencilEnable, kRsStencilFail,    kRsStencilDepthFail,
                                            kRsStencilPass,   kRsStencilFunc,    kRsStencilRef,
                                            kRsStencilReadMask, kRsStencilWriteMask};

// The tracker's codes for stencil operations and comparisons.
constexpr uint32_t kStencilKeep = 1, kStencilIncrement = 7, kStencilDecrement = 8;
constexpr uint32_t kCompareEqual = 3;

// The same operation is set for depth failure and pass, so the count does not depend on what lies
// in front.
void SetStencil(uint32_t level, uint32_t op) {
    RenderState_SetState(kRsStencilEnable, 1);
    RenderState_SetState(kRsStencilFunc, kCompareEqual);
    RenderState_SetState(kRsStencilRef, level);
    RenderState_SetState(kRsStencilReadMask, 0xFF);
    RenderState_SetState(kRsStencilWriteMask, 0xFF);
    RenderState_SetState(kRsStencilFail, kStencilKeep);
    RenderState_SetState(kRsStencilDepthFail, op);
    RenderState_SetState(kRsStencilPass, op);
}

} // namespace

VectorClipStack::~VectorClipStack() {
    while (!open_.empty()) Close();
}

// A mask still covers its own clip depth: one with 5 stays for depth 5 and closes at 6.
void VectorClipStack::CloseBelow(int32_t depth) {
    while (!open_.empty() && depth > open_.back().clipDepth) Close();
}

void VectorClipStack::Open(const VectorShapeRequest& mask, int32_t clipDepth) {
    // Saved before the first mask, since later the states would be the stack's own.
    if (!saved_) {
        for (size_t i = 0; i < kStencilStates.size(); ++i) keptStencil_[i] = RenderState_Get(kStencilStates[i]);
        keptColourWrite_ = RenderState_Get(kRsColourWriteMask);
        keptDepthWrite_ = RenderState_Get(kRsDepthWrite);
        saved_ = true;
    }
    // The level is the count before this mask: the first raises 0 to 1, the second 1 to 2 inside
    // the first, so nesting intersects.
    DrawMask(mask, static_cast<uint32_t>(open_.size()), kStencilIncrement);
    open_.push_back({mask, clipDepth});
    ApplyContentState();
}

void VectorClipStack::Close() {
    // Must run before the pop, while the size still equals the count to be lowered.
    DrawMask(open_.back().request, static_cast<uint32_t>(open_.size()), kStencilDecrement);
    open_.pop_back();
    ApplyContentState();
}

void VectorClipStack::DrawMask(const VectorShapeRequest& mask, uint32_t level, uint32_t op) {
    SetStencil(level, op);
    RenderState_SetState(kRsColourWriteMask, 0);
    RenderState_SetState(kRsDepthWrite, 0);
    // The whole shape counts, not its fading edge: no fringes.
    VectorShapeRequest solid = mask;
    solid.antiAlias = false;
    Vector_DrawShape(solid);
}

void VectorClipStack::ApplyContentState() {
    RenderState_SetState(kRsColourWriteMask, keptColourWrite_);
    RenderState_SetState(kRsDepthWrite, keptDepthWrite_);
    if (open_.empty()) {
        for (size_t i = 0; i < kStencilStates.size(); ++i) RenderState_SetState(kStencilStates[i], keptStencil_[i]);
        return;
    }
    SetStencil(static_cast<uint32_t>(open_.size()), kStencilKeep);
}

} // namespace vornak
