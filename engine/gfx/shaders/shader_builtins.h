#pragma once

namespace vornak {

/// Registers the shader built-ins: selection, compile state, names, uniforms, samplers and
/// texture stages.
void Builtins_RegisterShaders();

} // namespace vornak
