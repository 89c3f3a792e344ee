#pragma once

#include <string>
#include <vector>

#include "engine/core/values/value.h"
#include "engine/core/values/value_error.h"

namespace vornak::test {

/// Soft-error mode for the scope: runtime errors are recorded and the operation goes on.
class SoftErrors {
  public:
    SoftErrors() : m_previous(Value_SetErrorHandler(Record)) { Messages().clear(); }
    SoftErrors(const SoftErrors&) = delete;
    SoftErrors& operator=(const SoftErrors&) = delete;
    ~SoftErrors() { Value_SetErrorHandler(m_previous); }

    /// The messages reported so far, joined with " | ".
    std::string joined() const {
        std::string all;
        for (const std::string& message : Messages()) {
            all += (all.empty() ? "" : " | ") + message;
        }
        return all;
    }

  private:
    static std::vector<std::string>& Messages() {
        static std::vector<std::string> messages;
        return messages;
    }
    static void Record(const char* message) { Messages().emplace_back(message); }

    ValueErrorHandler m_previous;
};

inline Value PointerValue(void* pointer) {
    RValue raw = RValue_MakeEmpty(KIND_PTR);
    raw.ptr = pointer;
    return Value::Adopt(raw);
}

} // namespace vornak::test
