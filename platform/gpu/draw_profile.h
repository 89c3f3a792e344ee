#pragma once

#include "platform/gpu/gpu.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vornak::gpu {

/// One draw as the backend made it, waited for on its own: where a frame's rasterizing time goes.
struct DrawProfileEntry {
    TextureHandle target; ///< null: the back buffer
    TextureHandle texture;
    ShaderHandle shader;
    BlendState blend;
    bool alpha_test = false;
    bool depth_test = false;
    bool stencil_test = false;
    PixelRect scissor;
    int vertices = 0;
    /// As DeviceCounters::pixels_covered, within the scissor the draw was made with.
    int64_t covered = 0;
    /// The backend's way of shading it.
    std::string path;
    /// From handing the draw over until the rasterizer finished it.
    int64_t nanoseconds = 0;
};

/// The entry as one line of `frame`, fields named for scripts to read:
/// "draw-profile: frame <n> target <t> texture <t> shader <s> blend <off|src/dest> alpha-test <0|1>
/// depth <0|1> stencil <0|1> scissor <x>,<y>,<w>x<h> vertices <n> covered <n> path <p> us <u>".
std::string DrawProfile_Line(int64_t frame, const DrawProfileEntry& entry);

/// The draws of the frame being made, and the frames whose lines go to the standard error.
class DrawProfiler {
  public:
    /// `print_every`: every that many frames the frame's lines are written (0: never).
    explicit DrawProfiler(int print_every) : m_print_every(print_every) {}
    std::vector<DrawProfileEntry>& Entries() { return m_entries; }
    const std::vector<DrawProfileEntry>& Entries() const { return m_entries; }
    /// When a frame is presented: writes its lines if it is one to write, and starts the next.
    void EndFrame();

  private:
    int m_print_every;
    int64_t m_frame = 0;
    std::vector<DrawProfileEntry> m_entries;
};

} // namespace vornak::gpu
