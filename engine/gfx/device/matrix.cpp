/*
 * Builds and combines the transforms behind the world, view and projection matrices, with no state
 * kept between calls. The look-at, projection and build functions each fill a whole matrix in the
 * row-vector layout, so translation sits in elements 12 to 14 and products read left to right in
 * order of application. Matrix_Build chains its steps through Matrix_Multiply, while the vector
 * helpers serve Matrix_LookAt.
 */
#include "engine/gfx/device/matrix.h"

#include "engine/gfx/device/angle_units.h"

#include <cmath>

namespace vornak {

namespace {

Vec3 Sub(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A vector of length zero comes back as it is, which avoids a division by zero. Callers then carry
// on with a zero axis rather than NaN.
Vec3 Normalise(const Vec3& v) {
    const float length = std::sqrt(Dot(v, v));
    return length > 0.0f ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

Matrix4 Zero() {
    return Matrix4{};
}

} // namespace

// The camera's axes go into the columns, which undoes its rotation, and the dot products move the
// eye to the origin. With the eye at (0, 0, -10), the target at the origin and up (0, 1, 0), the
// axes are the world's own and m[14] is 10, so the target lands at z = 10. `up` must not be
// parallel to the view direction, or x and y collapse to zero.
void Matrix_LookAt(Matrix4& out, const Vec3& eye, const Vec3& target, const Vec3& up) {
    const Vec3 z = Normalise(Sub(target, eye));
    const Vec3 x = Normalise(Cross(up, z));
    const Vec3 y = Cross(z, x);
    out = {
        {x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, -Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1}};
}

void Matrix_Ortho(Matrix4& out, float width, float height, float near, float far) {
    if (width == 0.0f || height == 0.0f || near == far) {
        out = Matrix4::Identity();
        return;
    }
    out = Zero();
    out.m[0] = 2.0f / width;
    out.m[5] = 2.0f / height;
    // Depth runs from 0 at near to 1 at far: near 1 and far 101 give 0.01 here and -0.01 in m[14],
    // so z = 1 maps to 0 and z = 101 to 1.
    out.m[10] = 1.0f / (far - near);
    out.m[14] = near / (near - far);
    out.m[15] = 1.0f;
}

void Matrix_Perspective(Matrix4& out, float width, float height, float near, float far) {
    if (width == 0.0f || height == 0.0f || near == far) {
        out = Matrix4::Identity();
        return;
    }
    out = Zero();
    // Width and height are measured on the near plane: a point at x = width / 2, z = near gives x
    // = near and w = near, which is 1 after the divide.
    out.m[0] = 2.0f * near / width;
    out.m[5] = 2.0f * near / height;
    out.m[10] = far / (far - near);
    // Copies the view depth into w, so the later divide by w shrinks distant points. m[15] stays 0
    // for the same reason.
    out.m[11] = 1.0f;
    out.m[14] = -near * far / (far - near);
}

void Matrix_Multiply(Matrix4& out, const Matrix4& a, const Matrix4& b) {
    // The product is gathered apart from `out`, since Matrix_Build passes one matrix as both
    // result and operand. Writing straight into it would change elements that later sums still
    // read.
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[row * 4 + k] * b.m[k * 4 + col];
            r.m[row * 4 + col] = sum;
        }
    out = r;
}

void Matrix_Build(Matrix4& out, const Vec3& position, const Vec3& rotation, const Vec3& scale) {
    const float sx = std::sin(rotation.x * kDegreesToRadians), cx = std::cos(rotation.x * kDegreesToRadians);
    const float sy = std::sin(rotation.y * kDegreesToRadians), cy = std::cos(rotation.y * kDegreesToRadians);
    const float sz = std::sin(rotation.z * kDegreesToRadians), cz = std::cos(rotation.z * kDegreesToRadians);
    const Matrix4 scaled{{scale.x, 0, 0, 0, 0, scale.y, 0, 0, 0, 0, scale.z, 0, 0, 0, 0, 1}};
    // A positive angle turns +y towards +z here, +z towards +x about y, and +x towards +y about z.
    // A z rotation of 90 takes (1, 0, 0) to (0, 1, 0).
    const Matrix4 aboutX{{1, 0, 0, 0, 0, cx, sx, 0, 0, -sx, cx, 0, 0, 0, 0, 1}};
    const Matrix4 aboutY{{cy, 0, -sy, 0, 0, 1, 0, 0, sy, 0, cy, 0, 0, 0, 0, 1}};
    const Matrix4 aboutZ{{cz, sz, 0, 0, -sz, cz, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    Matrix_Multiply(out, scaled, aboutX);
    Matrix_Multiply(out, out, aboutY);
    Matrix_Multiply(out, out, aboutZ);
    // Up to here the last row is 0, 0, 0, 1, so writing the position into it equals multiplying by
    // a translation last. Position is therefore neither scaled nor rotated.
    out.m[12] = position.x, out.m[13] = position.y, out.m[14] = position.z;
}

Vec3 Matrix_TransformPoint(const Matrix4& m, const Vec3& p) {
    const float* a = m.m;
    return {p.x * a[0] + p.y * a[4] + p.z * a[8] + a[12], p.x * a[1] + p.y * a[5] + p.z * a[9] + a[13],
            p.x * a[2] + p.y * a[6] + p.z * a[10] + a[14]};
}

bool Matrix_Invert(Matrix4& matrix) {
    const float* m = matrix.m;
    // Each cofactor reads the source matrix, so the results must stay apart until all sixteen are
    // done.
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the first row, reusing the cofactors above. For a uniform scale of 2 the
    // determinant is 8 and inv[0] is 4, so the first element becomes 0.5.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only an exact zero is refused; a tiny determinant still goes through and gives very large
    // elements.
    if (det == 0.0f) return false;
    const float scale = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        matrix.m[i] = inv[i] * scale;
    return true;
}

} // namespace vornak
