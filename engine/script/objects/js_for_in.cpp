/*
 * Walks an object's property names one at a time without building a list. NextRaw steps through a
 * small state machine, from occupied map entries to elements; Next filters its results by name,
 * attributes and shadowing, then hands over to a nested iterator for the prototype. That iterator
 * nests another for the next prototype, so the walk holds one iterator per level reached, and the
 * nested ones share the starting object as m_root.
 */
#include "engine/script/objects/js_for_in.h"

#include <cstdio>
#include <cstring>

#include "engine/core/code/code_variables.h"
#include "engine/core/hash/variable_map.h"
#include "engine/script/objects/js_object.h"

namespace vornak {
namespace {

enum ForInState : std::int32_t { OWN_NAMES = 0, ELEMENTS = 1, EXHAUSTED = 2 };

const RValue kUndefinedElement = RValue_MakeEmpty(KIND_UNDEFINED);

// Array holders have a slot array; Arguments holders use the map, where an unfilled parameter has
// no entry and reads as undefined.
const RValue* ElementOf(WZObjectBase* holder, std::int32_t index) {
    if (holder->slots != nullptr) return &holder->slots[index];
    const RValue* element = holder->variables != nullptr ? holder->variables->Find(index) : nullptr;
    return element != nullptr ? element : &kUndefinedElement;
}

} // namespace

// Without a variable map there are no own names or elements to yield, as the holder itself is
// found through that map; Next can still go on to the prototypes.
ForInIterator::ForInIterator(WZObjectBase* object, std::uint32_t mask)
    : m_object(object), m_state(object != nullptr && object->variables != nullptr ? OWN_NAMES : EXHAUSTED),
      m_mask(mask) {}

ForInIterator::~ForInIterator() = default;

bool ForInIterator::NextRaw(const char** name, const RValue** value) {
    if (m_state == OWN_NAMES) {
        const CVariableMap* map = m_object->variables;
        for (; m_position < map->capacity; ++m_position) {
            const CVariableMapEntry& entry = map->entries[m_position];
            if (entry.hash == 0) continue;
            // Advanced before returning so that the next call resumes after this entry.
            ++m_position;
            *name = CodeVariable_NameOfSlot(m_object, entry.key);
            *value = entry.value;
            return true;
        }
        m_state = ELEMENTS;
        m_position = 0;
    }
    if (m_state == ELEMENTS) {
        WZObjectBase* holder = JS_InternalObject(m_object, JS_SLOT_ELEMENTS);
        if (holder != nullptr && m_position < holder->slotCount) {
            std::snprintf(m_indexText, sizeof m_indexText, "%d", m_position);
            *name = m_indexText;
            *value = ElementOf(holder, m_position++);
            return true;
        }
        m_state = EXHAUSTED;
    }
    return false;
}

bool ForInIterator::Wanted(const char* name, const RValue* value) const {
    // Internal slots have no name at all.
    if (name == nullptr) return false;
    if (!m_includeInternal && std::strncmp(name, "[[", 2) == 0) return false;
    if (m_mask != 0 && (value->flags & m_mask) == 0) return false;
    return RValue_Kind(value) != KIND_UNSET;
}

bool ForInIterator::Shadowed(const char* name) const {
    for (WZObjectBase* nearer = m_root; nearer != nullptr && nearer != m_object; nearer = nearer->prototype) {
        RValue own;
        JS_GetOwnPropertyDispatch(nearer, &own, name);
        // Any kind but unset shadows, so a nearer property that the mask filtered out still hides
        // the inherited one.
        if (RValue_Kind(&own) != KIND_UNSET) return true;
    }
    return false;
}

bool ForInIterator::Next(RValue* name) {
    const char* text = nullptr;
    const RValue* value = nullptr;
    while (m_state != EXHAUSTED && NextRaw(&text, &value)) {
        if (!Wanted(text, value) || Shadowed(text)) continue;
        *name = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_InitString(name, text);
        return true;
    }
    return NextFromPrototype(name);
}

bool ForInIterator::NextFromPrototype(RValue* name) {
    if (!m_walkPrototypes) return false;
    if (m_prototypeIterator == nullptr) {
        if (m_object == nullptr || m_object->prototype == nullptr) return false;
        m_prototypeIterator = std::make_unique<ForInIterator>(m_object->prototype, m_mask);
        m_prototypeIterator->SetWalkPrototypes(true);
        m_prototypeIterator->SetIncludeInternal(m_includeInternal);
        m_prototypeIterator->m_root = m_root != nullptr ? m_root : m_object;
    }
    if (m_prototypeIterator->Next(name)) return true;
    m_prototypeIterator.reset();
    // Without this the next call would build a new iterator and start the prototypes over.
    m_walkPrototypes = false;
    return false;
}

} // namespace vornak
