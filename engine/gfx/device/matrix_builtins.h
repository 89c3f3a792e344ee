#pragma once

namespace vornak {

/// Registers the matrix built-ins: matrix_get and matrix_set over the renderer's world, view and
/// projection matrices, the matrix_build* constructors, matrix_multiply, matrix_transform_vertex
/// and the matrix_stack_* family. Matrices reach game code as arrays of 16 numbers, row by row.
void Builtins_RegisterMatrix();

} // namespace vornak
