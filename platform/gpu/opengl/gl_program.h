#pragma once

#include "platform/gpu/gpu.h"
#include "platform/gpu/opengl/gl_functions.h"
#include "platform/gpu/opengl/gl_game_inputs.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vornak::gpu {

/// Vertex input locations shared by the built-in and the user shaders.
enum GlAttribute : GLuint { kAttributePosition = 0, kAttributeColour = 1, kAttributeUv = 2 };

/// A linked program with the locations of the uniforms the device sets (-1: not declared).
struct GlProgram {
    GLuint program = 0;
    GLint world_view_projection = -1;
    GLint world_view = -1;
    GLint texture = -1;
    GLint alpha_reference = -1;
    GLint fog_colour = -1;
    GLint fog_range = -1;
    GlGameUniforms game;
    /// The device's uniform version last uploaded; the device re-uploads when its own differs.
    uint64_t uploaded_version = 0;
};

/// Compiles and links; the message carries the stage and the driver's log on failure.
PlatformResult<GlProgram> BuildGlProgram(const GlFunctions& gl, const ShaderSource& source);

/// The device's own shaders: the vertex colour, with each feature below compiled in or not.
enum BuiltinFeature : unsigned {
    kBuiltinTextured = 1,  ///< times the stage-0 texture
    kBuiltinAlphaTest = 2, ///< discards alpha below the reference
    kBuiltinFog = 4,       ///< linear fog over view depth
    /// With kBuiltinTextured: the texture as it is, for draws whose vertices are all opaque white.
    /// Times exactly 1 it is the same colour, but without the multiply (and the colour it
    /// interpolates) Mesa's software rasteriser fills such quads about twice as fast.
    kBuiltinUntinted = 8,
    /// Reads the fragment's position (times a factor that is exactly 1) so that Mesa's software
    /// rasteriser draws on its general path: see GeneralPathFragment.
    kBuiltinGeneralPath = 16,
    /// With kBuiltinGeneralPath, for draws whose every clip position has w = 1: the colour and
    /// texture coordinates are interpolated without perspective, which divides by that 1 and so
    /// gives the same values, at fewer operations a pixel.
    kBuiltinAffine = 32,
    kBuiltinVariants = 64,
};
/// Both stages take the features: kBuiltinAffine changes how the vertex outputs are interpolated.
std::string BuiltinVertexSource(unsigned features);
std::string BuiltinFragmentSource(unsigned features);

/// `fragment` with its main wrapped in one that also reads the fragment's position (to discard
/// a fragment left of the target, which none is): the same colours, but Mesa's software
/// rasteriser no longer takes its 8-bit "linear" path for the program. That path ignores a
/// partial colour mask, filters and tints in 8-bit steps and rounds computed colours
/// differently from the general path, so the device keeps it to the draws it is exact for.
/// Line numbers in the driver's log stay those of `fragment`.
std::string GeneralPathFragment(std::string_view fragment);

} // namespace vornak::gpu
