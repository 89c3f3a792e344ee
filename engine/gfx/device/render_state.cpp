/*
 * Tracks requested against applied device states so that unchanged ones cost no device call.
 * Setters and RenderState_Pop alter the requested copy and its dirty bits; RenderState_FlushDirty
 * passes the marked entries to the device state block and brings the applied copy level. All of
 * them share g_renderState, and whatever changes a dirty bit must end with `pending` brought up to
 * date, because that is what the vertex batch looks at.
 */
#include "engine/gfx/device/render_state.h"

#include "engine/core/report/console.h"
#include "engine/gfx/device/device_state_block.h"
#include "engine/gfx/device/legacy_settings.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vornak {

// States are stored as 32-bit integers, so float ones such as fog start and end (17 and 18) hold
// the float's bit pattern, not a converted number.
constexpr uint32_t kFloatZero = std::bit_cast<uint32_t>(0.0f);
constexpr uint32_t kFloatOne = std::bit_cast<uint32_t>(1.0f);
constexpr uint32_t kAllBits = 0xFFFFFFFFu;

// clang-format off
const uint32_t kRenderStateDefaults[kRenderStateCount] = {
    0, 0, 3, 2, 1, 0, 5, 6, 0, 4,                  // 0-9
    0, 5, 1, 0, 0, 0, 1, kFloatZero, kFloatOne, 0, // 10-19
    0, 0, 0, 3, 15, 0, 1, 1, 1, 8,                 // 20-29
    0, kAllBits, kAllBits, 0, 5, 6,                // 30-35
};
// clang-format on

constexpr uint32_t kFloatSixteen = std::bit_cast<uint32_t>(16.0f);

const uint32_t kSamplerStateDefaults[kSamplerEntries] = {1, 1, 1, 1, 1, 0, kFloatSixteen, 0, 16, 2};

RenderState g_renderState;

namespace {

void UpdatePending(RenderState& rs) {
    rs.pending = rs.render_dirty | rs.sampler_dirty[0] | rs.sampler_dirty[1];
}

// Bit 70 lands in word 1 at position 6. The 64-bit one in the mask matters, as a plain int could
// not be shifted past 31.
void SetBit(uint64_t* words, int bit, bool on) {
    const uint64_t mask = uint64_t{1} << (bit & 63);
    if (on)
        words[bit >> 6] |= mask;
    else
        words[bit >> 6] &= ~mask;
}

bool TestBit(const uint64_t* words, int bit) {
    return (words[bit >> 6] >> (bit & 63)) & 1;
}

/// The set rule shared by render and sampler entries: an unchanged request costs one comparison;
/// a value back at the applied one is no longer pending.
inline bool SetEntry(uint32_t* requested, const uint32_t* applied, uint64_t* dirty, int entry,
                     uint32_t value) {
    if (requested[entry] == value) return false;
    // Compares with the applied value, not the previous request. With 5 applied, asking for 7 sets
    // the bit and asking for 5 again clears it, so nothing is sent.
    SetBit(dirty, entry, applied[entry] != value);
    requested[entry] = value;
    return true;
}

bool SamplerInRange(int stage, int which) {
    return stage >= 0 && stage < kSamplerStages && which >= 0 && which < kSamplerEntries;
}

} // namespace

void RenderState_SetState(int index, uint32_t value) {
    RenderState& rs = g_renderState;
    if (SetEntry(rs.requested, rs.applied, &rs.render_dirty, index, value)) UpdatePending(rs);
}

void RenderState_SetSamplerState(int stage, int which, uint32_t value) {
    // Stage 2, entry 3 becomes flat index 23, the same number in the value arrays and in the dirty
    // bits.
    RenderState& rs = g_renderState;
    if (SetEntry(rs.requested_sampler, rs.applied_sampler, rs.sampler_dirty, stage * kSamplerEntries + which,
                 value))
        UpdatePending(rs);
}

uint32_t RenderState_Get(int index) {
    return index >= 0 && index < kRenderStateCount ? g_renderState.requested[index] : 0;
}

uint32_t RenderState_GetSamplerState(int stage, int which) {
    return SamplerInRange(stage, which) ? g_renderState.requested_sampler[stage * kSamplerEntries + which]
                                        : 0;
}

uint32_t RenderState_GetAppliedSamplerState(int stage, int which) {
    return SamplerInRange(stage, which) ? g_renderState.applied_sampler[stage * kSamplerEntries + which] : 0;
}

