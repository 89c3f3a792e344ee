#pragma once

#include "platform/gpu/gpu.h"
#include "platform/gpu/opengl/gl_functions.h"

#include <array>

/// What a game shader reads from the device besides the uniforms the built-in shader has: its
/// base texture "tx_BaseTexture" (stage 0), the matrices "tx_Matrices" and the vertex normal
/// "a_normal". Set on every draw with a game shader that declares them.
namespace vornak::gpu {

/// Where a linked program reads the base texture and the matrices (-1: not declared).
struct GlGameUniforms {
    GLint base_texture = -1;
    GLint matrices = -1;
};

/// The order of "tx_Matrices": view, projection, world, world x view, world x view x projection.
enum GameMatrix {
    kGameMatrixView,
    kGameMatrixProjection,
    kGameMatrixWorld,
    kGameMatrixWorldView,
    kGameMatrixWorldViewProjection,
    kGameMatrixCount
};
using GameMatrices = std::array<Matrix4, kGameMatrixCount>;

/// The vertex input of normals, after the position, colour and texture coordinate.
constexpr GLuint kAttributeNormal = 3;

/// Row-vector `m` with its clip-space y negated, so that the top of the view lands in
/// framebuffer row 0 (the device's targets are stored top row first).
Matrix4 FlipClipY(const Matrix4& m);

/// The matrices as a game shader multiplies them: those that reach clip space are flipped as the
/// device's own transform is, so a shader that builds the product itself draws where the
/// built-in shader does.
GameMatrices GameShaderMatrices(const Transforms& transforms);

/// Before linking: the normal is read from its input location.
void BindGameShaderInputs(const GlFunctions& gl, GLuint program);
/// After linking.
GlGameUniforms FindGameUniforms(const GlFunctions& gl, GLuint program);
/// With `program` in use.
void UploadGameUniforms(const GlFunctions& gl, const GlGameUniforms& uniforms, const GameMatrices& matrices);

/// Once per context: every vertex the device draws (sprites, shapes, vertex buffers) is flat in
/// the view plane, so its normal is the one facing the camera, which looks along +z.
void SetFacingNormal(const GlFunctions& gl);

} // namespace vornak::gpu
