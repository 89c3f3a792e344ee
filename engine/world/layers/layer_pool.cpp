/*
 * Hands out layer and element records from one free list per type and takes them back reset for
 * reuse. All calls reach the lists through Pools(), which builds them on first use, and WithPool
 * picks the list from an element's kind. A free record is chained through its own `next`, the
 * field the room lists also use, so it must be unlinked before it is returned.
 */
#include "engine/world/layers/layer_pool.h"

#include "engine/core/report/assert.h"
#include "engine/world/instances/instance.h"

#include <vector>

namespace vornak {
namespace {

/// A free list of records allocated in blocks; `next` links the free records.
template <typename T> class RecordPool {
  public:
    explicit RecordPool(std::int32_t firstBlock) : m_blockSize(firstBlock) {
        // An empty block would leave Take nothing to hand out.
        VORNAK_ASSERT(firstBlock > 0);
    }

    T* Take() {
        if (m_free == nullptr) AddBlock();
        T* record = m_free;
        m_free = static_cast<T*>(record->next);
        // Cuts the record off from the free list, so it leaves with no link to other free records.
        record->next = nullptr;
        --m_freeCount;
        return record;
    }

    void Return(T* record) {
        *record = T{};
        // Set after the reset, which would wipe it. A record must be returned only once: a second
        // return in a row would link it to itself.
        record->next = m_free;
        m_free = record;
        ++m_freeCount;
    }

    std::int32_t FreeCount() const { return m_freeCount; }

  private:
    void AddBlock() {
        // The vector holds pointers to the blocks, so its growth never moves a record and
        // addresses already handed out stay valid.
        m_blocks.push_back(std::make_unique<T[]>(static_cast<std::size_t>(m_blockSize)));
        T* block = m_blocks.back().get();
        // Linking from the back makes the block's first record the first one taken.
        for (std::int32_t i = m_blockSize - 1; i >= 0; --i) {
            block[i].next = m_free;
            m_free = &block[i];
        }
        m_freeCount += m_blockSize;
        // With a first block of 32 the next ones hold 64 and 128, 224 records in all.
        m_blockSize *= 2;
    }

    std::vector<std::unique_ptr<T[]>> m_blocks;
    T* m_free = nullptr;
    std::int32_t m_blockSize;
    std::int32_t m_freeCount = 0;
};

struct LayerPools {
    RecordPool<CLayer> layers{32};
    RecordPool<CLayerBackgroundElement> backgrounds{32};
    RecordPool<CLayerInstanceElement> instances{256};
    RecordPool<CLayerSpriteElement> sprites{64};
    RecordPool<CLayerTilemapElement> tilemaps{32};
    RecordPool<CLayerParticleSystemElement> particleSystems{32};
    RecordPool<CLayerTileElement> tiles{1024};
};

/// Never destroyed: rooms that outlive static destruction still return their records here.
LayerPools& Pools() {
    // The initialiser runs once, so later calls leave the mask and the script instance alone.
    static LayerPools* pools = [] {
        LayerSystemState& system = Layer_System();
        system.poolsReady = true;
        system.globalTileMask = 0x7FFFFFFF;
        system.layerScriptInstance.reset();
        return new LayerPools;
    }();
    return *pools;
}

/// Calls fn(pool) with the pool of `kind`; false for kinds without one.
template <typename Fn> bool WithPool(LayerElementKind kind, Fn&& fn) {
    LayerPools& pools = Pools();
    switch (kind) {
    case LayerElementKind::Background:
        fn(pools.backgrounds);
        return true;
    case LayerElementKind::Instance:
        fn(pools.instances);
        return true;
    case LayerElementKind::Sprite:
        fn(pools.sprites);
        return true;
    case LayerElementKind::Tilemap:
        fn(pools.tilemaps);
        return true;
    case LayerElementKind::ParticleSystem:
        fn(pools.particleSystems);
        return true;
    case LayerElementKind::Tile:
        fn(pools.tiles);
        return true;
    case LayerElementKind::Reserved:
        break;
    }
    return false;
}

} // namespace

LayerSystemState::LayerSystemState() = default;
LayerSystemState::~LayerSystemState() = default;

/// Never destroyed, like the pools: its layer-script instance must not be freed after the
/// systems an instance's destructor reaches.
LayerSystemState& Layer_System() {
    static LayerSystemState* state = new LayerSystemState;
    return *state;
}

void Layer_InitPools() {
    Pools();
}

CLayer* LayerPool_TakeLayer() {
    return Pools().layers.Take();
}

void LayerPool_ReturnLayer(CLayer* layer) {
    if (layer != nullptr) Pools().layers.Return(layer);
}

CLayerElement* LayerPool_TakeElement(LayerElementKind kind) {
    CLayerElement* element = nullptr;
    // For a kind without a pool the lambda is not called and `element` stays null.
    WithPool(kind, [&](auto& pool) { element = pool.Take(); });
    return element;
}

void LayerPool_ReturnElement(CLayerElement* element) {
    if (element == nullptr) return;
    // The kind selects both the pool and the type of the cast, so it must not change while the
    // element is in use.
    WithPool(element->kind, [&](auto& pool) {
        using Record = std::remove_pointer_t<decltype(pool.Take())>;
        pool.Return(static_cast<Record*>(element));
    });
}

std::int32_t LayerPool_FreeCount(std::int32_t kind) {
    // Tested before the cast, because 0 stands for layers here and not for an element kind. Kinds
    // without a pool give 0.
    if (kind == 0) return Pools().layers.FreeCount();
    std::int32_t count = 0;
    WithPool(static_cast<LayerElementKind>(kind), [&](auto& pool) { count = pool.FreeCount(); });
    return count;
}

} // namespace vornak
