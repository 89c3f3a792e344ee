/*
 * Exposes the matrix functions to game code as built-ins. A typical call checks and converts its
 * arguments to Matrix4 or Vec3, runs the matrix, renderer or stack function, and turns the outcome
 * back into an array. When an argument check fails, the error is raised there and the built-in
 * leaves `result` untouched. The stack built-ins work on the matrix stack alone: game code has to
 * hand its top to matrix_set for it to reach the renderer.
 */
#include "engine/gfx/device/matrix_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/values/shared_array.h"
#include "engine/gfx/device/matrix_stack.h"
#include "engine/gfx/device/transforms.h"

#include <cmath>

namespace vornak {

namespace {

constexpr int kMatrixSize = 16;

/// The matrix kind of argument `i` (matrix_view 0, matrix_projection 1, matrix_world 2); false
/// after the error for any other number.
bool KindArg(const BuiltinArgs& args, int i, MatrixKind* kind) {
    // The range check has to come before the cast, as the number comes straight from game code and
    // MatrixKind is used unchecked afterwards.
    const int32_t type = args.Int32(i);
    if (type < 0 || type > 2) {
        Error_ShowFatal("Illegal matrix type", false);
        return false;
    }
    *kind = static_cast<MatrixKind>(type);
    return true;
}

/// The matrix in array argument `i`; false after the error when it is no array of 16 numbers.
bool MatrixArg(const BuiltinArgs& args, int i, Matrix4* out) {
    const RValue& value = args.Value(i);
    // `arr` is read only once the kind is known to be an array; any other value takes the same
    // error path as a short array.
    const SharedArray* array = RValue_Kind(&value) == KIND_ARRAY ? value.arr : nullptr;
    // Only the first row counts, and elements past the sixteenth are ignored. `out` is not written
    // before this check has passed.
    if (array == nullptr || array->rowCount < 1 || array->rows[0].length < kMatrixSize) {
        Error_ShowFatal("A matrix must be an array of 16 numbers", false);
        return false;
    }
    // Game numbers are narrowed to float here, so a matrix that makes the round trip through game
    // code keeps float precision only.
    for (int k = 0; k < kMatrixSize; ++k)
        out->m[k] = static_cast<float>(RValue_GetReal(&array->rows[0].items[k]));
    return true;
}

// Starting from undefined drops what `result` held, and the first element write then turns it into
// an array.
void ReturnMatrix(RValue& result, const Matrix4& matrix) {
    result = RValue_MakeEmpty(KIND_UNDEFINED);
    // The last element first, so the array grows once.
    for (int k = kMatrixSize - 1; k >= 0; --k)
        *Array_GetElementForWrite(&result, k) = RValue_MakeReal(matrix.m[k]);
}

/// Three floats from position `first` on.
Vec3 Vec3Arg(const BuiltinArgs& args, int first) {
    const auto [x, y, z] = args.Read<float, float, float>(first);
    return {x, y, z};
}

VORNAK_BUILTIN(matrix_get) {
    const BuiltinArgs args(argc, argv);
    MatrixKind kind;
    // `kind` is set only when KindArg succeeds, so it must not be read outside this condition.
    if (KindArg(args, 0, &kind)) ReturnMatrix(result, GR_GetMatrix(kind));
}
VORNAK_BUILTIN(matrix_set) {
    const BuiltinArgs args(argc, argv);
    MatrixKind kind;
    Matrix4 matrix;
    // Both arguments are checked before the renderer is touched, so a bad array never leaves a
    // half-set matrix. The kind is checked first and a wrong one hides any error about the array.
    if (KindArg(args, 0, &kind) && MatrixArg(args, 1, &matrix)) GR_SetMatrix(kind, matrix);
}
VORNAK_BUILTIN(matrix_build) {
    const BuiltinArgs args(argc, argv);
    Matrix4 matrix;
    // Nine numbers in three groups: position from 0, rotation in degrees from 3, scale from 6.
    Matrix_Build(matrix, Vec3Arg(args, 0), Vec3Arg(args, 3), Vec3Arg(args, 6));
    ReturnMatrix(result, matrix);
}
VORNAK_BUILTIN(matrix_build_identity) {
    ReturnMatrix(result, Matrix4::Identity());
}
VORNAK_BUILTIN(matrix_build_lookat) {
    const BuiltinArgs args(argc, argv);
    Matrix4 matrix;
    // Eye from 0, target from 3, up from 6.
    Matrix_LookAt(matrix, Vec3Arg(args, 0), Vec3Arg(args, 3), Vec3Arg(args, 6));
    ReturnMatrix(result, matrix);
}
/// The orthographic and perspective projections: width, height, near and far.
template <void (*Build)(Matrix4&, float, float, float, float)> VORNAK_BUILTIN(Projection) {
    const BuiltinArgs args(argc, argv);
    const auto [width, height, near, far] = args.Read<float, float, float, float>(0);
    Matrix4 matrix;
    Build(matrix, width, height, near, far);
    ReturnMatrix(result, matrix);
}
/// The field of view is the vertical one in degrees; the near plane's height follows from it.
VORNAK_BUILTIN(matrix_build_projection_perspective_fov) {
    const BuiltinArgs args(argc, argv);
    const auto [fov, aspect, near, far] = args.Read<double, double, float, float>(0);
    // Dividing by 360 rather than 180 takes half the angle in radians. With a field of view of 90
    // and near 1, tan(45 degrees) is 1 and the height is 2; an aspect of 1.5 makes the width 3. A
    // near of 0 gives height 0, and Matrix_Perspective then returns the identity.
    const double height = 2.0 * near * std::tan(fov * 3.141592653589793 / 360.0);
    Matrix4 matrix;
    Matrix_Perspective(matrix, static_cast<float>(height * aspect), static_cast<float>(height), near, far);
    ReturnMatrix(result, matrix);
}
VORNAK_BUILTIN(matrix_multiply) {
    const BuiltinArgs args(argc, argv);
    Matrix4 a, b;
    if (!MatrixArg(args, 0, &a) || !MatrixArg(args, 1, &b)) return;
    // `a` is both operand and result, which Matrix_Multiply allows. The first argument's transform
    // applies first.
    Matrix_Multiply(a, a, b);
    ReturnMatrix(result, a);
}
VORNAK_BUILTIN(matrix_transform_vertex) {
    const BuiltinArgs args(argc, argv);
    Matrix4 matrix;
    if (!MatrixArg(args, 0, &matrix)) return;
    const Vec3 p = Matrix_TransformPoint(matrix, Vec3Arg(args, 1));
    // Filled from the last element down for the same reason as in ReturnMatrix.
    result = RValue_MakeEmpty(KIND_UNDEFINED);
    *Array_GetElementForWrite(&result, 2) = RValue_MakeReal(p.z);
    *Array_GetElementForWrite(&result, 1) = RValue_MakeReal(p.y);
    *Array_GetElementForWrite(&result, 0) = RValue_MakeReal(p.x);
}
VORNAK_BUILTIN(matrix_stack_push) {
    const BuiltinArgs args(argc, argv);
    Matrix4 matrix;
    // The push is tried only with a valid matrix, so a bad argument reports one error and not a
    // full stack as well.
    if (MatrixArg(args, 0, &matrix) && !MatrixStack_Push(matrix)) Error_ShowFatal("Matrix stack full", false);
}
VORNAK_BUILTIN(matrix_stack_pop) {
    MatrixStack_Pop();
}
VORNAK_BUILTIN(matrix_stack_set) {
    const BuiltinArgs args(argc, argv);
    Matrix4 matrix;
    if (MatrixArg(args, 0, &matrix)) MatrixStack_SetTop(matrix);
}
VORNAK_BUILTIN(matrix_stack_clear) {
    MatrixStack_Clear();
}
VORNAK_BUILTIN(matrix_stack_top) {
    ReturnMatrix(result, MatrixStack_Top());
}
VORNAK_BUILTIN(matrix_stack_is_empty) {
    result = RValue_MakeBool(MatrixStack_IsEmpty());
}

// The number in each entry matches the argument positions its function reads: nine for three
// vectors, four for a matrix and a point. Keep the two in step when a signature changes.
constexpr BuiltinEntry kMatrixBuiltins[] = {
    {"matrix_get", matrix_get, 1},
    {"matrix_set", matrix_set, 2},
    {"matrix_build", matrix_build, 9},
    {"matrix_build_identity", matrix_build_identity, 0},
    {"matrix_build_lookat", matrix_build_lookat, 9},
    {"matrix_build_projection_ortho", Projection<Matrix_Ortho>, 4},
    {"matrix_build_projection_perspective", Projection<Matrix_Perspective>, 4},
    {"matrix_build_projection_perspective_fov", matrix_build_projection_perspective_fov, 4},
    {"matrix_multiply", matrix_multiply, 2},
    {"matrix_transform_vertex", matrix_transform_vertex, 4},
    {"matrix_stack_push", matrix_stack_push, 1},
    {"matrix_stack_pop", matrix_stack_pop, 0},
    {"matrix_stack_set", matrix_stack_set, 1},
    {"matrix_stack_clear", matrix_stack_clear, 0},
    {"matrix_stack_top", matrix_stack_top, 0},
    {"matrix_stack_is_empty", matrix_stack_is_empty, 0},
};

} // namespace

void Builtins_RegisterMatrix() {
    Builtins_AddAll(kMatrixBuiltins);
}

} // namespace vornak
