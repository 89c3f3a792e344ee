#include "engine/core/gc/gc_mark.h"

#include <vector>

#include "engine/core/gc/gc_state.h"
#include "engine/core/hash/variable_map.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/objects/script_ref.h"
#include "engine/core/values/shared_array.h"

namespace vornak {
namespace {

bool HoldsObject(const RValue* value) {
    const std::uint32_t kind = RValue_Kind(value);
    return (kind == KIND_OBJECT || kind == KIND_ACCESSOR) && value->obj != nullptr;
}

/// Gives `object` the current epoch and its bit; false when it is out of reach or marked.
bool Enter(GCState& state, WZObjectBase* object, std::uint32_t* bitset, std::int32_t bitCount) {
    const bool force = state.forceMark;
    state.forceMark = false;
    if (!force && object->generation > state.markLimit) return false;
    if (object->visitedEpoch >= state.epoch) return false;
    object->visitedEpoch = state.epoch;
    ++state.markedCount;
    object->flags &= ~kObjectDisposeCalled;
    const std::int32_t slot = object->tableSlot;
    if (slot >= 0 && slot < bitCount) bitset[slot >> 5] |= 1u << (slot & 31);
    return true;
}

/// A short first-in first-out queue of items whose memory is fetched as they join it, so that
/// the cache misses of the items waiting in it overlap instead of following one another.
template <typename T> class PrefetchQueue {
  public:
    bool Full() const { return m_count == kDepth; }
    bool Empty() const { return m_count == 0; }
    /// Appends `item` (the queue must not be full) and starts fetching `fetch`.
    void Push(T* item, const void* fetch) {
        __builtin_prefetch(fetch);
        m_items[(m_start + m_count) % kDepth] = item;
        ++m_count;
    }
    /// Takes the oldest item (the queue must not be empty).
    T* Pop() {
        T* item = m_items[m_start];
        m_start = (m_start + 1) % kDepth;
        --m_count;
        return item;
    }

  private:
    static constexpr std::int32_t kDepth = 16;
    T* m_items[kDepth];
    std::int32_t m_start = 0;
    std::int32_t m_count = 0;
};

/// The marking walk. A container's values and the objects they hold are mostly cache misses:
/// values of a variable map live in nodes of their own, and the old children of a remembered
/// container, which a young collection only looks at, are spread over the whole heap. Both
/// wait in a prefetch queue before they are read.
class Marker {
  public:
    Marker(GCState& state, std::uint32_t* bitset, std::int32_t bitCount)
        : m_state(state), m_bitset(bitset), m_bitCount(bitCount) {}

    void Run(WZObjectBase* root) {
        if (!Enter(m_state, root, m_bitset, m_bitCount)) return;
        GCPointerArray& stack = m_state.markStack;
        std::vector<SharedArray*>& arrays = m_state.markArrays;
        stack.Push(root);
        for (;;) {
            if (!arrays.empty()) {
                SharedArray* array = arrays.back();
                arrays.pop_back();
                VisitElements(array);
            } else if (stack.Count() > 0) {
                WZObjectBase* object = stack.Back();
                stack.Pop();
                VisitChildren(object);
            } else if (!m_values.Empty()) {
                LookAt(m_values.Pop());
            } else if (!m_children.Empty()) {
                EnterChild(m_children.Pop());
            } else {
                break;
            }
        }
    }

  private:
    void Child(WZObjectBase* child) {
        if (m_children.Full()) EnterChild(m_children.Pop());
        m_children.Push(child, &child->generation);
    }
    void EnterChild(WZObjectBase* child) {
        if (Enter(m_state, child, m_bitset, m_bitCount)) m_state.markStack.Push(child);
    }
    void ChildValue(const RValue* value) {
        if (m_values.Full()) LookAt(m_values.Pop());
        m_values.Push(value, value);
    }
    /// Differs from the script: arrays are traced too, so an object held only by an array
    /// element stays alive instead of being freed while referenced. Each array is walked once
    /// per epoch, which also ends cycles of nested arrays.
    void LookAt(const RValue* value) {
        if (HoldsObject(value)) {
            Child(value->obj);
        } else if (RValue_Kind(value) == KIND_ARRAY && value->arr != nullptr &&
                   value->arr->collectorEpoch != m_state.epoch) {
            value->arr->collectorEpoch = m_state.epoch;
            m_state.markArrays.push_back(value->arr);
        }
    }
    void VisitElements(const SharedArray* array) {
        for (std::int32_t row = 0; row < array->rowCount; ++row) {
            const ArrayRow& items = array->rows[row];
            for (std::int32_t i = 0; i < items.length; ++i)
                ChildValue(&items.items[i]);
        }
    }
    void VisitChildren(WZObjectBase* object) {
        if (object->objectKind == OBJECT_KIND_SCRIPT_REF) {
            const auto* reference = static_cast<const CScriptRef*>(object);
            ChildValue(&reference->boundSelf);
            ChildValue(&reference->capturedScope);
        }
        if (object->prototype != nullptr) Child(object->prototype);
        if (object->outerScope != nullptr) Child(object->outerScope);
        if (object->variables != nullptr)
            object->variables->ForEach([this](const CVariableMapEntry& entry) { ChildValue(entry.value); });
        if (object->slots != nullptr) {
            for (std::int32_t i = 0; i < object->slotCount; ++i)
                ChildValue(&object->slots[i]);
        }
    }

    GCState& m_state;
    std::uint32_t* m_bitset;
    std::int32_t m_bitCount;
    PrefetchQueue<const RValue> m_values;
    PrefetchQueue<WZObjectBase> m_children;
};

std::vector<GCRootSource>& RootSources() {
    static std::vector<GCRootSource> sources;
    return sources;
}

} // namespace

void WZObjectBase_Mark(WZObjectBase* object, std::uint32_t* bitset, std::int32_t bitCount) {
    Marker(GC_State(), bitset, bitCount).Run(object);
}

void GC_ForceNextMark() {
    GC_State().forceMark = true;
}

void GC_MarkValue(const RValue* value, std::uint32_t* bitset, std::int32_t bitCount) {
    if (HoldsObject(value)) WZObjectBase_Mark(value->obj, bitset, bitCount);
}

void GC_QueueValue(const RValue* value, GCRootList* roots) {
    if (HoldsObject(value)) roots->Push(value->obj);
}

void GC_AddRootSource(const GCRootSource& source) {
    for (const GCRootSource& known : RootSources())
        if (known.gather == source.gather) return;
    RootSources().push_back(source);
}

void GC_RemoveRootSource(void (*gather)(GCRootList* roots)) {
    std::vector<GCRootSource>& sources = RootSources();
    for (auto it = sources.begin(); it != sources.end(); ++it) {
        if (it->gather == gather) {
            sources.erase(it);
            return;
        }
    }
}

void GC_GatherRoots(GCRootList* roots) {
    for (const GCRootSource& source : RootSources())
        source.gather(roots);
}

void GC_ForgetRoots() {
    for (const GCRootSource& source : RootSources())
        if (source.forget != nullptr) source.forget();
}

} // namespace vornak
