#pragma once

#include "engine/gfx/device/vertex_batch.h"
#include "platform/gpu/gpu.h"
#include "tests/platform/gpu/gpu_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace vornak::test {

using gpu::testing::NearRgba;
using gpu::testing::Pack;
using gpu::testing::Rgba;

/// One submission of the vertex batch, with its vertices copied.
struct RecordedBatch {
    gpu::PrimitiveKind kind;
    int32_t texture;
    int vertex_size;
    std::vector<gpu::ColourVertex> colour;
    std::vector<gpu::SpriteVertex> sprite;
    int count() const {
        return static_cast<int>(vertex_size == kColourVertexSize ? colour.size() : sprite.size());
    }
};

/// Records what the vertex batch submits while it is installed.
class BatchRecorder final : public VertexBatchObserver {
  public:
    BatchRecorder() : m_previous(VertexBatch_SetObserver(this)) {}
    ~BatchRecorder() override { VertexBatch_SetObserver(m_previous); }
    BatchRecorder(const BatchRecorder&) = delete;
    BatchRecorder& operator=(const BatchRecorder&) = delete;

    void OnSubmit(const VertexBatchSubmission& s) override;
    /// Flushes the batch and returns everything recorded so far.
    const std::vector<RecordedBatch>& Batches();

  private:
    VertexBatchObserver* m_previous;
    std::vector<RecordedBatch> m_batches;
};

/// The engine's graphics started once per test binary on an offscreen OpenGL device (64 x 64),
/// and before each test: render states, draw state, depth, transforms and viewport back to their
/// start, the back buffer cleared to opaque black.
class GfxTest : public ::testing::Test {
  public:
    static constexpr int kSize = 64;

  protected:
    void SetUp() override;
    void TearDown() override;

    /// The back buffer after the batch is drawn, one Rgba per pixel, rows from the top.
    std::vector<Rgba> ReadBack();
    Rgba PixelAt(int x, int y);
};

/// Pixels equal to `value` inside [left, right) x [top, bottom) and outside it.
struct Coverage {
    int inside;
    int outside;
};
Coverage CountCoverage(const std::vector<Rgba>& pixels, Rgba value, int left, int top, int right, int bottom);

} // namespace vornak::test
