#pragma once

#include "engine/gfx/device/matrix.h"

/// The renderer's world, view and projection matrices and their products, kept in step with the
/// device. Main thread only.
namespace vornak {

/// The numbering game code uses for the three matrices.
enum class MatrixKind : int { View = 0, Projection = 1, World = 2 };

/// Replaces the given matrices (null keeps one), recomputes world x view and
/// world x view x projection and hands them to the device; the open batch is drawn first.
void GR_SetMatrices(const Matrix4* world, const Matrix4* view, const Matrix4* projection);
void GR_SetMatrix(MatrixKind kind, const Matrix4& matrix);
const Matrix4& GR_GetMatrix(MatrixKind kind);

} // namespace vornak
