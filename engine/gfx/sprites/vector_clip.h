#pragma once

#include "engine/gfx/sprites/vector_draw.h"

#include <array>
#include <cstdint>
#include <vector>

/// Clipping masks of a vector frame, kept in the stencil buffer. Main thread only.
namespace vornak {

/// The masks open while a frame draws. Opening a mask raises the stencil by one where its shape
/// covers (inside every mask already open), drawing no colour; the frame's other objects then
/// draw only where the stencil equals the number of open masks. Closing a mask lowers the stencil
/// again, so it is as it was once every mask is closed. The stencil, colour-write and depth-write
/// states are put back when the stack goes. A target without a stencil buffer clips nothing.
class VectorClipStack {
  public:
    VectorClipStack() = default;
    ~VectorClipStack();
    VectorClipStack(const VectorClipStack&) = delete;
    VectorClipStack& operator=(const VectorClipStack&) = delete;

    /// Closes the masks whose clip depth lies below `depth`.
    void CloseBelow(int32_t depth);
    /// Opens a mask that clips the objects up to `clipDepth`.
    void Open(const VectorShapeRequest& mask, int32_t clipDepth);

  private:
    struct OpenMask {
        VectorShapeRequest request;
        int32_t clipDepth;
    };
    void Close();
    /// Draws a mask's shape into the stencil only, with `op` where the stencil equals `level`.
    void DrawMask(const VectorShapeRequest& mask, uint32_t level, uint32_t op);
    /// The states for drawing the frame's objects inside the open masks.
    void ApplyContentState();

    std::vector<OpenMask> m_open;
    bool m_saved = false;
    std::array<uint32_t, 8> m_keptStencil{};
    uint32_t m_keptColourWrite = 0, m_keptDepthWrite = 0;
};

} // namespace vornak
