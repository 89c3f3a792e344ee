#pragma once

#include "engine/world/layers/layer.h"

/// The pools layers and elements are taken from: free lists of records allocated in blocks
/// (32 layers, 32 backgrounds, 256 instance elements, 64 sprites, 32 tilemaps, 32 particle
/// systems, 1024 tiles at first, each later block twice the last), never given back while the
/// program runs. A returned record is reset to its kind's defaults. Main thread only.
namespace vornak {

/// Makes the pools once; the first time also sets the global tile mask to 0x7FFFFFFF and frees
/// the layer-script instance. Taking a record makes the pools when needed.
void Layer_InitPools();

/// A layer at its defaults.
CLayer* LayerPool_TakeLayer();
/// Resets the layer (freeing its owned name) and returns it to the pool. Its elements must have
/// been removed.
void LayerPool_ReturnLayer(CLayer* layer);

/// An element of `kind` at its defaults; null for the reserved kind and unknown kinds.
CLayerElement* LayerPool_TakeElement(LayerElementKind kind);
/// A typed element at its defaults, e.g. LayerPool_Take<CLayerSpriteElement>().
template <typename T> T* LayerPool_Take() {
    return static_cast<T*>(LayerPool_TakeElement(T::kKind));
}
/// Resets the element (freeing a background's data and a tilemap's cells) and returns it.
void LayerPool_ReturnElement(CLayerElement* element);

/// Records of `kind` (0: layers) waiting in the pool; for tests of reuse.
std::int32_t LayerPool_FreeCount(std::int32_t kind);

} // namespace vornak
