#pragma once

namespace vornak {

/// Registers the draw colour, alpha, clear, shape and user-primitive built-ins.
void Builtins_RegisterGraphicsPrimitives();

} // namespace vornak
