#pragma once

#include <cstdint>

/// Switches of the graphics built-ins that drawing code reads. Main thread only.
namespace vornak {

struct GraphicsSwitches {
    bool vectorAntiAliasing = false;
    float vectorAntiAliasingLevel = 1.0f; ///< 0..1
    bool skeletonBlendModes = true;
    /// The scale the texture decoder shrinks images by (a power of two; stored as given).
    int32_t textureGlobalScale = 1;
};

GraphicsSwitches& Graphics_Switches();

} // namespace vornak
