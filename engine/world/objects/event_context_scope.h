#pragma once

#include <cstdint>

#include "engine/core/report/error_context.h"

namespace vornak {

/// Publishes an event context (type, subtype, object) for a scope and restores the enclosing one
/// after it. Main thread only.
class EventContextScope {
  public:
    EventContextScope(std::int32_t type, std::int32_t subtype, std::int32_t object)
        : m_context(Error_EventContext()), m_type(m_context.eventType), m_subtype(m_context.eventNumber),
          m_object(m_context.eventObject) {
        m_context.eventType = type;
        m_context.eventNumber = subtype;
        m_context.eventObject = object;
    }
    ~EventContextScope() {
        m_context.eventType = m_type;
        m_context.eventNumber = m_subtype;
        m_context.eventObject = m_object;
    }
    EventContextScope(const EventContextScope&) = delete;
    EventContextScope& operator=(const EventContextScope&) = delete;

  private:
    ErrorEventContext& m_context;
    std::int32_t m_type;
    std::int32_t m_subtype;
    std::int32_t m_object;
};

} // namespace vornak
