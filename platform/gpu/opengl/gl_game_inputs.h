#pragma once

#include "platform/gpu/gpu.h"
#include "platform/gpu/opengl/gl_functions.h"

#include <array>
#include <span>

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

/// Once per context: a vertex drawn without normals of its own (sprites, shapes, vertex buffers
/// of no normals) is flat in the view plane, so its normal is the one facing the camera, which
/// looks along +z.
void SetFacingNormal(const GlFunctions& gl);

/// The normals of a draw that has its own (a vertex buffer with normals under a game shader),
/// fed to "a_normal" from a buffer of their own for that draw alone.
class GlNormalStream {
  public:
    void Create(const GlFunctions& gl);
    void Destroy(const GlFunctions& gl);
    /// Before drawing `normals.size() / 3` vertices from vertex `first` of the bound vertex
    /// array: normal i goes with vertex first + i. `vertex_buffer` is bound again after.
    void Feed(const GlFunctions& gl, std::span<const float> normals, GLint first, GLuint vertex_buffer);
    /// After the draw: the next draws get the camera-facing normal again.
    void Stop(const GlFunctions& gl);

  private:
    GLuint m_buffer = 0;
};

} // namespace vornak::gpu
