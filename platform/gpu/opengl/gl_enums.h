#pragma once

#include "platform/gpu/gpu.h"

#include <GL/glcorearb.h>

/// The device's codes in OpenGL's terms. Callers pass enumerators only; the device's front checks
/// nothing here because the types admit no other values from the engine's range-checked mapping.
namespace vornak::gpu {

GLenum ToGl(BlendFactor factor);
GLenum ToGl(CompareFunc func);
GLenum ToGl(StencilOp op);
GLenum ToGl(PrimitiveKind kind);
GLenum ToGl(FillMode mode);
GLint ToGl(TextureFilter filter);
GLint ToGl(TextureAddress address);

} // namespace vornak::gpu
