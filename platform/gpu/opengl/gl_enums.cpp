/*
 * Translates the engine's state enumerators into the OpenGL constants that mean the same, through
 * one overloaded name per argument type. The functions hold no state and make no GL calls.
 */
#include "platform/gpu/opengl/gl_enums.h"

namespace vornak::gpu {

// The switches in this group have no default label, so a compiler with switch warnings on can
// point out a newly added enumerator. The return after each switch is reached only by a value
// outside the listed ones.
GLenum ToGl(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SrcColour:
        return GL_SRC_COLOR;
    case BlendFactor::InvSrcColour:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::InvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DestAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::InvDestAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DestColour:
        return GL_DST_COLOR;
    case BlendFactor::InvDestColour:
        return GL_ONE_MINUS_DST_COLOR;
    // For colour the factor is min(source alpha, 1 - destination alpha), and for alpha it is 1:
    // alphas 0.75 and 0.5 give 0.5.
    case BlendFactor::SrcAlphaSaturate:
        return GL_SRC_ALPHA_SATURATE;
    }
    return GL_ONE;
}

GLenum ToGl(CompareFunc func) {
    switch (func) {
    case CompareFunc::Never:
        return GL_NEVER;
    case CompareFunc::Less:
        return GL_LESS;
    case CompareFunc::Equal:
        return GL_EQUAL;
    case CompareFunc::LessEqual:
        return GL_LEQUAL;
    case CompareFunc::Greater:
        return GL_GREATER;
    case CompareFunc::NotEqual:
        return GL_NOTEQUAL;
    case CompareFunc::GreaterEqual:
        return GL_GEQUAL;
    case CompareFunc::Always:
        return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

GLenum ToGl(StencilOp op) {
    switch (op) {
    case StencilOp::Keep:
        return GL_KEEP;
    case StencilOp::Zero:
        return GL_ZERO;
    case StencilOp::Replace:
        return GL_REPLACE;
    // Stops at the largest stencil value: in 8 bits, 255 stays 255.
    case StencilOp::IncrementSaturate:
        return GL_INCR;
    case StencilOp::DecrementSaturate:
        return GL_DECR;
    case StencilOp::Invert:
        return GL_INVERT;
    // Wraps round instead: in 8 bits, 255 becomes 0, and Decrement takes 0 to 255.
    case StencilOp::Increment:
        return GL_INCR_WRAP;
    case StencilOp::Decrement:
        return GL_DECR_WRAP;
    }
    return GL_KEEP;
}

GLenum ToGl(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::PointList:
        return GL_POINTS;
    case PrimitiveKind::LineList:
        return GL_LINES;
    case PrimitiveKind::LineStrip:
        return GL_LINE_STRIP;
    case PrimitiveKind::TriangleList:
        return GL_TRIANGLES;
    case PrimitiveKind::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case PrimitiveKind::TriangleFan:
        return GL_TRIANGLE_FAN;
    }
    return GL_POINTS;
}

GLenum ToGl(FillMode mode) {
    switch (mode) {
    case FillMode::Point:
        // Polygon modes use GL_POINT and GL_LINE, not the primitive kinds GL_POINTS and GL_LINES.
        return GL_POINT;
    case FillMode::Wireframe:
        return GL_LINE;
    case FillMode::Solid:
        return GL_FILL;
    }
    return GL_FILL;
}

// Returns GLint, the type glSamplerParameteri takes. Neither result names a mipmap mode, so a
// minifying filter set from it reads the base level only.
GLint ToGl(TextureFilter filter) {
    return filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
}

// Everything but Wrap clamps: coordinate 1.25 samples at 0.25 under Wrap, and at the edge texel
// otherwise.
GLint ToGl(TextureAddress address) {
    return address == TextureAddress::Wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

} // namespace vornak::gpu
