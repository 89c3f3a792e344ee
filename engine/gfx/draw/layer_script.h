#pragma once

#include <cstdint>

/// The begin and end scripts of layers, run by the draw pass around each layer's elements.
/// Main thread only.
namespace vornak {

struct CLayer;

/// Runs `script` (nothing for -1) with the event context draw (8), subtype 0 and the layer's id
/// as event object, self and other the layer-script instance (made when missing), which is on
/// the layer (instance flag 0x400, the layer's id) while the script runs. The context, flag and
/// layer id in force before are put back afterwards.
void LayerScript_Run(const CLayer& layer, std::int32_t script);

} // namespace vornak
