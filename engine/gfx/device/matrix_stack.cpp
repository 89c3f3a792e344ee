/*
 * Keeps one process-wide array of accumulated transforms and the index of its top, which stays
 * between 0 and 49. Since each push stores a finished product, a pop only lowers the index.
 */
#include "engine/gfx/device/matrix_stack.h"

#include <array>

namespace vornak {

namespace {

struct MatrixStack {
    std::array<Matrix4, kMatrixStackDepth> matrices{Matrix4::Identity()};
    int top = 0;
};

MatrixStack g_stack;

} // namespace

bool MatrixStack_Push(const Matrix4& matrix) {
    if (g_stack.top + 1 >= kMatrixStackDepth) return false;
    Matrix_Multiply(g_stack.matrices[g_stack.top + 1], matrix, g_stack.matrices[g_stack.top]);
    ++g_stack.top;
    return true;
}

void MatrixStack_Pop() {
    if (g_stack.top > 0) --g_stack.top;
}

void MatrixStack_SetTop(const Matrix4& matrix) {
    g_stack.matrices[g_stack.top] = matrix;
}

void MatrixStack_Clear() {
    g_stack.top = 0;
    // MatrixStack_SetTop may have replaced the bottom matrix, so it is written again.
    g_stack.matrices[0] = Matrix4::Identity();
}

const Matrix4& MatrixStack_Top() {
    return g_stack.matrices[g_stack.top];
}

bool MatrixStack_IsEmpty() {
    return g_stack.top == 0;
}

} // namespace vornak
