#pragma once

namespace vornak {

/// Registers the text drawing and measuring built-ins, the text state, the font built-ins
/// (textures, font_add, font_exists, font_delete) and the colour functions.
void Builtins_RegisterText();

} // namespace vornak
