#pragma once

#include <cstdint>
#include <span>

/// The render-state tracker: the fixed-function and sampler states the drawing code asks for
/// (requested) next to the values the device state block last received (applied). Only states
/// whose two copies differ are handed on, when the vertex batch opens a batch. Also the GPU state
/// stack of gpu_push_state and gpu_pop_state. One tracker per process; main thread only.
namespace vornak {

constexpr int kRenderStateCount = 36;
constexpr int kSamplerStages = 8;
constexpr int kSamplerEntries = 10;
constexpr int kSamplerStateCount = kSamplerStages * kSamplerEntries;
constexpr int kGpuStateStackDepth = 32;

/// Render-state indices the engine's own code sets by name.
enum RenderStateIndex : int {
    kRsDepthTest = 1,
    kRsFillMode = 2,
    kRsDepthWrite = 4,
    kRsAlphaTest = 5,
    kRsBlendSrc = 6,
    kRsBlendDest = 7,
    kRsCullMode = 8,
    kRsDepthFunc = 9,
    kRsAlphaRef = 10,
    kRsAlphaFunc = 11,
    kRsBlendEnable = 12,
    kRsFogEnable = 13,
    kRsFogColour = 15,
    kRsFogMode = 16,
    kRsFogStart = 17,
    kRsFogEnd = 18,
    kRsFogVertexMode = 20,
    kRsLighting = 21,
    kRsFogTableMode = 23,
    kRsColourWriteMask = 24,
    kRsStencilEnable = 25,
    kRsStencilFail = 26,
    kRsStencilDepthFail = 27,
    kRsStencilPass = 28,
    kRsStencilFunc = 29,
    kRsStencilRef = 30,
    kRsStencilReadMask = 31,
    kRsStencilWriteMask = 32,
    kRsSeparateAlpha = 33,
    kRsBlendSrcAlpha = 34,
    kRsBlendDestAlpha = 35,
};

enum SamplerEntry : int {
    kSamplerMagFilter = 0,
    kSamplerMinFilter = 1,
    kSamplerAddressU = 2,
    kSamplerAddressV = 3,
    kSamplerMipFilter = 4,
    kSamplerMinMip = 5,
    kSamplerMaxMip = 6,
    kSamplerMipBias = 7,
    kSamplerMaxAniso = 8,
    kSamplerMipEnable = 9,
};

/// Values after a reset (index 0 is never reset and keeps its value).
extern const uint32_t kRenderStateDefaults[kRenderStateCount];
extern const uint32_t kSamplerStateDefaults[kSamplerEntries];

struct RenderState {
    uint64_t render_dirty;
    uint64_t sampler_dirty[2]; ///< bit stage * 10 + which, 80 bits over two words
    uint32_t applied[kRenderStateCount];
    uint32_t applied_sampler[kSamplerStateCount];
    uint32_t requested[kRenderStateCount];
    uint32_t requested_sampler[kSamplerStateCount];
    /// Non-zero exactly when some dirty bit is set; the vertex batch reads only this.
    uint64_t pending;
    uint32_t stack[kGpuStateStackDepth][kRenderStateCount + kSamplerStateCount];
    int32_t depth;
};

/// The process's one tracker (zeroed until RenderState_Reset).
extern RenderState g_renderState;

inline bool RenderState_HasPending() {
    return g_renderState.pending != 0;
}

/// Indices are not range-checked: callers pass constants or validated values.
void RenderState_SetState(int index, uint32_t value);
void RenderState_SetSamplerState(int stage, int which, uint32_t value);
/// Requested values; 0 out of range.
uint32_t RenderState_Get(int index);
uint32_t RenderState_GetSamplerState(int stage, int which);
uint32_t RenderState_GetAppliedSamplerState(int stage, int which);

/// Hands every dirty state to the device state block and clears the dirty bits. The vertex batch
/// calls it when it opens a batch; other callers flush the batch first.
void RenderState_FlushDirty();
/// Marks every render state and stage 0's samplers dirty, then flushes: the device state block
/// is complete again even when it was reset behind the tracker's back.
void RenderState_Flush();
/// Defaults for every state, all pending, stack emptied; also resets the legacy graphics switches.
void RenderState_Reset();
void RenderState_Push();
void RenderState_Pop();
/// Requested render states 1..35 for the debugger; returns 35.
int RenderState_Dump(std::span<uint32_t, kRenderStateCount - 1> out);

} // namespace vornak
