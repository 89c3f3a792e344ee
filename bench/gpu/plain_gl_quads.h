#pragma once

#include "platform/gpu/gpu.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

/// The baseline the engine's quad drawing is measured against: textured quads drawn by a minimal
/// hand-written OpenGL 3.3 loop. It runs on an EGL context of its own, so it inherits no state
/// from the engine's device: its framebuffer (RGBA8 colour and depth-stencil, as the device's
/// back buffer), program, vertex array and buffer, texture, filtering, blending (source alpha
/// over, as the device's default) and viewport are all set here. Needs EGL_PLATFORM=surfaceless
/// or a display; the device's context is current again once the object is gone.
namespace vornak::bench {

class PlainGlQuads {
  public:
    /// A width x height target and a size x size RGBA8 texture of `pixels`, sampled with linear
    /// or nearest filtering and clamped at its edges. Null, with the benchmark skipped for the
    /// reason, when the context, the framebuffer or the program cannot be made.
    static std::unique_ptr<PlainGlQuads> Make(benchmark::State& state, int width, int height, int size,
                                              const uint8_t* pixels, bool linear);
    ~PlainGlQuads();
    PlainGlQuads(const PlainGlQuads&) = delete;
    PlainGlQuads& operator=(const PlainGlQuads&) = delete;

    /// One frame: clears the target, draws the triangle-list vertices (screen pixels, row 0 at
    /// the top) in draws of at most `batch` vertices, each through a freshly orphaned buffer,
    /// and waits for the GPU to finish.
    void DrawFrame(std::span<const gpu::SpriteVertex> vertices, size_t batch);

    struct State;

  private:
    explicit PlainGlQuads(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

/// Before either side of a comparison is timed, once per process: draws a few frames through
/// `device_frame`, then lets `baseline_lifetime` make a baseline, draw that many frames with it and
/// destroy it. The C library's allocator raises its threshold for handing freed memory back to the
/// system when a large block is freed (the baseline's framebuffer as its context goes, the
/// device's orphaned vertex storage); below that threshold, the binning memory a software
/// rasteriser frees and takes again every frame is faulted back in every frame. Settled first,
/// neither side runs under thresholds that the other's frees raised, whichever is timed first.
void SettleAllocatorOnce(const std::function<void()>& device_frame,
                         const std::function<void(int frames)>& baseline_lifetime);

/// Waits for the GPU work of the current context (the engine device's) to finish: the device
/// side of a frame ends with it as the baseline's does.
void FinishCurrentContext();

/// A comparison of the device's frames with the baseline's over the same quads.
struct QuadFrames {
    std::function<void()> device_frame;
    int width = 0, height = 0;
    int texture_size = 0;
    const uint8_t* pixels = nullptr;
    bool linear = true;
    /// The baseline's quads, in screen pixels, drawn in batches of at most `batch` vertices.
    std::span<const gpu::SpriteVertex> vertices;
    size_t batch = 0;
    /// What a frame draws, for the items processed.
    int64_t items = 0;
};

/// Times the device's frames, both sides settled first (SettleAllocatorOnce).
void TimeDeviceFrames(benchmark::State& state, const QuadFrames& frames);
/// Times the baseline's frames, both sides settled first; skipped when it cannot be made.
void TimePlainFrames(benchmark::State& state, const QuadFrames& frames);

} // namespace vornak::bench
