/*
 * Formats recorded draws as text lines and, at the end of a frame that is due, writes them to the
 * standard error before the list starts again for the next frame.
 */
#include "platform/gpu/draw_profile.h"

#include <cstdio>

namespace vornak::gpu {

std::string DrawProfile_Line(int64_t frame, const DrawProfileEntry& e) {
    char blend[16] = "off";
    if (e.blend.enabled)
        std::snprintf(blend, sizeof blend, "%d/%d", static_cast<int>(e.blend.src),
                      static_cast<int>(e.blend.dest));
    // A path too long for the buffer is cut; snprintf still ends the text.
    char line[320];
    std::snprintf(line, sizeof line,
                  "draw-profile: frame %lld target %u texture %u shader %u blend %s alpha-test %d depth %d "
                  "stencil %d scissor %d,%d,%dx%d vertices %d covered %lld path %s us %.1f",
                  static_cast<long long>(frame), e.target.value, e.texture.value, e.shader.value, blend,
                  e.alpha_test ? 1 : 0, e.depth_test ? 1 : 0, e.stencil_test ? 1 : 0, e.scissor.x,
                  e.scissor.y, e.scissor.width, e.scissor.height, e.vertices,
                  static_cast<long long>(e.covered), e.path.c_str(),
                  static_cast<double>(e.nanoseconds) / 1000.0);
    return line;
}

void DrawProfiler::EndFrame() {
    // The first test keeps 0 out of the modulo; with 60, frames 0, 60 and 120 are written.
    if (m_print_every > 0 && m_frame % m_print_every == 0)
        for (const DrawProfileEntry& entry : m_entries)
            std::fprintf(stderr, "%s\n", DrawProfile_Line(m_frame, entry).c_str());
    // Done for unwritten frames too, so entries do not pile up across frames.
    m_entries.clear();
    ++m_frame;
}

} // namespace vornak::gpu
