#pragma once

namespace vornak::test {

/// A game shader's vertex stage that places the vertex and passes nothing on: for fragment
/// stages that show their uniforms.
constexpr char kPositionVertexShader[] = R"(#version 330 core
in vec3 a_position;
uniform mat4 u_world_view_projection;
void main() { gl_Position = u_world_view_projection * vec4(a_position, 1.0); }
)";

} // namespace vornak::test
