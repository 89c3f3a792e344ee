#include "platform/gpu/opengl/gl_game_inputs.h"

namespace vornak::gpu {

Matrix4 FlipClipY(const Matrix4& m) {
    Matrix4 flipped = m;
    for (int row = 0; row < 4; ++row)
        flipped.m[row * 4 + 1] = -flipped.m[row * 4 + 1];
    return flipped;
}

GameMatrices GameShaderMatrices(const Transforms& transforms) {
    GameMatrices matrices;
    matrices[kGameMatrixView] = transforms.view;
    matrices[kGameMatrixProjection] = FlipClipY(transforms.projection);
    matrices[kGameMatrixWorld] = transforms.world;
    matrices[kGameMatrixWorldView] = transforms.world_view;
    matrices[kGameMatrixWorldViewProjection] = FlipClipY(transforms.world_view_projection);
    return matrices;
}

void BindGameShaderInputs(const GlFunctions& gl, GLuint program) {
    gl.glBindAttribLocation(program, kAttributeNormal, "a_normal");
}

GlGameUniforms FindGameUniforms(const GlFunctions& gl, GLuint program) {
    return {gl.glGetUniformLocation(program, "tx_BaseTexture"),
            gl.glGetUniformLocation(program, "tx_Matrices")};
}

void UploadGameUniforms(const GlFunctions& gl, const GlGameUniforms& uniforms, const GameMatrices& matrices) {
    if (uniforms.base_texture >= 0) gl.glUniform1i(uniforms.base_texture, 0);
    // Row-major matrices for row vectors read as column-major are their transposes: the GLSL
    // product `matrix * vector` then gives the engine's `vector x matrix`.
    if (uniforms.matrices >= 0)
        gl.glUniformMatrix4fv(uniforms.matrices, kGameMatrixCount, GL_FALSE, matrices.front().m);
}

void SetFacingNormal(const GlFunctions& gl) {
    gl.glVertexAttrib3f(kAttributeNormal, 0.0f, 0.0f, -1.0f);
}

void GlNormalStream::Create(const GlFunctions& gl) {
    gl.glGenBuffers(1, &m_buffer);
}

void GlNormalStream::Destroy(const GlFunctions& gl) {
    gl.glDeleteBuffers(1, &m_buffer);
    m_buffer = 0;
}

void GlNormalStream::Feed(const GlFunctions& gl, std::span<const float> normals, GLint first,
                          GLuint vertex_buffer) {
    constexpr size_t kNormalBytes = 3 * sizeof(float);
    // Vertex i of the draw reads element first + i of every enabled input, so the normals sit
    // that far into their buffer; new storage each time never waits for an earlier draw.
    const size_t skipped = static_cast<size_t>(first) * kNormalBytes;
    gl.glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skipped + normals.size_bytes()), nullptr,
                    GL_STREAM_DRAW);
    gl.glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(skipped),
                       static_cast<GLsizeiptr>(normals.size_bytes()), normals.data());
    gl.glEnableVertexAttribArray(kAttributeNormal);
    gl.glVertexAttribPointer(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, kNormalBytes, nullptr);
    gl.glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
}

void GlNormalStream::Stop(const GlFunctions& gl) {
    gl.glDisableVertexAttribArray(kAttributeNormal);
}

} // namespace vornak::gpu
