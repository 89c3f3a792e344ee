/*
 * Fills the table of GL pointers by expanding the shared function list into one lookup and null
 * check per entry.
 */
#include "platform/gpu/opengl/gl_functions.h"

namespace vornak::gpu {

PlatformStatus GlFunctions::Load(ProcLoader loader) {
#define VORNAK_GL_LOAD(type, name)                                                                           \
    name = reinterpret_cast<type>(loader(#name));                                                            \
    if (!name) return PlatformStatus::Failure("OpenGL function " #name " is not available");
    // Expands to a run of statements that returns at the first null pointer, leaving earlier
    // members set and later ones as they were.
    VORNAK_GL_FUNCTIONS(VORNAK_GL_LOAD)
#undef VORNAK_GL_LOAD
    return PlatformStatus::Success();
}

} // namespace vornak::gpu
