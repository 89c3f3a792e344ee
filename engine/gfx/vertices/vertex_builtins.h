#pragma once

namespace vornak {

/// vertex_format_begin ... vertex_format_delete ("Shaders.." family, after the shader built-ins).
void Builtins_RegisterVertexFormats();
/// vertex_create_buffer ... vertex_submit ("Buffers.." family, after the buffer built-ins).
void Builtins_RegisterVertexBuffers();

} // namespace vornak
