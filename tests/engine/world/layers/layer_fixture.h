#pragma once

#include <string>
#include <vector>

#include "engine/world/instances/instance_id_map.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/layers/layer_pool.h"
#include "engine/world/rooms/room.h"
#include "tests/engine/world/event_fixture.h"

namespace vornak::test {

/// Version-2 layers on, run-time layer ids from 1, no target room, no forced depth.
inline void ResetLayerSystem() {
    Layer_SetVersion2(true);
    LayerSystemState& system = Layer_System();
    system.lastDynamicLayerId = 0;
    system.highestDataLayerId = 0;
    system.targetRoom = -1;
    system.forcedDrawDepthOn = false;
    system.forcedDrawDepth = 0;
}

/// A room of layers (version-2 project) and instances of objects 0 (plain), 1 (traces Destroy),
/// 2 (a child of 1) and 3 (traces Destroy, then runs onDestroy3), entered in the instance-id map. Run-time
/// layer ids start at 1.
class LayerTest : public EventTest {
  protected:
    LayerTest() {
        Object(0, -1, {});
        Object(1, -1, {{EV_DESTROY, On(EV_DESTROY, 0)}});
        Object(2, 1, {});
        Object(3, -1, {{EV_DESTROY, On(EV_DESTROY, 0, [this](CInstance* self) {
                            if (onDestroy3) onDestroy3(self);
                        })}});
        Load();
        ResetLayerSystem();
    }
    ~LayerTest() override {
        Layer_ClearRoom(&room);
        for (std::int32_t id : m_ids)
            InstanceIdMap_Remove(id);
        Layer_SetVersion2(false);
    }

    /// An instance of `object` at `depth`, not yet on a layer.
    CInstance* Make(std::int32_t object, float depth = 0) {
        CInstance* instance = Spawn(object);
        instance->SetDepth(depth);
        InstanceIdMap_Insert(instance->id, instance);
        m_ids.push_back(instance->id);
        return instance;
    }
    /// An instance of `object` put on the layer for `depth`.
    CInstance* Place(std::int32_t object, float depth) {
        CInstance* instance = Make(object, depth);
        Layer_AddInstance(&room, instance);
        return instance;
    }

    /// The layer's elements in list order, each as its kind and id ("2:5") or, for a bound
    /// instance element, as "i<id - 100000>".
    static std::string Elements(const CLayer* layer) {
        std::string out;
        for (const CLayerElement* e = layer->elements.head; e != nullptr; e = e->next) {
            if (!out.empty()) out += ' ';
            const auto* instance = LayerElement_As<CLayerInstanceElement>(const_cast<CLayerElement*>(e));
            out += instance != nullptr && instance->instance != nullptr
                       ? "i" + std::to_string(instance->instanceId - 100000)
                       : std::to_string(static_cast<int>(e->kind)) + ":" + std::to_string(e->id);
        }
        return out;
    }
    /// The room's layers in list order as "id@depth" ("d" after the id for dynamic ones).
    std::string Layers() const {
        std::string out;
        for (const CLayer* l = room.layers.head; l != nullptr; l = l->next) {
            if (!out.empty()) out += ' ';
            out += std::to_string(l->id) + (l->dynamic ? "d" : "") + "@" + std::to_string(l->depth);
        }
        return out;
    }

    CRoom room;
    /// Run by the Destroy event of object 3.
    std::function<void(CInstance*)> onDestroy3;

  private:
    std::vector<std::int32_t> m_ids;
};

} // namespace vornak::test
