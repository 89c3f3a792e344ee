#include "platform/gpu/opengl/masked_blend.h"

namespace vornak::gpu {

BlendState Blend_WithMaskAsFactors(const BlendState& blend) {
    constexpr uint8_t kColour = kWriteRed | kWriteGreen | kWriteBlue;
    const uint8_t mask = blend.colour_write_mask;
    // Unblended, the masked group would need blending turned on, with its own rounding.
    if (!blend.enabled || (mask != kColour && mask != kWriteAlpha)) return blend;
    BlendState whole = blend;
    whole.colour_write_mask = kWriteAll;
    if (mask == kColour) {
        whole.src_alpha = BlendFactor::Zero;
        whole.dest_alpha = BlendFactor::One;
    } else {
        whole.src = BlendFactor::Zero;
        whole.dest = BlendFactor::One;
    }
    return whole;
}

} // namespace vornak::gpu
