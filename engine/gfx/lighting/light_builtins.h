#pragma once

namespace vornak {

/// The light built-ins of the "3D.." family (the lighting switch is a GPU state built-in): the
/// ambient colour and the eight lights (define, enable, read back). A light index outside 0 to 7
/// is ignored, and read back as -1, as the family's sampler stages are. Registering starts with
/// no lights and makes game shaders' light uniforms follow the table.
void Builtins_RegisterLighting();

} // namespace vornak
