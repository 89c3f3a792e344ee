#include "platform/gpu/gpu.h"

#include <algorithm>

// The device's clear and target-switch elision: what it knows of each target's pixels.
namespace vornak::gpu {

namespace {

bool IsEmpty(const PixelRect& r) {
    return r.width <= 0 || r.height <= 0;
}

/// The overlap of a and b; the sums are taken wide, as viewports may reach far off the target.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int64_t x0 = std::max<int64_t>(a.x, b.x), y0 = std::max<int64_t>(a.y, b.y);
    const int64_t x1 = std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
    const int64_t y1 = std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

/// The smallest rectangle holding a and b (both inside one target).
PixelRect Bounds(const PixelRect& a, const PixelRect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

std::optional<size_t> GpuDevice::ContentsIndexOf(TextureHandle texture) const {
    if (!texture) return 0;
    std::optional<uint32_t> slot = m_textures.Find(texture.value);
    if (!slot) return std::nullopt;
    return size_t{*slot} + 1;
}

PixelRect GpuDevice::TargetRect(size_t index) const {
    if (index == 0) return {0, 0, m_back_buffer_width, m_back_buffer_height};
    const TextureDesc& desc = m_textures.InfoOf(static_cast<uint32_t>(index - 1));
    return {0, 0, desc.width, desc.height};
}

void GpuDevice::ResetContents(size_t index, TextureHandle target, std::optional<ClearValues> settled) {
    if (index >= m_contents.size()) m_contents.resize(index + 1);
    TargetContents& contents = m_contents[index];
    if (contents.pending) --m_pending_clears;
    contents = {target, std::nullopt, settled, {}};
}

void GpuDevice::BindTarget(TextureHandle target) {
    if (target == m_bound_target) return;
    DoSetRenderTarget(target);
    m_bound_target = target;
    ++m_counters.target_switches;
}

void GpuDevice::MakeClear(const ClearValues& values, const PixelRect& rect) {
    DoClear(values, rect);
    ++m_counters.clears;
    if (values.planes & kClearColour) m_counters.pixels_cleared += int64_t{rect.width} * rect.height;
}

void GpuDevice::Settle(size_t index) {
    TargetContents& contents = m_contents[index];
    if (!contents.pending) return;
    const ClearValues values = *contents.pending;
    // Outside what was drawn the pixels hold the settled values already.
    const PixelRect rect = contents.settled == values ? contents.drawn : TargetRect(index);
    if (!IsEmpty(rect)) {
        BindTarget(contents.target);
        MakeClear(values, rect);
    }
    ResetContents(index, contents.target, values);
}

void GpuDevice::SettleSampled(TextureHandle texture) {
    if (texture) Settle(*ContentsIndexOf(texture));
    for (int stage = 1; stage < kSamplerStages; ++stage)
        if (m_stage_textures[stage])
            if (std::optional<size_t> index = ContentsIndexOf(m_stage_textures[stage])) Settle(*index);
}

PixelRect GpuDevice::DrawBounds() const {
    const PixelRect port{m_viewport.x - 1, m_viewport.y - 1, m_viewport.width + 2, m_viewport.height + 2};
    return Intersect(Intersect(m_scissor, port), {0, 0, m_target_width, m_target_height});
}

void GpuDevice::PrepareWrite(size_t index, const PixelRect& rect) {
    Settle(index);
    TargetContents& contents = m_contents[index];
    contents.drawn = Bounds(contents.drawn, rect);
}

void GpuDevice::PrepareDraw(TextureHandle texture) {
    if (m_pending_clears > 0) SettleSampled(texture);
    PrepareWrite(m_target_index, DrawBounds());
    BindTarget(m_target);
}

void GpuDevice::Clear(const ClearValues& values) {
    if (m_elide && values.planes == kClearAll) {
        TargetContents& contents = m_contents[m_target_index];
        if (!contents.pending) ++m_pending_clears;
        contents.pending = values;
        return;
    }
    // A clear of some planes keeps the others: the clear asked for before it is made first.
    Settle(m_target_index);
    BindTarget(m_target);
    MakeClear(values, TargetRect(m_target_index));
    ResetContents(m_target_index, m_target,
                  values.planes == kClearAll ? std::optional<ClearValues>(values) : std::nullopt);
}

void GpuDevice::SetElision(bool on) {
    m_elide = on;
    if (on) return;
    for (size_t index = 0; index < m_contents.size(); ++index)
        Settle(index);
    BindTarget(m_target);
}

PlatformStatus GpuDevice::Present() {
    Settle(0);
    return DoPresent();
}

} // namespace vornak::gpu
