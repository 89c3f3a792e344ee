#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/objects/object_base.h"
#include "engine/core/values/rvalue.h"

/// The property walk of for-in loops and of the debugger's object writer: own named properties
/// in map order, then elements in index order, then, prototype by prototype, the names no
/// object nearer the start has. Main thread only.
namespace vornak {

class ForInIterator {
  public:
    /// Yields names whose attributes share a bit with `mask` (0: every name).
    explicit ForInIterator(WZObjectBase* object, std::uint32_t mask = 1);
    ~ForInIterator();
    ForInIterator(const ForInIterator&) = delete;
    ForInIterator& operator=(const ForInIterator&) = delete;

    void SetWalkPrototypes(bool on) { m_walkPrototypes = on; }
    void SetIncludeInternal(bool on) { m_includeInternal = on; }

    /// `name` (a free slot) becomes the next name as a string; false when exhausted.
    bool Next(RValue* name);
    /// The next raw entry: its name (valid until the next step) and stored value; false when
    /// exhausted. Nothing is filtered.
    bool NextRaw(const char** name, const RValue** value);

  private:
    bool NextFromPrototype(RValue* name);
    bool Shadowed(const char* name) const;
    bool Wanted(const char* name, const RValue* value) const;

    WZObjectBase* m_object;
    std::int32_t m_state;
    std::int32_t m_position = 0;
    std::uint32_t m_mask;
    bool m_walkPrototypes = false;
    bool m_includeInternal = false;
    WZObjectBase* m_root = nullptr;
    std::unique_ptr<ForInIterator> m_prototypeIterator;
    char m_indexText[16] = {};
};

} // namespace vornak
