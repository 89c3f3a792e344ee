#pragma once

#include "engine/gfx/device/matrix.h"

/// The matrix stack game code keeps for nested transforms. It starts, and is cleared back to, the
/// identity alone. A push multiplies the pushed matrix by the top, so the new top places the
/// pushed transform inside the ones below it. Fixed depth, no allocation; main thread only.
namespace vornak {

inline constexpr int kMatrixStackDepth = 50;

/// False, changing nothing, when the stack holds kMatrixStackDepth matrices already.
bool MatrixStack_Push(const Matrix4& matrix);
/// Drops the top; the identity at the bottom stays.
void MatrixStack_Pop();
/// Replaces the top (the identity at the bottom too when it is alone).
void MatrixStack_SetTop(const Matrix4& matrix);
void MatrixStack_Clear();
const Matrix4& MatrixStack_Top();
/// Whether only the bottom matrix is left.
bool MatrixStack_IsEmpty();

} // namespace vornak
