#pragma once

namespace vornak {

/// Registers the 24 layer_sprite_* built-ins of sprite elements in their registration order.
void Builtins_RegisterLayerSprites();

} // namespace vornak
