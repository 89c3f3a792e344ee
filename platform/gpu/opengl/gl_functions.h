/*
 * Keeps one list of OpenGL functions and builds from it a table of function pointers, so that
 * declaring and loading cannot drift apart. Each entry pairs a pointer type with a GL function
 * name, and the list takes as its parameter the macro to apply to every pair. It is expanded once
 * here to declare the members and once in Load to fill them, where the name also serves as the
 * string to look up. A function added to the list is therefore declared, loaded and checked
 * without any other edit, and its spelling must be the exact GL name.
 */
#pragma once

#include "platform/base/platform_result.h"

#include <GL/glcorearb.h>

namespace vornak::gpu {

// The OpenGL 3.3 core entry points the device calls, loaded through the context's
// GetProcAddress so that the same code runs on an EGL or an SDL context.
#define VORNAK_GL_FUNCTIONS(X)                                                                               \
    X(PFNGLGETERRORPROC, glGetError)                                                                         \
    X(PFNGLGETSTRINGPROC, glGetString)                                                                       \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                                   \
    X(PFNGLENABLEPROC, glEnable)                                                                             \
    X(PFNGLDISABLEPROC, glDisable)                                                                           \
    X(PFNGLVIEWPORTPROC, glViewport)                                                                         \
    X(PFNGLSCISSORPROC, glScissor)                                                                           \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                                     \
    X(PFNGLCLEARDEPTHPROC, glClearDepth)                                                                     \
    X(PFNGLCLEARSTENCILPROC, glClearStencil)                                                                 \
    X(PFNGLCLEARPROC, glClear)                                                                               \
    X(PFNGLCOLORMASKPROC, glColorMask)                                                                       \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                                                       \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                                       \
    X(PFNGLSTENCILMASKPROC, glStencilMask)                                                                   \
    X(PFNGLSTENCILFUNCPROC, glStencilFunc)                                                                   \
    X(PFNGLSTENCILOPPROC, glStencilOp)                                                                       \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                                       \
    X(PFNGLCULLFACEPROC, glCullFace)                                                                         \
    X(PFNGLPOLYGONMODEPROC, glPolygonMode)                                                                   \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                                   \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                                     \
    X(PFNGLFLUSHPROC, glFlush)                                                                               \
    X(PFNGLFINISHPROC, glFinish)                                                                             \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                                   \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                             \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                                   \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                               \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                                     \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                                               \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                               \
    X(PFNGLGENSAMPLERSPROC, glGenSamplers)                                                                   \
    X(PFNGLDELETESAMPLERSPROC, glDeleteSamplers)                                                             \
    X(PFNGLBINDSAMPLERPROC, glBindSampler)                                                                   \
    X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri)                                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                                           \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                                     \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                                           \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                                                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)                                           \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                                             \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                                                           \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                                                         \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                                                   \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                                                         \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                                                   \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                                     \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                               \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                                     \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                                     \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                               \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                           \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                                     \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                           \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)                                         \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                                   \
    X(PFNGLVERTEXATTRIB2FPROC, glVertexAttrib2f)                                                             \
    X(PFNGLVERTEXATTRIB3FPROC, glVertexAttrib3f)                                                             \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                                     \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                                 \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                                 \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                               \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                                   \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                                         \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                                 \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                               \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                                 \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                                                     \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                                   \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                                       \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                                               \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                                     \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                                         \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                                       \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                                                       \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                                                       \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                                                       \
    X(PFNGLUNIFORM1FVPROC, glUniform1fv)                                                                     \
    X(PFNGLUNIFORM2FVPROC, glUniform2fv)                                                                     \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                                                     \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                                                     \
    X(PFNGLUNIFORM1IVPROC, glUniform1iv)                                                                     \
    X(PFNGLUNIFORM2IVPROC, glUniform2iv)                                                                     \
    X(PFNGLUNIFORM3IVPROC, glUniform3iv)                                                                     \
    X(PFNGLUNIFORM4IVPROC, glUniform4iv)

// A plain table of addresses that owns nothing: copying it copies the pointers, and destroying it
// releases no GL object. Load must succeed before anything is called through it, as each member
// starts null. After a failed Load the table is only partly filled: were glEnable missing, the
// three entries listed before it would be set, glEnable would be null and glDisable onwards would
// keep their previous values. On some platforms addresses may differ between contexts, so a table
// belongs with the context whose loader filled it. The loader is a bare function pointer, so a
// lambda with captures cannot be passed.
struct GlFunctions {
// Turns an entry such as X(PFNGLCLEARPROC, glClear) into the member PFNGLCLEARPROC glClear =
// nullptr, ending in a semicolon. The semicolon has to be in this macro because the list puts no
// separator between its entries. The null initialiser gives an unloaded member a defined value
// that can be tested, where a bare pointer would be indeterminate. As the members carry the GL
// names, a call through a table reads like the ordinary GL call with the table's name in front.
// The macro is undefined straight after use, so including files do not see it.
#define VORNAK_GL_DECLARE(type, name) type name = nullptr;
    // List order becomes member order and also the order of loading, which decides the function
    // named when several are unavailable. Every entry is required, since Load fails on any null,
    // so a function that a driver may lack cannot be listed as optional. The type and name of an
    // entry must be matched by hand: Load casts the address to whatever type is given, so the
    // compiler accepts a wrong pair there, and a mistake shows up only where a call's arguments do
    // not fit. A name listed twice does not compile, as it would declare the same member again.
    VORNAK_GL_FUNCTIONS(VORNAK_GL_DECLARE)
#undef VORNAK_GL_DECLARE

    using ProcLoader = void* (*)(const char* name);
    /// Loads every entry point; names the first one the driver does not have.
    PlatformStatus Load(ProcLoader loader);
};

} // namespace vornak::gpu