void RenderState_FlushDirty() {
    RenderState& rs = g_renderState;
    // With no bit set the whole scan is skipped, and likewise for the samplers below.
    if (rs.render_dirty != 0) {
        for (int i = 0; i < kRenderStateCount; ++i) {
            if (!TestBit(&rs.render_dirty, i)) continue;
            DeviceState_Set(i, rs.requested[i]);
            rs.applied[i] = rs.requested[i];
        }
        rs.render_dirty = 0;
    }
    if ((rs.sampler_dirty[0] | rs.sampler_dirty[1]) != 0) {
        for (int e = 0; e < kSamplerStateCount; ++e) {
            if (!TestBit(rs.sampler_dirty, e)) continue;
            DeviceState_SetSampler(e / kSamplerEntries, e % kSamplerEntries, rs.requested_sampler[e]);
            rs.applied_sampler[e] = rs.requested_sampler[e];
        }
        rs.sampler_dirty[0] = rs.sampler_dirty[1] = 0;
    }
    rs.pending = 0;
}

void RenderState_Flush() {
    RenderState& rs = g_renderState;
    // Bits 0 to 35, one for each render state. Bits already set for the samplers of later stages
    // stay set and go out in the same flush.
    rs.render_dirty = (uint64_t{1} << kRenderStateCount) - 1;
    rs.sampler_dirty[0] |= (uint64_t{1} << kSamplerEntries) - 1;
    RenderState_FlushDirty();
}

void RenderState_Reset() {
    RenderState& rs = g_renderState;
    GR_ResetLegacySettings();
    // The two copies are made equal below, so the bits are set by hand: the device may still hold
    // other values and must receive every default.
    rs.render_dirty = (uint64_t{1} << kRenderStateCount) - 1;
    rs.sampler_dirty[0] = ~uint64_t{0};
    // The 80 sampler entries fill the first word and the low 16 bits of the second.
    rs.sampler_dirty[1] = (uint64_t{1} << (kSamplerStateCount - 64)) - 1;
    // Skips index 0, whose applied value survives and is then copied into the requested array with
    // the rest.
    std::copy(kRenderStateDefaults + 1, kRenderStateDefaults + kRenderStateCount, rs.applied + 1);
    std::memcpy(rs.requested, rs.applied, sizeof rs.requested);
    for (int stage = 0; stage < kSamplerStages; ++stage)
        std::copy(kSamplerStateDefaults, kSamplerStateDefaults + kSamplerEntries,
                  rs.applied_sampler + stage * kSamplerEntries);
    std::memcpy(rs.requested_sampler, rs.applied_sampler, sizeof rs.requested_sampler);
    UpdatePending(rs);
    rs.depth = 0;
}

void RenderState_Push() {
    RenderState& rs = g_renderState;
    if (rs.depth >= kGpuStateStackDepth) {
        DebugConsole().Output("GPU state stack has run out of space\n");
        return;
    }
    // Saves what was requested, not what was applied, so a push needs no flush first. Render
    // states come first in the entry and samplers follow, the layout RenderState_Pop relies on.
    uint32_t* entry = rs.stack[rs.depth];
    std::memcpy(entry, rs.requested, sizeof rs.requested);
    std::memcpy(entry + kRenderStateCount, rs.requested_sampler, sizeof rs.requested_sampler);
    ++rs.depth;
}

void RenderState_Pop() {
    RenderState& rs = g_renderState;
    if (rs.depth > 0)
        --rs.depth;
    else
        DebugConsole().Output("Attempting to drop below bottom of GPU state stack\n");
    const uint32_t* entry = rs.stack[rs.depth];
    // Going through SetEntry marks only states that differ from the applied ones. The device sees
    // nothing until the next flush.
    for (int i = 0; i < kRenderStateCount; ++i)
        SetEntry(rs.requested, rs.applied, &rs.render_dirty, i, entry[i]);
    for (int e = 0; e < kSamplerStateCount; ++e)
        SetEntry(rs.requested_sampler, rs.applied_sampler, rs.sampler_dirty, e, entry[kRenderStateCount + e]);
    // Done once after both loops rather than for each of the 116 entries.
    UpdatePending(rs);
}

int RenderState_Dump(std::span<uint32_t, kRenderStateCount - 1> out) {
    // Shifted by one: out[0] holds state 1 and out[34] holds state 35.
    std::copy(g_renderState.requested + 1, g_renderState.requested + kRenderStateCount, out.begin());
    return kRenderStateCount - 1;
}

} // namespace vornak
