#pragma once

#include "platform/gpu/gpu.h"

/// 4x4 matrices for row vectors (v' = v x M), stored row by row: m[row * 4 + column].
namespace vornak {

using gpu::Matrix4;

struct Vec3 {
    float x, y, z;
};

/// Left-handed look-at: the camera at `eye` looks along +z towards `target`.
void Matrix_LookAt(Matrix4& out, const Vec3& eye, const Vec3& target, const Vec3& up);
/// [0][0] = 2/width, [1][1] = 2/height, [2][2] = 1/(far - near), [3][2] = near/(near - far),
/// [3][3] = 1; identity when width or height is 0 or near equals far.
void Matrix_Ortho(Matrix4& out, float width, float height, float near, float far);
/// [0][0] = 2 near/width, [1][1] = 2 near/height, [2][2] = far/(far - near), [2][3] = 1,
/// [3][2] = -near far/(far - near); identity when width or height is 0 or near equals far.
void Matrix_Perspective(Matrix4& out, float width, float height, float near, float far);
/// out = a x b (a applies first). `out` may alias either operand.
void Matrix_Multiply(Matrix4& out, const Matrix4& a, const Matrix4& b);
/// Scale, then rotation about x, y and z in turn (degrees), then translation: the one matrix that
/// places a model as game code's matrix_build describes it.
void Matrix_Build(Matrix4& out, const Vec3& position, const Vec3& rotation, const Vec3& scale);
/// The point (x, y, z, 1) carried through the matrix; the w the product gives is not divided out.
Vec3 Matrix_TransformPoint(const Matrix4& m, const Vec3& point);
/// Inverts in place by cofactors; a zero determinant leaves the matrix unchanged and gives false.
bool Matrix_Invert(Matrix4& m);

} // namespace vornak
