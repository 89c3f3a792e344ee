/*
 * Clips a vector frame by counting masks in the stencil buffer. Each mask is drawn once to raise
 * the count and once more to lower it, so the two drawings must cover the same pixels and masks
 * must close in reverse order of opening. Between them, content passes only where the count equals
 * the number of open masks. With two masks open, the overlap holds 2 and only it is drawn to.
 */
#include "engine/gfx/sprites/vector_clip.h"

#include "engine/gfx/device/render_state.h"

namespace vornak {

namespace {

/// The stencil states the masks change, put back afterwards.
constexpr std::array<int, 8> kStencilStates{kRsStencilEnable,   kRsStencilFail,     kRsStencilDepthFail,
                                            kRsStencilPass,     kRsStencilFunc,     kRsStencilRef,
                                            kRsStencilReadMask, kRsStencilWriteMask};

// The tracker's codes for stencil operations and comparisons.
constexpr uint32_t kStencilKeep = 1, kStencilIncrement = 7, kStencilDecrement = 8;
constexpr uint32_t kCompareEqual = 3;

void SetStencil(uint32_t level, uint32_t op) {
    RenderState_SetState(kRsStencilEnable, 1);
    RenderState_SetState(kRsStencilFunc, kCompareEqual);
    RenderState_SetState(kRsStencilRef, level);
    RenderState_SetState(kRsStencilReadMask, 0xFF);
    RenderState_SetState(kRsStencilWriteMask, 0xFF);
    RenderState_SetState(kRsStencilFail, kStencilKeep);
    // The depth-fail operation matches the pass operation, so a mask counts even where the depth
    // test rejects it.
    RenderState_SetState(kRsStencilDepthFail, op);
    RenderState_SetState(kRsStencilPass, op);
}

} // namespace

VectorClipStack::~VectorClipStack() {
    while (!m_open.empty())
        Close();
}

void VectorClipStack::CloseBelow(int32_t depth) {
    // A mask with clip depth 5 still covers an object at depth 5 and closes at depth 6. Only the
    // newest mask is tested, because it has to close first.
    while (!m_open.empty() && depth > m_open.back().clipDepth)
        Close();
}

void VectorClipStack::Open(const VectorShapeRequest& mask, int32_t clipDepth) {
    // Saved once per stack, before the first change; a later save would record the mask's own
    // states.
    if (!m_saved) {
        for (size_t i = 0; i < kStencilStates.size(); ++i)
            m_keptStencil[i] = RenderState_Get(kStencilStates[i]);
        m_keptColourWrite = RenderState_Get(kRsColourWriteMask);
        m_keptDepthWrite = RenderState_Get(kRsDepthWrite);
        m_saved = true;
    }
    // Drawn before the push, so the level is the count of masks already open: the first raises 0
    // to 1, the second 1 to 2.
    DrawMask(mask, static_cast<uint32_t>(m_open.size()), kStencilIncrement);
    m_open.push_back({mask, clipDepth});
    ApplyContentState();
}

void VectorClipStack::Close() {
    // Drawn before the pop: with two masks open it lowers 2 to 1.
    DrawMask(m_open.back().request, static_cast<uint32_t>(m_open.size()), kStencilDecrement);
    m_open.pop_back();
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
    RenderState_SetState(kRsColourWriteMask, m_keptColourWrite);
    RenderState_SetState(kRsDepthWrite, m_keptDepthWrite);
    if (m_open.empty()) {
        for (size_t i = 0; i < kStencilStates.size(); ++i)
            RenderState_SetState(kStencilStates[i], m_keptStencil[i]);
        return;
    }
    SetStencil(static_cast<uint32_t>(m_open.size()), kStencilKeep);
}

} // namespace vornak
