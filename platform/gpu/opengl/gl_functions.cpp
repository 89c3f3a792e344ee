#include "platform/gpu/opengl/gl_functions.h"

namespace vornak::gpu {

Status GlFunctions::Load(ProcLoader loader) {
#define VORNAK_GL_LOAD(type, name)                                                                           \
    name = reinterpret_cast<type>(loader(#name));                                                            \
    if (!name) return Status::Error("OpenGL function " #name " is not available");
    VORNAK_GL_FUNCTIONS(VORNAK_GL_LOAD)
#undef VORNAK_GL_LOAD
    return Status::Ok();
}

} // namespace vornak::gpu
