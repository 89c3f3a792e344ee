#pragma once

#include "platform/gpu/gpu.h"

namespace vornak::gpu {

/// The blend with every channel written that leaves the same pixels as `blend`, when its mask
/// leaves out the colour or the alpha alone: the left-out group's factors become Zero and One,
/// which keep the destination exactly. Mesa's software rasteriser ignores a partial mask on its
/// 8-bit linear path, so only a draw written whole may take it. Any other blend comes back as it is.
BlendState Blend_WithMaskAsFactors(const BlendState& blend);

} // namespace vornak::gpu
