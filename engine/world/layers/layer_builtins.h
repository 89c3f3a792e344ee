#pragma once

/// The layer built-in family. Main thread only.
namespace vornak {

/// Registers every layer_*, layer_background_* and instance_(de)activate_layer function, in
/// the family's order.
void Room_Layers_Register();

/// The 27 layer_background_* functions, in their order.
void LayerBackground_Register();

} // namespace vornak
